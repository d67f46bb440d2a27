// The stereo echo-canceller panel opens the block dialogs of its blocks: which double-click and
// Setting item opens which dialog with which arguments, the amplifiers that open nothing, and the
// echo canceller's unused third table for every algorithm but the car's. What the dialogs hand
// back is the echo-canceller panel's shared code, tested there.
#include <gtest/gtest.h>

#include "app/SetupRecord.h"
#include "panels/dialogs/CAEC_Prop.h"
#include "panels/dialogs/CAGCType.h"
#include "panels/dialogs/CColorFiltersDlg.h"
#include "panels/dialogs/CMicAmp.h"
#include "panels/dialogs/CNRProp.h"
#include "panels/echo/StereoControls.h"
#include "tests/panels/dialogs/BlockDialogOpening.h"
#include "tests/panels/echo/StereoPanelRig.h"

namespace kv::test {
namespace {

using namespace stereo;
using Words = std::vector<std::uint16_t>;

// An empty fixture, so these tests get their own suite name on StereoPanelTest's rig.
class StereoBlockDialogsTest : public StereoPanelTest {};

TEST_F(StereoBlockDialogsTest, TheMicrophonesAndTheAudioOutOpenTheirAmplifierAndTheOthersNothing) {
    struct Row {
        Opening how;
        std::uint16_t algorithm;
        bool outputs;  // the board's output amplifiers have a settable gain
        int index;     // the amplifier opened; -1: nothing opens
    };
    // The microphone amplifier opens index 11 from either microphone's picture and from the
    // Setting item. The audio-out amplifier opens index 13 only when outputs is true; the same
    // double-click on a board without them opens nothing.
    const Row rows[] = {
        {DoubleClick{kMicrophoneAmplifier}, 517, false, 11},
        {DoubleClick{kSecondMicrophoneAmplifier}, 531, false, 11},
        {Item{ID_MICROPHONE_AMPLIFIER}, 531, false, 11},
        {DoubleClick{kAudioOutAmplifier}, 517, true, 13},
        {Item{ID_AUDIO_OUT_AMPLIFIER}, 531, true, 13},
        {DoubleClick{kAudioOutAmplifier}, 517, false, -1},
        {DoubleClick{kAudioInLeftAmplifier}, 517, true, -1},
        {DoubleClick{kAudioInRightAmplifier}, 517, true, -1},
        {DoubleClick{kSpeaker1Amplifier}, 517, true, -1},
        {DoubleClick{kSpeaker2Amplifier}, 517, true, -1},
        {DoubleClick{kSpeakerAgcBlock}, 517, true, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Name(row.how) + " on " + std::to_string(row.algorithm));
        // Each row plugs the unit again, so the algorithm and board of the previous row do not
        // carry over.
        PlugStereo(row.algorithm);
        // The second argument marks the board's output amplifiers as settable: 1 when outputs is
        // true, 0 otherwise.
        rig->device->SetBoard(0, row.outputs ? 1 : 0);
        Run([&](CStereoAECDlg& panel, CDialog& d) {
            // Drains the words sent while the panel opened, so the checks below see only what the
            // gesture sends.
            SentWords();
            if (row.index < 0) {
                // The driver fails a dialog nobody expected.
                EXPECT_TRUE(Open(driver, d, row.how));
                // An amplifier that opens nothing must also send no word to the unit.
                EXPECT_EQ(SentWords(), Words{});
                return;
            }
            OpenDialog<CMicAmp>(driver, d, row.how, [&](CMicAmp& amp, CDialog& a) {
                EXPECT_EQ(amp.m_nIndex, row.index);
                // The amplifier dialog must talk through the panel's own protocol object, so the
                // addresses are compared.
                EXPECT_EQ(amp.m_pLink, &panel.m_Protocol);
                driver.CloseBox(a);
            });
            // After the amplifier dialog closes, the stored setup's microphone and output
            // amplifier bits must equal the unit's.
            EXPECT_EQ(TheSetup().MicAmpBits, rig->device->micAmpBits);
            EXPECT_EQ(TheSetup().OutAmpBits, rig->device->outAmpBits);
        });
    }
}

// Every block is opened both by double-click and by its Setting item, and the rows spread the
// algorithms 517 and 531 across the blocks.
TEST_F(StereoBlockDialogsTest, EachBlockOpensItsDialogByDoubleClickAndBySettingItem) {
    struct Row {
        Opening how;
        std::uint16_t algorithm;
        std::function<void(CDialog& dialog)> check;  // run inside the dialog that opened
    };
    // Each factory returns a check bound to the expected flag. An ASSERT that fails returns only
    // from that inner lambda, so the caller still closes the dialog.
    const auto echoCanceller = [](bool twoSections) {
        return [twoSections](CDialog& d) {
            auto* aec = dynamic_cast<CAEC_Prop*>(&d);
            ASSERT_NE(aec, nullptr) << d.GetRuntimeClassName();
            EXPECT_EQ(aec->m_bTwoSections, twoSections);
        };
    };
    // Neither noise reducer offers de-reverberation here; farEnd tells the speaker NR (true) from
    // the microphone NR (false).
    const auto noiseReducer = [](bool farEnd) {
        return [farEnd](CDialog& d) {
            auto* nr = dynamic_cast<CNRProp*>(&d);
            ASSERT_NE(nr, nullptr) << d.GetRuntimeClassName();
            EXPECT_EQ(nr->m_bFarEnd, farEnd);
            EXPECT_FALSE(nr->m_bDeReverberationAvailable);
        };
    };
    // The colour-filter dialog must edit the setup record's own coefficient array, microphone or
    // speaker, so the pointer is compared with TheSetup()'s data.
    const auto colorFilter = [](bool microphone) {
        return [microphone](CDialog& d) {
            auto* cf = dynamic_cast<CColorFiltersDlg*>(&d);
            ASSERT_NE(cf, nullptr) << d.GetRuntimeClassName();
            EXPECT_EQ(cf->m_bMicrophone, microphone);
            EXPECT_EQ(cf->m_pCoefficients,
                      microphone ? TheSetup().MicColorFilter.data() : TheSetup().SpkColorFilter.data());
        };
    };
    const auto agcType = [](CDialog& d) { EXPECT_NE(dynamic_cast<CAGCType*>(&d), nullptr) << d.GetRuntimeClassName(); };
    const Row rows[] = {
        // The stereo canceller has no third band table; the car's single-reference one has.
        {DoubleClick{kEchoCancellerBlock}, 517, echoCanceller(true)},
        {Item{ID_ECHO_CANCELER_PROPERTIES}, 517, echoCanceller(true)},
        {DoubleClick{kEchoCancellerBlock}, 531, echoCanceller(false)},
        {Item{ID_ECHO_CANCELER_PROPERTIES}, 531, echoCanceller(false)},
        {DoubleClick{kSpeakerNrBlock}, 517, noiseReducer(true)},
        {Item{ID_SPEAKER_NR_PROPERTIES}, 517, noiseReducer(true)},
        {DoubleClick{kMicrophoneNrBlock}, 517, noiseReducer(false)},
        {Item{ID_MICROPHONE_NR_PROPERTIES}, 531, noiseReducer(false)},
        {DoubleClick{kAgcBlock}, 517, agcType},
        {Item{ID_MICROPHONE_AGC_PROPERTIES}, 531, agcType},
        {DoubleClick{kMicrophoneColorFilterBlock}, 517, colorFilter(true)},
        {Item{ID_MICROPHONE_COLOR_FILTER_PROPERTIES}, 531, colorFilter(true)},
        {DoubleClick{kSpeakerColorFilterBlock}, 517, colorFilter(false)},
        {Item{ID_SPEAKER_COLOR_FILTER_PROPERTIES}, 517, colorFilter(false)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Name(row.how) + " on " + std::to_string(row.algorithm));
        PlugStereo(row.algorithm);
        Run([&](CStereoAECDlg& panel, CDialog& d) {
            // The AGC's name takes double-clicks while the stage is on.
            if (driver.Checked(d, kMicrophoneNrCheck) != BST_CHECKED) driver.Click(d, kMicrophoneNrCheck);
            // Each box is clicked only when it is unchecked, since a click toggles it.
            if (driver.Checked(d, kAgcCheck) != BST_CHECKED) driver.Click(d, kAgcCheck);
            // The dialog is opened as a plain CDialog so one helper serves every row; the row's
            // check does the downcast.
            OpenDialog<CDialog>(driver, d, row.how, [&](CDialog& dialog, CDialog&) {
                row.check(dialog);
                driver.CloseBox(dialog);
            });
            // Opening and closing any block dialog must leave the panel's link to the unit
            // connected.
            EXPECT_TRUE(panel.m_Protocol.IsConnected());
        });
    }
}

}  // namespace
}  // namespace kv::test
