/*
 * Builds the stereo panel's tool-tip lists as ControlTip entries, each an id and up to three
 * lines. BlockTips gathers its list in a fixed order: the output and microphone amplifiers, then
 * the entries of ConnectionTips and LocalSpeakerTips, then the send path's blocks and the Save
 * button. The two helpers choose between real tips and removals by the TipState's direct and car
 * flags. A removal is an entry whose three lines are all empty, so a control the current layout
 * hides still gets an entry. UsbPathTips joins two lists from TipsWhileShown, and holds the
 * speaker part back for the car variant too.
 */
#include "panels/echo/StereoTips.h"

#include <array>

#include "panels/diagram/DiagramTipLines.h"
#include "panels/echo/StereoControls.h"

namespace kv::stereo {

namespace {

// Only the id is kept and all three lines are empty, which stands for no tip on that control.
ControlTip Removed(int id) { return {id, "", "", ""}; }

// The car's jacks and the local speakers' controls, which the car and the far end do not have.
std::vector<ControlTip> ConnectionTips(const TipState& s) {
    // Only the car with the direct connection gets the jack texts. Direct without car, or car
    // without direct, both fall to the removals below, so those six controls carry no tip then.
    if (s.direct && s.car) {
        return {
            {kAudioInLeftLabel, "Audio In-Left is connected to In 2 - Tip", "", ""},
            {kAudioInRightLabel, "Audio In-Right is connected to In 2 - Ring", "", ""},
            {kLeftLoudspeaker, "Left Speaker is connected to Out 2 - Tip", "", ""},
            {kRightLoudspeaker, "Right Speaker is connected to Out 2 - Ring", "", ""},
            {kMicrophone, "Right Microphone is connected to In 1 - Ring", "", ""},
            {kSecondMicrophone, "Left Microphone is connected to In 1 - Tip", "", ""},
        };
    }
    return {Removed(kAudioInLeftLabel), Removed(kAudioInRightLabel), Removed(kLeftLoudspeaker),
            Removed(kRightLoudspeaker), Removed(kMicrophone),       Removed(kSecondMicrophone)};
}

// With the direct connection the speaker volumes, mutes and colour filter are removed. Otherwise
// every local speaker control gets a tip, and its connector line is chosen by extensionBox.
std::vector<ControlTip> LocalSpeakerTips(const TipState& s) {
    if (s.direct) {
        return {Removed(kSpeaker1Volume), Removed(kSpeaker2Volume), Removed(kSpeaker1Mute), Removed(kSpeaker2Mute),
                Removed(kSpeakerColorFilterBlock)};
    }
    // e picks the jack naming for every line below: In/Out tips and rings on the extension box, J1
    // pin numbers without it.
    const bool e = s.extensionBox;
    return {
        {kAudioInLeftAmplifier, "Audio In-1 Amplifier :",
         e ? "    Amplifier input is connected to In 1 - Tip" : "    Amplifier input is connected to J1 pin 1", ""},
        {kAudioInRightAmplifier, "Audio In-2 Amplifier :",
         e ? "    Amplifier input is connected to In 1 - Ring" : "    Amplifier input is connected to J1 pin 3", ""},
        {kSpeaker1Amplifier, "Speaker 1 amplifier :",
         e ? "    Amplifier output is connected to Out 1 - Tip" : "    Amplifier output is connected to J1 pin 11", ""},
        {kSpeaker2Amplifier, "Speaker 2 amplifier :",
         e ? "    Amplifier output is connected to Out 1 - Ring" : "    Amplifier output is connected to J1 pin 13", ""},
        {kSpeaker1Volume, "Speaker 1 Volume", SpeakerVolumeLine(e), ""},
        {kSpeaker2Volume, "Speaker 2 Volume", SpeakerVolumeLine(e), ""},
        {kSpeaker1Mute, "Mute Speaker 1", "", ""},
        {kSpeaker2Mute, "Mute Speaker 2", "", ""},
        {kSpeakerColorFilterBlock, "Color filter for speaker", kParametersLine, ""},
        {kSpeakerNrBlock, "Noise Reduction for speaker", kParametersLine, ""},
        {kSpeakerAgcBlock, "Automatic Gain Control for speaker", "", ""},
    };
}

}  // namespace

// The Audio Out amplifier's gain line appears only when outputAmplifiers is set. Its connection
// line names Out 1 - Tip for the car and J1 pin 12 otherwise. The car also renames the microphone
// amplifier to Microphone 2 and gives the second amplifier a tip, which is a removal outside the
// car.
std::vector<ControlTip> BlockTips(const TipState& s) {
    std::vector<ControlTip> tips{
        {kAudioOutAmplifier, "Audio Out Amplifier :", s.outputAmplifiers ? kGainLine : "",
         s.car ? "    Amplifier output is connected to Out 1 - Tip" : "    Amplifier output is connected to J1 pin 12"},
        s.car ? ControlTip{kMicrophoneAmplifier, "Microphone 2 amplifier :", kAmplifierParametersLine, ""}
              : ControlTip{kMicrophoneAmplifier, "Microphone amplifier :", kAmplifierParametersLine,
                           "    Amplifier input is connected to J1 pin 2"},
        s.car ? ControlTip{kSecondMicrophoneAmplifier, "Microphone 1 amplifier :", kAmplifierParametersLine, ""}
              : Removed(kSecondMicrophoneAmplifier),
    };
    // Both helper lists are appended whole, removals included, so each control they name has an
    // entry in every state.
    for (auto&& part : {ConnectionTips(s), LocalSpeakerTips(s)}) tips.insert(tips.end(), part.begin(), part.end());
    const std::vector<ControlTip> rest{
        {kMicrophoneVolume, "Microphone Volume", "", ""},
        {kMicrophoneMute, "Mute Microphone", MicrophoneMuteLine(s.extensionBox), ""},
        {kMicrophoneColorFilterBlock, "Color filter for audio out signal", kParametersLine, ""},
        {kSaveButton, "Save Setup to the device", "", ""},
        {kAgcBlock, "Automatic Gain Control", kParametersLine, ""},
        {kMicrophoneNrBlock, "Noise Reduction for microphone", kParametersLine, ""},
        {kEchoCancellerBlock, "Stereo Acoustic Echo Canceller", kParametersLine, ""},
    };
    tips.insert(tips.end(), rest.begin(), rest.end());
    return tips;
}

// The microphone-to-USB pair follows only shown. The four USB-to-speaker entries need shown and
// not car, so with the car they come out as they would with "Use USB Audio" unchecked.
std::vector<ControlTip> UsbPathTips(bool shown, bool car) {
    const std::array<ControlTip, 2> toUsb{{
        {kMicrophoneToUsbVolume, "Volume for microphone signal sent to USB", "", ""},
        {kMicrophoneToUsbMute, "Mute microphone signal sent to USB", "", ""},
    }};
    const std::array<ControlTip, 4> toSpeakers{{
        {kUsbLeftToSpeakerVolume, "Volume for signal sent from USB-Left to the speaker", "", ""},
        {kUsbRightToSpeakerVolume, "Volume for signal sent from USB-Right to the speaker", "", ""},
        {kUsbLeftToSpeakerMute, "Mute signal from USB-Left to the speaker", "", ""},
        {kUsbRightToSpeakerMute, "Mute signal from USB-Right to the speaker", "", ""},
    }};
    std::vector<ControlTip> tips = TipsWhileShown(shown, toUsb);
    const std::vector<ControlTip> speakers = TipsWhileShown(shown && !car, toSpeakers);
    tips.insert(tips.end(), speakers.begin(), speakers.end());
    return tips;
}

}  // namespace kv::stereo
