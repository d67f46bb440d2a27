// The echo-canceller panel's tip texts: which line each hardware flag and channel picks, and the
// texts whose bytes matter (an en dash, a trailing blank).
#include <gtest/gtest.h>

#include "panels/echo/AecControls.h"
#include "panels/echo/AecTips.h"
#include "tests/panels/TipLookup.h"

namespace kv::test {
namespace {

// Each case sets the TipState (two flags and a channel) and a control id. The first flag picks the
// connector wording: true gives the "In"/"Out" Tip/Ring names, false gives J1 pins. For the two
// output amplifiers, the second flag decides whether line2 is filled or left empty. The input
// amplifiers always carry line2.
TEST(AecTips, AmplifierLinesFollowTheExtensionBoxTheOutputAmplifiersAndTheChannel) {
    struct Case {
        aec::TipState state;
        int id;
        std::string line2;
        std::string line3;
    } cases[] = {
        {{true, true, 1}, aec::kAudioInAmplifier, "    Double-click to set amplifier gain",
         "    Amplifier input is connected to In 1 - Tip"},
        {{true, false, 2}, aec::kAudioInAmplifier, "    Double-click to set amplifier gain",
         "    Amplifier input is connected to In 1 - Ring"},
        {{false, false, 2}, aec::kAudioInAmplifier, "    Double-click to set amplifier gain",
         "    Amplifier input is connected to J1 pin 3"},
        {{false, false, 1}, aec::kAudioOutAmplifier, "", "    Amplifier output is connected to J1 pin 12"},
        {{true, true, 2}, aec::kAudioOutAmplifier, "    Double-click to set amplifier gain",
         "    Amplifier output is connected to Out 2 - Ring"},
        {{false, true, 2}, aec::kMicrophoneAmplifier, "    Double-click to set amplifier parameters",
         "    Amplifier input is connected to J1 pin 4"},
        {{true, false, 1}, aec::kMicrophoneAmplifier, "    Double-click to set amplifier parameters",
         "    Amplifier input is connected to In 2 - Tip"},
        // The trailing blank is the unit's own text.
        {{true, true, 1}, aec::kSpeakerAmplifier, "    Double-click to set amplifier gain",
         "    Amplifier output is connected to Out 1 - Tip "},
        {{true, false, 2}, aec::kSpeakerAmplifier, "", "    Amplifier output is connected to Out 1 - Ring"},
        {{false, true, 1}, aec::kSpeakerAmplifier, "    Double-click to set amplifier gain",
         "    Amplifier output is connected to J1 pin 11"},
    };
    for (const auto& c : cases) {
        // TipOf finds the tip with this id in the list that AmplifierTips built for the case's
        // state.
        const ControlTip tip = TipOf(aec::AmplifierTips(c.state), c.id);
        // Streaming the id labels a failure with the control it came from, since the cases share
        // one loop.
        EXPECT_EQ(tip.line2, c.line2) << c.id;
        EXPECT_EQ(tip.line3, c.line3) << c.id;
        // The whole tip must match its entry in BlockTips, so the amplifier tips appear inside the
        // block list unchanged.
        EXPECT_EQ(TipOf(aec::BlockTips(c.state), c.id), tip);
    }
}

TEST(AecTips, BlockTipsWithTheirHardwareLines) {
    // The two states differ only in the first flag, so every difference below comes from box
    // versus pins.
    const auto withBox = aec::BlockTips({true, true, 1});
    const auto withPins = aec::BlockTips({false, true, 1});
    EXPECT_EQ(TipOf(withBox, aec::kSpeakerVolume).line2,
              "    Speaker volume can be controlled by the push buttons on the KV214 box.");
    // U+2013 in UTF-8.
    EXPECT_EQ(TipOf(withPins, aec::kSpeakerVolume).line2,
              "    Speaker volume can be controlled by pins 2 and 3 of J2 \xE2\x80\x93 please refer to the user manual "
              "for details");
    // With the box there is no hardware line at all: both line2 and line3 are empty.
    EXPECT_EQ(TipOf(withBox, aec::kMicrophoneMute), (ControlTip{aec::kMicrophoneMute, "Mute Microphone", "", ""}));
    EXPECT_EQ(TipOf(withPins, aec::kMicrophoneMute).line2,
              "    Microphone can be muted by hardware pin 1 of J2 - please refer to the user manual for details");
    // The block tip spells "Double click" without the hyphen used by the amplifier tips, and the
    // test compares those bytes exactly.
    EXPECT_EQ(TipOf(withPins, aec::kEchoCancellerBlock),
              (ControlTip{aec::kEchoCancellerBlock, "Acoustic Echo Canceller", "    Double click to set parameters", ""}));
    // The save button's id is not in the aec namespace, yet BlockTips still carries its tip.
    EXPECT_EQ(TipOf(withPins, kSaveButton).line1, "Save Setup to the device");
    // Adding a tip to BlockTips or dropping one from it changes this count of 15.
    EXPECT_EQ(withBox.size(), 15u);
}

// For both path lists, each of the four entries reports Removes() exactly when the path is hidden.
TEST(AecTips, PathTipsAreGivenWhileShownAndRemovedOtherwise) {
    for (bool shown : {true, false}) {
        for (const auto& tips : {aec::UsbPathTips(shown), aec::ThreeWayPathTips(shown)}) {
            // Stops here on a wrong size, so the loop below never runs over a partial list.
            ASSERT_EQ(tips.size(), 4u);
            for (const ControlTip& t : tips) EXPECT_EQ(t.Removes(), !shown) << t.id;
        }
    }
    // A shown list carries real text, not just entries that remove.
    EXPECT_EQ(TipOf(aec::ThreeWayPathTips(true), aec::kAudioInToUsbMute).line1, "Mute signal from Audio In to USB");
    EXPECT_EQ(TipOf(aec::UsbPathTips(true), aec::kUsbToSpeakerVolume).line1,
              "Volume for signal sent from USB to the speaker");
}

}  // namespace
}  // namespace kv::test
