#include "panels/nr/NrLayout.h"

#include <array>

#include "panels/nr/NrControls.h"

namespace kv::nr {

namespace {

constexpr std::array kUsbPath{
    kFromUsbLeftWire,        kFromUsbLeftDrop,        kFromUsbRightWire,     kFromUsbRightDrop,
    kToUsbLeftRise,          kToUsbLeftWire,          kToUsbRightRise,       kToUsbRightWire,
    kUsbLeftToOutput1Mute,   kUsbRightToOutput2Mute,  kInput1ToUsbLeftMute,  kInput2ToUsbRightMute,
    kUsbLeftToOutput1Volume, kUsbRightToOutput2Volume, kInput1ToUsbLeftVolume, kInput2ToUsbRightVolume,
    kFromUsbLeftLabel,       kFromUsbRightLabel,      kToUsbLeftLabel,       kToUsbRightLabel,
    kOutput1Adder,           kOutput2Adder,
};

constexpr std::array kChannelsThreeAndFour{
    kInput3Amplifier, kInput4Amplifier, kOutput3Amplifier, kOutput4Amplifier, kInput3Volume,    kInput4Volume,
    kInput3Mute,      kInput4Mute,      kInput3Label,      kInput4Label,      kOutput3Label,    kOutput4Label,
    kInput3Jack,      kInput4Jack,      kOutput3Jack,      kOutput4Jack,      kChannel3Wire,    kChannel4Wire,
    kChannel3NrBlock, kChannel4NrBlock, kChannel3NrCheck,  kChannel4NrCheck,
};

constexpr std::array kChannelsThreeAndFourItems{ID_INPUT3_AMPLIFIER, ID_INPUT4_AMPLIFIER, ID_CHANNEL3_NR_PROPERTIES,
                                                ID_CHANNEL4_NR_PROPERTIES};

// Ids of template 149 from 1300 up: channel n's row from 1300 + 20 (n − 1), channel n's USB
// paths from 1400 + 20 (n − 1).
constexpr std::array kFollowers{
    DrawingFollower{1308, kOutput1Adder},           // arrowhead into channel 1's adder
    DrawingFollower{1309, kToUsbLeftRise},          // branch of channel 1 to USB
    DrawingFollower{1328, kOutput2Adder},           // arrowhead into channel 2's adder
    DrawingFollower{1329, kToUsbRightRise},         // branch of channel 2 to USB
    DrawingFollower{1342, kChannel3Wire},           // channel 3: jack to amplifier,
    DrawingFollower{1344, kChannel3Wire},           // arrowheads into its noise reducer,
    DrawingFollower{1345, kChannel3Wire},           // the colour filters
    DrawingFollower{1346, kChannel3Wire},           // and its volume,
    DrawingFollower{1347, kChannel3Wire},           // the volume's frame,
    DrawingFollower{1350, kChannel3Wire},           // amplifier to jack
    DrawingFollower{1362, kChannel4Wire},           // the same of channel 4
    DrawingFollower{1364, kChannel4Wire},
    DrawingFollower{1365, kChannel4Wire},
    DrawingFollower{1366, kChannel4Wire},
    DrawingFollower{1367, kChannel4Wire},
    DrawingFollower{1370, kChannel4Wire},
    DrawingFollower{1400, kUsbLeftToOutput1Volume},   // arrowhead into the volume from USB-Left
    DrawingFollower{1401, kUsbLeftToOutput1Volume},   // its frame
    DrawingFollower{1402, kFromUsbLeftDrop},          // arrowhead down into channel 1's adder
    DrawingFollower{1403, kInput1ToUsbLeftVolume},    // arrowhead into the volume to USB-Left
    DrawingFollower{1404, kInput1ToUsbLeftVolume},    // its frame
    DrawingFollower{1405, kToUsbLeftLabel},           // arrowhead into "To USB-Left"
    DrawingFollower{1420, kUsbRightToOutput2Volume},  // the same of channel 2 and USB-Right
    DrawingFollower{1421, kUsbRightToOutput2Volume},
    DrawingFollower{1422, kFromUsbRightDrop},
    DrawingFollower{1423, kInput2ToUsbRightVolume},
    DrawingFollower{1424, kInput2ToUsbRightVolume},
    DrawingFollower{1425, kToUsbRightLabel},
};

}  // namespace

std::span<const int> UsbPathIds() { return kUsbPath; }
std::span<const int> ChannelThreeAndFourIds() { return kChannelsThreeAndFour; }
std::span<const unsigned> ChannelThreeAndFourItems() { return kChannelsThreeAndFourItems; }
std::span<const DrawingFollower> DrawingFollowers() { return kFollowers; }

}  // namespace kv::nr
