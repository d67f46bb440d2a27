// The mixer panel's block dialogs: each amplifier picture, block double-click and Setting item opens
// its dialog with the panel's values, and the values come back whatever the dialog's result.
#include <gtest/gtest.h>

#include "app/SetupRecord.h"
#include "panels/dialogs/CColorFiltersDlg.h"
#include "panels/mixer/MixerControls.h"
#include "panels/diagram/SetupSwitches.h"
#include "tests/panels/mixer/MixerPanelRig.h"

namespace kv::test {
namespace {

using namespace mixer;
namespace sw = setup_switch;

// Eight volume bytes of 12, none with the 0x80 bit that Exchanges and the weight rows read as
// muted; every test in this file starts from them.
constexpr std::array<std::uint8_t, 8> kUnmuted{12, 12, 12, 12, 12, 12, 12, 12};
// Four microphone weights of 24 without the 0x80 bit, so every input starts selected.
constexpr std::array<std::uint8_t, 4> kAllSelected{24, 24, 24, 24};

class MixerDialogsTest : public MixerPanelTest {
protected:
    // Opens the dialog with a double-click on `control`, then with the Setting item `command`,
    // and runs `inside` in each.
    void OpenBothWays(CDialog& d, int control, UINT command, const std::function<void(CDialog&)>& inside) {
        // The same script is queued once for each way, so an opening that showed no dialog leaves
        // its script queued and the PendingScripts check after that way fails.
        driver.OnNextModal(inside);
        EXPECT_TRUE(driver.DoubleClick(d, control)) << control;
        EXPECT_EQ(driver.PendingScripts(), 0u) << control << " opened nothing";
        driver.OnNextModal(inside);
        EXPECT_TRUE(driver.MenuCommand(d, command)) << command;
        EXPECT_EQ(driver.PendingScripts(), 0u) << command << " opened nothing";
    }
};

TEST_F(MixerDialogsTest, EachAmplifierOpensItsOwnSettings) {
    struct Row {
        int picture;
        UINT command;
        const char* title;
    };
    // Each row pairs a picture control with its Setting item and the title both ways must show, so
    // the loop below opens fourteen dialogs, each cancelled.
    const Row rows[] = {
        {kAudioInAmplifier, ID_AUDIO_IN_AMPLIFIER, "Audio In Amplifier Setting"},
        {kMicrophoneAmplifier[0], ID_MICROPHONE_AMPLIFIER[0], "Input 1 Amplifier Setting"},
        {kMicrophoneAmplifier[1], ID_MICROPHONE_AMPLIFIER[1], "Input 2 Amplifier Setting"},
        {kMicrophoneAmplifier[2], ID_MICROPHONE_AMPLIFIER[2], "Input 3 Amplifier Gain Setting"},
        {kMicrophoneAmplifier[3], ID_MICROPHONE_AMPLIFIER[3], "Input 4 Amplifier Gain Setting"},
        {kSpeakerAmplifier, ID_SPEAKER_AMPLIFIER, "Speaker Amplifier Gain Setting"},
        {kAudioOutAmplifier, ID_AUDIO_OUT_AMPLIFIER, "Audio Out Gain Setting"},
    };
    PlugMixer(518, kUnmuted, kAllSelected);
    rig->device->SetBoard(0, 1);  // SPI memory: the output amplifiers' gain can be set
    Run([&](CMixerDlg& panel, CDialog& d) {
        // Asserted because the speaker and audio-out rows open nothing without this flag, as the
        // end of this test shows.
        ASSERT_TRUE(panel.m_bOutputAmplifiers);
        for (const Row& row : rows) {
            OpenBothWays(d, row.picture, row.command, [&](CDialog& amp) {
                EXPECT_EQ(driver.Title(amp), row.title);
                amp.EndDialog(IDCANCEL);
            });
        }
        // The register bytes come back into the record as the unit now has them.
        const std::uint8_t before = rig->device->micAmpBits;
        // The dialog is cancelled after the change, so the two checks below show that the new bits
        // reach the unit and the record whatever the dialog's result.
        driver.OnNextModal([&](CDialog& amp) {
            // Clicking whichever of 1081 and 1082 is not checked guarantees a change, whichever
            // way the unit starts.
            driver.Click(amp, driver.Checked(amp, 1081) ? 1082 : 1081);
            amp.EndDialog(IDCANCEL);
        });
        // Its result is not asserted; if no dialog opened, micAmpBits stays equal to `before` and
        // the next check fails.
        driver.DoubleClick(d, kMicrophoneAmplifier[0]);
        EXPECT_NE(rig->device->micAmpBits, before);
        EXPECT_EQ(TheSetup().MicAmpBits, rig->device->micAmpBits);

        // Without a settable gain the output amplifiers open nothing (an unexpected dialog would
        // fail the test).
        panel.m_bOutputAmplifiers = false;
        // No script is queued, and the results of both calls are ignored: only the absence of a
        // dialog is tested.
        driver.DoubleClick(d, kSpeakerAmplifier);
        driver.DoubleClick(d, kAudioOutAmplifier);
    });
}

TEST_F(MixerDialogsTest, NoiseReducersTakeTheirLevelsAndTheMicrophoneItsDeReverberation) {
    PlugMixer(518, kUnmuted, kAllSelected, {16, 17});
    Run([&](CMixerDlg& panel, CDialog& d) {
        // The speaker's: no de-reverberation, its level back into the record.
        OpenBothWays(d, kSpeakerNrBlock, ID_SPEAKER_NR_PROPERTIES, [&](CDialog& nr) {
            EXPECT_EQ(driver.Title(nr), "Speaker Noise Reduction Properties");
            EXPECT_FALSE(driver.Visible(nr, 1162));
            // Both openings click 1125 and cancel, so the record's level below is the same
            // whichever opening ran last.
            driver.Click(nr, 1125);
            nr.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(TheSetup().SpkNRLevel, 3276);

        // The microphone's: de-reverberation offered with the panel's flag, which comes back.
        rig->device->SetSwitch(18, false);
        panel.m_bSwitch[sw::kDereverb] = false;
        // Counts openings so the script knows which state of 1162 to expect.
        int opened = 0;
        OpenBothWays(d, kMicrophoneNrBlock, ID_MICROPHONE_NR_PROPERTIES, [&](CDialog& nr) {
            EXPECT_EQ(driver.Title(nr), "Michrophone Noise Reduction Properties");
            EXPECT_TRUE(driver.Visible(nr, 1162));
            // First opening: 0 expected, the click turns it on and IDOK keeps it; second opening:
            // 1 expected, the click turns it off again.
            EXPECT_EQ(driver.Checked(nr, 1162), opened++ == 0 ? 0 : 1);
            driver.Click(nr, 1162);
            driver.Click(nr, 1123);
            nr.EndDialog(IDOK);
        });
        // Both openings click 1123 before IDOK, so either one leaves this level.
        EXPECT_EQ(TheSetup().MicNRLevel, 13106);
        EXPECT_FALSE(panel.m_bSwitch[sw::kDereverb]);  // on after the first, off after the second
    });
}

TEST_F(MixerDialogsTest, TheAgcTypeChosenChecksTheStagesBoxWithoutAWord) {
    PlugMixer(518, kUnmuted, kAllSelected, {16});
    Run([&](CMixerDlg& panel, CDialog& d) {
        // The AGC and DRC flags and the AGC box are all cleared first, so only the dialog's choice
        // can turn any of them on.
        panel.m_bSwitch[sw::kAgc] = false;
        panel.m_bSwitch[sw::kDrc] = false;
        panel.CheckDlgButton(kAgcCheck, BST_UNCHECKED);
        driver.OnNextModal([&](CDialog& agc) {
            // The check is on the runtime class name, not the title.
            EXPECT_STREQ(agc.GetRuntimeClassName(), "CAGCType");
            driver.Click(agc, 1077);
            // Called only to empty the exchanges so far, so the empty check after the dialog looks
            // only at what follows it.
            Exchanges();
            agc.EndDialog(IDOK);
        });
        // The stage is off, so its name takes no double-click: the Setting item opens the dialog.
        EXPECT_FALSE(driver.Enabled(d, kAgcBlock));
        // Asserted because every later check needs the dialog to have run.
        ASSERT_TRUE(driver.MenuCommand(d, ID_MICROPHONE_AGC_PROPERTIES));
        EXPECT_TRUE(panel.m_bSwitch[sw::kAgc]);
        EXPECT_FALSE(panel.m_bSwitch[sw::kDrc]);
        EXPECT_EQ(driver.Checked(d, kAgcCheck), 1);
        // Nothing is sent to the unit for the box being checked.
        EXPECT_TRUE(Exchanges().empty());
        // With the stage on, its name takes double-clicks again.
        EXPECT_TRUE(driver.Enabled(d, kAgcBlock));
    });
}

TEST_F(MixerDialogsTest, ColourFiltersTakeTheirLengthsWithTheirBlockGreyedWhileOpen) {
    PlugMixer(518, kUnmuted, kAllSelected);
    Run([&](CMixerDlg&, CDialog& d) {
        for (bool microphone : {false, true}) {
            const int block = microphone ? kMicrophoneColorFilterBlock : kSpeakerColorFilterBlock;
            const UINT command = microphone ? ID_MICROPHONE_COLOR_FILTER_PROPERTIES : ID_SPEAKER_COLOR_FILTER_PROPERTIES;
            OpenBothWays(d, block, command, [&](CDialog& filter) {
                EXPECT_EQ(driver.Title(filter), microphone ? "Microphone Color Filter" : "Speaker Color Filter");
                // Checked from inside the script: the panel's block is greyed only while the
                // dialog is open.
                EXPECT_FALSE(driver.Enabled(d, block));
                driver.Click(filter, CColorFiltersDlg::kPresetIds[2]);
                // The script calls no EndDialog: clicking control 1 (IDOK) closes the dialog.
                driver.Click(filter, 1);
            });
            EXPECT_TRUE(driver.Enabled(d, block));
            // Only that a length was stored is checked, not its value.
            EXPECT_GT(microphone ? TheSetup().MicColorFilterLen : TheSetup().SpkColorFilterLen, 0);
        }
    });
}

TEST_F(MixerDialogsTest, TheEchoCancellersPropertiesTakeTheirFlagsBack) {
    PlugMixer(518, kUnmuted, kAllSelected, {1, 2, 7});
    Run([&](CMixerDlg& panel, CDialog& d) {
        int opened = 0;
        OpenBothWays(d, kEchoCancellerBlock, ID_ECHO_CANCELER_PROPERTIES, [&](CDialog& aec) {
            EXPECT_EQ(driver.Title(aec), "AEC Properties");
            EXPECT_FALSE(driver.Enabled(d, kEchoCancellerBlock));
            // First opening: the box is checked; after the click and IDOK it is clear, so the
            // second expects 0 and the click turns it back on.
            EXPECT_EQ(driver.Checked(aec, 1218), opened++ == 0 ? 1 : 0);
            driver.Click(aec, 1218);  // non-linear processing off, then on again
            aec.EndDialog(IDOK);
        });
        // Both flags end on because the second opening restored the box.
        EXPECT_TRUE(panel.m_bSwitch[sw::kNonLinear]);
        EXPECT_TRUE(panel.m_bSwitch[sw::kNonLinearState]);
        EXPECT_TRUE(driver.Enabled(d, kEchoCancellerBlock));
    });
}

TEST_F(MixerDialogsTest, TheLineEchoCancellersPropertiesTakeTheTailAndTheFlagsBack) {
    PlugMixer(518, kUnmuted, kAllSelected, {11, 12});
    Run([&](CMixerDlg& panel, CDialog& d) {
        // Set in the record before opening, so the slider must start at 200.
        TheSetup().LECTailLength = 200;
        // One prompt answer is queued for a message box raised while the script runs.
        prompts_.QueueButton(IDOK);
        driver.OnNextModal([&](CDialog& lec) {
            EXPECT_EQ(driver.Title(lec), "Line Echo Canceler Properties");
            EXPECT_FALSE(driver.Enabled(d, kLineEchoCancellerBlock));
            EXPECT_EQ(driver.SliderPos(lec, 1055), 200);
            driver.DragSlider(lec, 1055, 0);
            driver.Click(lec, 2);
            driver.Click(lec, 1163);
            driver.Click(lec, 1);
        });
        // Asserted because the checks that follow all read what the dialog left.
        ASSERT_TRUE(driver.DoubleClick(d, kLineEchoCancellerBlock));
        EXPECT_EQ(TheSetup().LECTailLength, 0);
        EXPECT_FALSE(panel.m_bSwitch[sw::kLineEchoTail]);
        EXPECT_TRUE(panel.m_bSwitch[sw::kResidualEchoSuppression]);
        EXPECT_TRUE(driver.Enabled(d, kLineEchoCancellerBlock));
        // The flags go with the box from now on: switched on again, the tail section stays off.
        ASSERT_EQ(driver.Checked(d, kLineEchoCancellerCheck), 1);
        ASSERT_TRUE(driver.Click(d, kLineEchoCancellerCheck));
        // Empties the exchanges sent while switching off, so the next check covers only switching
        // on.
        Exchanges();
        ASSERT_TRUE(driver.Click(d, kLineEchoCancellerCheck));
        // Switching on sends exactly these two words and nothing for the tail section, which stays
        // off.
        EXPECT_EQ(Exchanges(), (std::vector<Exchange>{WordOf(0x840B), WordOf(0x840D)}));

        // A result of 0, neither IDOK nor IDCANCEL; the Setting item must still open the dialog.
        driver.OnNextModal([&](CDialog& lec) { lec.EndDialog(0); });
        EXPECT_TRUE(driver.MenuCommand(d, ID_LINE_ECHO_CANCELER_PROPERTIES));
        EXPECT_EQ(driver.PendingScripts(), 0u);
    });
}

}  // namespace
}  // namespace kv::test
