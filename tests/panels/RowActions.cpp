/*
 * Acts on one channel row through the dialog driver as a user would, returns a description of the
 * action for failure messages, and reads back the level and the mute state the row shows.
 */
#include "tests/panels/RowActions.h"

namespace kv::test {

std::string DragRowSlider(kv::testing::DialogDriver& driver, CWnd& d, const ChannelRow& row, std::mt19937& random) {
    // The position is 0 to 24. It is drawn even when the slider is hidden, so the random sequence
    // is consumed the same way either way.
    const int position = static_cast<int>(random() % 25);
    if (driver.Visible(d, row.slider)) driver.DragSlider(d, row.slider, position);
    return "slider " + std::to_string(row.slider) + " to " + std::to_string(position);
}

std::string ClickRowMute(kv::testing::DialogDriver& driver, CWnd& d, const ChannelRow& row) {
    driver.Click(d, row.muteIcon);
    return "mute " + std::to_string(row.muteIcon);
}

VolumeByte ShownByte(kv::testing::DialogDriver& driver, CWnd& d, const ChannelRow& row, HICON mutedIcon) {
    return {row.Level(driver.SliderPos(d, row.slider)), driver.Icon(d, row.muteIcon) == mutedIcon};
}

}  // namespace kv::test
