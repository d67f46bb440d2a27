#pragma once
// What the panels' invariant tests do to a volume row, as a user would: drag its slider to a
// random position or click its mute icon; and the byte the row shows.

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "panels/diagram/ChannelRow.h"
#include "panels/diagram/VolumeWords.h"
#include "platform/ui/testing/DialogDriver.h"

namespace kv::test {

// The slider dragged to a random position (only while it is shown), or the mute icon clicked;
// what was done, for the failure message.
std::string DragRowSlider(kv::testing::DialogDriver& driver, CWnd& d, const ChannelRow& row, std::mt19937& random);
std::string ClickRowMute(kv::testing::DialogDriver& driver, CWnd& d, const ChannelRow& row);
// The level the slider shows and the mute its icon shows.
VolumeByte ShownByte(kv::testing::DialogDriver& driver, CWnd& d, const ChannelRow& row, HICON mutedIcon);
// Where a shown row and the unit disagree: one line for each channel of `channels` whose byte in
// `unitVolumes` is not the row's; nothing for a hidden row.
std::vector<std::string> RowDrift(kv::testing::DialogDriver& driver, CWnd& d, const ChannelRow& row,
                                  ChannelPair channels, HICON mutedIcon,
                                  const std::array<std::uint8_t, 8>& unitVolumes);

}  // namespace kv::test
