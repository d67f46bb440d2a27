#pragma once
// The sound-card panel's controls on template 162, by name. Its diagram is a desk of strips:
// inputs 1 to 6 (strip 0 to 5) and outputs 1 to 4 (strip 6 to 9), each a row of jack, wire,
// amplifier, volume with its mute icon, channel icon and scope. Outputs 1 and 3 drive one device
// channel, outputs 2 and 4 another.

#include <array>
#include <span>

#include "panels/diagram/ChannelRow.h"
#include "panels/diagram/ControlUse.h"
#include "panels/diagram/DrawingFollower.h"

namespace kv::soundcard {

inline constexpr int kMaxInputs = 6;
inline constexpr int kMaxOutputs = 4;
inline constexpr int kStrips = kMaxInputs + kMaxOutputs;
inline constexpr int kFirstOutput = kMaxInputs;

struct Strip {
    int slider;
    int muteIcon;
    int amplifier;
    int jack;
    int wire;
    int point;  // the channel's select icon
    int scope;
    int volumeChannel;
    int amplifierIndex;  // the amplifier CMicAmp sets; -1: no dialog (outputs 3 and 4)
};

// {slider, mute icon, amplifier, jack, wire, channel icon, scope, volume channel, amplifier}
inline constexpr std::array<Strip, kStrips> kStripTable{{
    {1043, 1039, 1109, 1167, 1123, 1069, 1142, 2, 0},
    {1044, 1040, 1081, 1168, 1124, 1070, 1144, 3, 2},
    {1045, 1041, 1085, 1169, 1125, 1073, 1145, 4, 4},
    {1046, 1042, 1113, 1170, 1126, 1072, 1143, 5, 6},
    {1051, 1048, 1088, 1171, 1127, 1075, 1146, 6, 9},
    {1053, 1052, 1094, 1172, 1128, 1076, 1147, 7, 8},
    {1049, 1047, 1110, 1173, 1102, 1071, 1149, 1, 14},
    {1054, 1050, 1079, 1174, 1103, 1074, 1150, 0, 15},
    {1056, 1055, 1084, 1175, 1133, 1077, 1151, 1, -1},
    {1058, 1057, 1112, 1176, 1134, 1078, 1152, 0, -1},
}};

std::span<const Strip, kStrips> Strips();
const Strip& InputStrip(int input);    // 0 to 5
const Strip& OutputStrip(int output);  // 0 to 3
bool IsOutput(int strip);
// The strip a slider belongs to; -1 for none.
int StripOfSlider(int slider);
// The output that shares the strip's device channel (1 ↔ 3, 2 ↔ 4); -1 for an input.
int PairedStrip(int strip);
// The strips' volume rows for the diagram's handlers: a horizontal slider on its one channel.
inline constexpr std::array<ChannelRow, kStrips> kChannelRows = [] {
    std::array<ChannelRow, kStrips> rows{};
    for (std::size_t s = 0; s < rows.size(); ++s) {
        const Strip& strip = kStripTable[s];
        rows[s] = HorizontalRow(strip.slider, strip.muteIcon, {strip.volumeChannel});
    }
    return rows;
}();
const ChannelRow& RowOf(int strip);

// The playback file of outputs 1 to 4: file button, file-name box, the sides of a stereo file.
inline constexpr std::array<int, kMaxOutputs> kFileButtons{1059, 1060, 1061, 1062};
inline constexpr std::array<int, kMaxOutputs> kFileNames{1086, 1091, 1092, 1093};
inline constexpr std::array<int, kMaxOutputs> kLeftButtons{1182, 1184, 1186, 1188};
inline constexpr std::array<int, kMaxOutputs> kRightButtons{1183, 1185, 1187, 1189};

// The transport.
inline constexpr int kRecordButton = 1178;
inline constexpr int kPlayButton = 1179;
inline constexpr int kPauseButton = 1180;
inline constexpr int kStopButton = 1181;
inline constexpr int kPlayAndRecordButton = 1191;
inline constexpr int kLoopButton = 1192;

// The unit's USB audio between the inputs and the outputs, drawn for two channels or for more.
inline constexpr int kUsbBlockTwoChannels = 1340;
inline constexpr int kUsbBlockSixChannels = 1341;

// Menu 153 (Record Inputs and Playback to Outputs have the ids of the wizard's commands,
// WizardCommands.h).
inline constexpr unsigned ID_INPUT1_AMPLIFIER = 32612;  // to 32617 for input 6
inline constexpr unsigned ID_OUTPUT1_AMPLIFIER = 32700;
inline constexpr unsigned ID_OUTPUT2_AMPLIFIER = 32701;
inline constexpr unsigned ID_PLAY_AND_RECORD = 32652;
inline constexpr unsigned ID_LOOP_PLAY = 32653;
inline constexpr unsigned ID_PLAY_SINGLE_STEREO_FILE = 32650;
inline constexpr unsigned ID_SELECT_FILE_FOR_EACH_CHANNEL = 32651;
inline constexpr unsigned ID_RECORD_MULTI_MONO_FILES = 32648;
inline constexpr unsigned ID_RECORD_MULTI_STEREO_FILES = 32647;
inline constexpr unsigned ID_RECORD_SINGLE_MULTICHANNEL_FILE = 32646;
inline constexpr unsigned ID_SAVE_SETUP_TO_DEVICE = 32655;

// Every named control of the diagram with its kind.
std::span<const ControlUse> NamedSoundCardControls();
// The drawing's own controls (labels, arrowheads, volume frames), each shown and hidden with its
// strip's slider.
std::span<const DrawingFollower> DrawingFollowers();

}  // namespace kv::soundcard
