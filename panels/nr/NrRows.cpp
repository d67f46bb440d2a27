/*
 * Looks up a volume row in kChannelRows by slider or by mute icon, and lists the USB paths' mute
 * icons.
 */
#include "panels/nr/NrRows.h"

namespace kv::nr {

namespace {

// Listed in the order the header gives for "Use USB Audio".
constexpr std::array kUsbMutes{kUsbLeftToOutput1Mute, kUsbRightToOutput2Mute, kInput1ToUsbLeftMute,
                               kInput2ToUsbRightMute};

}  // namespace

const ChannelRow* RowOfSlider(int sliderId) { return RowWithSlider(kChannelRows, sliderId); }
const ChannelRow* RowOfMuteIcon(int muteIconId) { return RowWithMuteIcon(kChannelRows, muteIconId); }
std::span<const int> UsbMutes() { return kUsbMutes; }

}  // namespace kv::nr
