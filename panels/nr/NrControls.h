#pragma once
// The noise-reduction panel's diagram controls on template 149, by name. The numbers are the
// template's; NamedNrControls() gives each with the kind the template must give it, and
// Channel(n) the controls of channel n's row. "Use USB Audio", Cancel, the points, their level
// bars and the scopes, which the wizard uses too, are named in ControlIds.h.

#include <span>

#include "panels/diagram/ControlIds.h"
#include "panels/diagram/ControlUse.h"

namespace kv::nr {

// The four channel rows, left to right.
inline constexpr int kInput1Amplifier = 1109;
inline constexpr int kInput2Amplifier = 1081;
inline constexpr int kInput3Amplifier = 1085;
inline constexpr int kInput4Amplifier = 1113;
inline constexpr int kChannel1NrBlock = 1118;
inline constexpr int kChannel2NrBlock = 1152;
inline constexpr int kChannel3NrBlock = 1153;
inline constexpr int kChannel4NrBlock = 1154;
inline constexpr int kChannel1NrCheck = 1219;
inline constexpr int kChannel2NrCheck = 1220;
inline constexpr int kChannel3NrCheck = 1221;
inline constexpr int kChannel4NrCheck = 1222;
inline constexpr int kInput1Volume = 1121;
inline constexpr int kInput2Volume = 1038;
inline constexpr int kInput3Volume = 1043;
inline constexpr int kInput4Volume = 1044;
inline constexpr int kInput1Mute = 1122;
inline constexpr int kInput2Mute = 1062;
inline constexpr int kInput3Mute = 1066;
inline constexpr int kInput4Mute = 1111;
inline constexpr int kOutput1Adder = 1071;
inline constexpr int kOutput2Adder = 1074;
inline constexpr int kOutput1Amplifier = 1110;
inline constexpr int kOutput2Amplifier = 1079;
inline constexpr int kOutput3Amplifier = 1084;
inline constexpr int kOutput4Amplifier = 1112;
// What only channels 3 and 4 name: their labels, jacks and wires.
inline constexpr int kInput3Label = 1129;
inline constexpr int kInput4Label = 1130;
inline constexpr int kOutput3Label = 1131;
inline constexpr int kOutput4Label = 1132;
inline constexpr int kInput3Jack = 1135;
inline constexpr int kInput4Jack = 1136;
inline constexpr int kOutput3Jack = 1104;
inline constexpr int kOutput4Jack = 1114;
inline constexpr int kChannel3Wire = 1133;
inline constexpr int kChannel4Wire = 1134;

// The colour-filter block all rows pass through.
inline constexpr int kColorFilterBlock = 1147;
inline constexpr int kColorFilterCheck = 1149;

// USB paths of channels 1 and 2: from USB into the channel's adder, and from after the adder to
// USB. Each wire is a line along the path's row and one down to (or up from) the channel.
inline constexpr int kFromUsbLeftLabel = 1105;
inline constexpr int kFromUsbLeftWire = 1123;
inline constexpr int kFromUsbLeftDrop = 1124;
inline constexpr int kUsbLeftToOutput1Volume = 1108;
inline constexpr int kUsbLeftToOutput1Mute = 1107;
inline constexpr int kFromUsbRightLabel = 1199;
inline constexpr int kFromUsbRightWire = 1127;
inline constexpr int kFromUsbRightDrop = 1128;
inline constexpr int kUsbRightToOutput2Volume = 1039;
inline constexpr int kUsbRightToOutput2Mute = 1064;
inline constexpr int kToUsbLeftLabel = 1106;
inline constexpr int kToUsbLeftRise = 1125;
inline constexpr int kToUsbLeftWire = 1126;
inline constexpr int kInput1ToUsbLeftVolume = 1037;
inline constexpr int kInput1ToUsbLeftMute = 1060;
inline constexpr int kToUsbRightLabel = 1101;
inline constexpr int kToUsbRightRise = 1102;
inline constexpr int kToUsbRightWire = 1103;
inline constexpr int kInput2ToUsbRightVolume = 1040;
inline constexpr int kInput2ToUsbRightMute = 1065;

// The frame's hidden default button ("Load Setup") that takes Enter.
inline constexpr int kDefaultButton = 1041;

// The Setting menu of menu 151: each does what the double-click on its control does.
inline constexpr unsigned ID_INPUT1_AMPLIFIER = 32612;
inline constexpr unsigned ID_INPUT2_AMPLIFIER = 32613;
inline constexpr unsigned ID_INPUT3_AMPLIFIER = 32614;
inline constexpr unsigned ID_INPUT4_AMPLIFIER = 32615;
inline constexpr unsigned ID_OUTPUT1_AMPLIFIER = 32686;
inline constexpr unsigned ID_OUTPUT2_AMPLIFIER = 32687;
inline constexpr unsigned ID_CHANNEL1_NR_PROPERTIES = 32690;
inline constexpr unsigned ID_CHANNEL2_NR_PROPERTIES = 32691;
inline constexpr unsigned ID_CHANNEL3_NR_PROPERTIES = 32694;
inline constexpr unsigned ID_CHANNEL4_NR_PROPERTIES = 32695;
inline constexpr unsigned ID_COLOR_FILTER_PROPERTIES = 32685;

// One channel's row.
struct ChannelControls {
    int inputAmplifier;
    int nrBlock;
    int nrCheck;
    int volume;
    int mute;
    int outputAmplifier;
    int nrParameter;          // page 2 parameter of the channel's noise-reduction level
    int inputAmplifierIndex;  // the amplifier dialog's index of the input amplifier
};

// Channel n = 1 to 4.
const ChannelControls& Channel(int n);

// Every named control of the diagram with its kind.
std::span<const ControlUse> NamedNrControls();

}  // namespace kv::nr
