#include "tests/panels/RowActions.h"

namespace kv::test {

std::string DragRowSlider(kv::testing::DialogDriver& driver, CWnd& d, const ChannelRow& row, std::mt19937& random) {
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

std::vector<std::string> RowDrift(kv::testing::DialogDriver& driver, CWnd& d, const ChannelRow& row,
                                  ChannelPair channels, HICON mutedIcon,
                                  const std::array<std::uint8_t, 8>& unitVolumes) {
    std::vector<std::string> drift;
    if (!driver.Visible(d, row.slider)) return drift;
    const std::uint8_t shown = ShownByte(driver, d, row, mutedIcon).ToByte();
    for (int channel : {channels.first, channels.second}) {
        if (channel < 0) continue;
        const std::uint8_t held = unitVolumes[static_cast<std::size_t>(channel)];
        if (held != shown) {
            drift.push_back("row " + std::to_string(row.slider) + " shows " + std::to_string(shown) + ", channel " +
                            std::to_string(channel) + " holds " + std::to_string(held));
        }
    }
    return drift;
}

}  // namespace kv::test
