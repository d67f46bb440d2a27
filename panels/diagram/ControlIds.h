#pragma once
// The control ids more than one layer of the panels uses: the frame's controls on every panel's
// template, and the controls of the routing panels' diagrams that the wizard's rules show, hide,
// point at and draw into besides the panel's own code. The numbers are the templates'. The rest
// of each diagram is named with its panel family (AecControls.h, StereoControls.h, ...), which
// includes this header, so that a panel's namespace holds all of its controls.

#include <array>

namespace kv {

// The frame's controls; Save only on the panels that have it.
inline constexpr int kBackButton = 1008;
inline constexpr int kStatusLine = 1080;
inline constexpr int kSaveButton = 1082;
inline constexpr int kRunButton = 1083;  // Exit, or the wizard's Next and Stop
inline constexpr int kRunProgress = 1087;
inline constexpr int kOnLinePicture = 1148;
inline constexpr int kAnalogPinList = 1208;
inline constexpr int kDigitalPinList = 1209;

}  // namespace kv

// The echo canceller's template 137. The mixer's and the stereo panel's templates give the same
// ids to the controls they take from it below.
namespace kv::aec {

// Cancel of a point choice.
inline constexpr int kCancelRunButton = 1101;

// The audio points and the scopes over them.
inline constexpr int kAudioInPoint = 1069;
inline constexpr int kAudioInScope = 1142;
inline constexpr int kSpeakerPoint = 1070;
inline constexpr int kSpeakerScope = 1144;
inline constexpr int kMicrophonePoint = 1073;
inline constexpr int kMicrophoneScope = 1145;
inline constexpr int kAudioOutPoint = 1072;
inline constexpr int kAudioOutScope = 1143;
// The Audio Out amplifier beside the Audio Out point (the mixer's idle look repaints it).
inline constexpr int kAudioOutAmplifier = 1068;

// Layout switches: "Use USB Audio", "Use 3-Way", the speaker connection's radios in their group,
// and the channel shown.
inline constexpr int kUseUsbAudio = 1095;
inline constexpr int kUseThreeWay = 1097;
inline constexpr int kConnectionGroup = 1193;
inline constexpr int kThroughUnit = 1191;
inline constexpr int kDirectlyToFarEnd = 1192;
inline constexpr int kChannelCombo = 1141;

}  // namespace kv::aec

// The mixer's template 156.
namespace kv::mixer {

using aec::kCancelRunButton;
using aec::kAudioInPoint;
using aec::kAudioInScope;
using aec::kSpeakerPoint;
using aec::kSpeakerScope;
using aec::kAudioOutPoint;
using aec::kAudioOutScope;
using aec::kAudioOutAmplifier;
using aec::kUseUsbAudio;
using aec::kUseThreeWay;
using aec::kConnectionGroup;
using aec::kThroughUnit;
using aec::kDirectlyToFarEnd;

// The four microphone inputs: their points share one scope, the echo canceller's microphone's;
// their select icons lie beside the points (the idle look repaints them).
inline constexpr int kInputs = 4;
inline constexpr std::array<int, kInputs> kMicrophonePoint{1164, 1165, 1166, 1086};
using aec::kMicrophoneScope;
inline constexpr std::array<int, kInputs> kMicrophoneSelect{1039, 1040, 1041, 1042};

}  // namespace kv::mixer

// The stereo echo canceller's template 163.
namespace kv::stereo {

using aec::kCancelRunButton;
using aec::kUseUsbAudio;
using aec::kConnectionGroup;
using aec::kThroughUnit;
using aec::kDirectlyToFarEnd;

// The audio points and the scopes over them; the second microphone's only in the car variant.
inline constexpr int kAudioInLeftPoint = 1069;
inline constexpr int kAudioInLeftScope = 1142;
inline constexpr int kAudioInRightPoint = 1070;
inline constexpr int kAudioInRightScope = 1144;
using aec::kMicrophonePoint;
using aec::kMicrophoneScope;
inline constexpr int kSpeaker1Point = 1072;
inline constexpr int kSpeaker1Scope = 1143;
inline constexpr int kSpeaker2Point = 1075;
inline constexpr int kSpeaker2Scope = 1146;
inline constexpr int kAudioOutPoint = 1076;
inline constexpr int kAudioOutScope = 1147;
inline constexpr int kSecondMicrophonePoint = 1077;
inline constexpr int kSecondMicrophoneScope = 1149;

}  // namespace kv::stereo

// The noise-reduction panel's template 149.
namespace kv::nr {

inline constexpr int kCancelRunButton = 1086;
inline constexpr int kUseUsbAudio = 1120;

// The audio points and their level bars: inputs 1 to 4, then outputs 1 to 4. One scope shows the
// inputs, one the outputs.
inline constexpr int kPoints[] = {1069, 1070, 1073, 1072, 1075, 1076, 1116, 1117};
inline constexpr int kLevelBars[] = {1137, 1139, 1138, 1140, 1141, 1145, 1143, 1146};
inline constexpr int kInputScope = 1142;
inline constexpr int kOutputScope = 1144;

}  // namespace kv::nr
