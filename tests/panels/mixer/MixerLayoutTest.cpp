// The mixer panel's layouts: the line echo canceller and the speaker's noise reducer only for
// algorithm 518 and only with the local speaker, the diagram hidden while the setup is read and
// back afterwards whatever the read came to, the wizard's controls left alone during a run, and
// the block tips.
#include <gtest/gtest.h>

#include "app/CKV210ControlDlg.h"
#include "app/SetupRecord.h"
#include "panels/mixer/MixerControls.h"
#include "panels/mixer/MixerLayout.h"
#include "tests/panels/mixer/MixerPanelRig.h"

namespace kv::test {
namespace {

using namespace mixer;

// The same starting bytes as the dialog tests: nothing muted, every input selected.
constexpr std::array<std::uint8_t, 8> kUnmuted{12, 12, 12, 12, 12, 12, 12, 12};
constexpr std::array<std::uint8_t, 4> kAllSelected{24, 24, 24, 24};

// Reports every control whose visibility is not `shown` as its own failure instead of stopping at
// the first; returns true on an empty list, and callers here ignore the result.
bool AllShown(kv::testing::DialogDriver& driver, CDialog& d, std::span<const int> ids, bool shown) {
    bool all = true;
    for (int id : ids) {
        if (driver.Visible(d, id) != shown) {
            ADD_FAILURE() << "control " << id << (shown ? " hidden" : " shown");
            all = false;
        }
    }
    return all;
}

// Adds nothing to MixerPanelTest; the name only groups these tests.
class MixerLayoutTest : public MixerPanelTest {};

TEST_F(MixerLayoutTest, TheLineEchoCancellerExistsFor518WithTheLocalSpeakerOnly) {
    for (std::uint16_t algorithm : {518, 540}) {
        SCOPED_TRACE(algorithm);
        const bool lec = algorithm == 518;
        // Plugged again for each algorithm, with switch 11 on for the unit both times.
        PlugMixer(algorithm, kUnmuted, kAllSelected, {11});
        Run([&](CMixerDlg& panel, CDialog& d) {
            // An item absent from the menu gives MENU_NOT_FOUND; the speaker noise reducer's item
            // follows the same rule as the canceller's.
            EXPECT_EQ(driver.MenuState(d, ID_LINE_ECHO_CANCELER_PROPERTIES) != MENU_NOT_FOUND, lec);
            EXPECT_EQ(driver.MenuState(d, ID_SPEAKER_NR_PROPERTIES) != MENU_NOT_FOUND, lec);
            // A block that does not exist has no tip lines.
            EXPECT_EQ(driver.ToolTipLines(d, kLineEchoCancellerBlock).empty(), !lec);
            EXPECT_EQ(driver.ToolTipLines(d, kSpeakerNrBlock).empty(), !lec);
            // Through every layout the switches offer, and the diagram hidden and shown again.
            const std::vector<std::pair<int, bool>> steps = {
                {kUseThreeWay, true}, {kUseUsbAudio, true}, {kDirectlyToFarEnd, false},
                {kThroughUnit, true}, {kUseUsbAudio, true}, {kUseThreeWay, true}};
            AllShown(driver, d, LineEchoCancellerIds(), lec);
            // Only kDirectlyToFarEnd is marked not local, so for 518 the canceller hides after it
            // and comes back with the following kThroughUnit.
            for (const auto& [id, local] : steps) {
                SCOPED_TRACE(id);
                ASSERT_TRUE(driver.Click(d, id));
                AllShown(driver, d, LineEchoCancellerIds(), lec && local);
            }
            // Hiding the diagram hides the canceller for both algorithms; showing it again
            // restores the 518 layout, since the last step kUseThreeWay is local.
            panel.ShowDiagram(false);
            AllShown(driver, d, LineEchoCancellerIds(), false);
            panel.ShowDiagram(true);
            AllShown(driver, d, LineEchoCancellerIds(), lec);
        });
    }
}

// Off line the diagram is never hidden; its first layout is the setup's, the line echo canceller
// included.
TEST_F(MixerLayoutTest, OffLineThe540DiagramHasNoLineEchoCanceller) {
    Unplugged(540);
    // Switch 11 is set in the record, as the first test sets it on the unit, so only algorithm 540
    // keeps the canceller hidden.
    TheSetup().Switches[11] = 1;
    Run([&](CMixerDlg&, CDialog& d) {
        EXPECT_EQ(driver.Text(d, kStatusLine), "Device is not connected !");
        AllShown(driver, d, LineEchoCancellerIds(), false);
        // Off line the diagram is still shown.
        EXPECT_TRUE(driver.Visible(d, kSpeakerVolume));
    });
}

TEST_F(MixerLayoutTest, ShownAgainTheDiagramTakesTheCurrentLayout) {
    PlugMixer(518, kUnmuted, kAllSelected);
    Run([&](CMixerDlg& panel, CDialog& d) {
        // The layout is changed before hiding, so the checks below show that it is this layout,
        // not the first one, that comes back.
        ASSERT_TRUE(driver.Click(d, kUseThreeWay));
        panel.ShowDiagram(false);
        for (int id : DiagramIds()) EXPECT_FALSE(driver.Visible(d, id)) << id;
        panel.ShowDiagram(true);
        AllShown(driver, d, ThreeWayPathIds(), false);
        EXPECT_TRUE(driver.Visible(d, kUsbToSpeakerVolume));
        EXPECT_TRUE(driver.Visible(d, kLoudspeaker));
        EXPECT_FALSE(driver.Visible(d, kFarEndLoudspeaker));
        EXPECT_FALSE(driver.Visible(d, kFarEndWire));
        EXPECT_TRUE(driver.Visible(d, kSaveButton));
        EXPECT_TRUE(driver.Visible(d, kDspLoadLabel));
    });
}

// During a run the wizard has hidden the layout switches (and Back and Save): hiding and showing
// the diagram for a refresh leaves them as the wizard set them.
TEST_F(MixerLayoutTest, DuringARunTheDiagramLeavesSaveAndTheLayoutSwitchesToTheWizard) {
    PlugMixer(518, kUnmuted, kAllSelected);
    Run([&](CMixerDlg& panel, CDialog& d) {
        // A nonzero run state marks a run; it is reset to 0 before the last show so the panel ends
        // outside a run.
        panel.m_nRunState = 1;
        for (int id : WizardOwnedIds()) panel.GetDlgItem(id)->ShowWindow(SW_HIDE);
        panel.ShowDiagram(false);
        panel.ShowDiagram(true);
        AllShown(driver, d, WizardOwnedIds(), false);
        EXPECT_TRUE(driver.Visible(d, kSpeakerVolume));
        // The reverse case: shown by the wizard, they stay shown even when the diagram is hidden.
        for (int id : WizardOwnedIds()) panel.GetDlgItem(id)->ShowWindow(SW_SHOW);
        panel.ShowDiagram(false);
        AllShown(driver, d, WizardOwnedIds(), true);
        panel.m_nRunState = 0;
        panel.ShowDiagram(true);
    });
}

// The unit goes away while the panel reads its setup.
class UnpluggedWhileReading : public CMixerDlg {
public:
    using CMixerDlg::CMixerDlg;
    // The device to unplug at the next read; cleared by std::exchange so only one read is
    // affected.
    SimulatedSetupDevice* unplugNext = nullptr;

protected:
    void ReadSetupFromDevice() override {
        // The unplug happens before the base read starts, so the read finds no unit from the
        // beginning.
        if (unplugNext != nullptr) std::exchange(unplugNext, nullptr)->Unplug();
        CMixerDlg::ReadSetupFromDevice();
    }
};

TEST_F(MixerLayoutTest, ARefreshThatLosesTheUnitInTheMiddleOfItsReadShowsTheDiagramOffLine) {
    PlugMixer(518, kUnmuted, kAllSelected);
    UnpluggedWhileReading panel(nullptr);
    driver.OnNextModal([&](CDialog& d) {
        ASSERT_TRUE(driver.Visible(d, kSpeakerVolume));
        panel.unplugNext = rig->device.get();
        // The device-changed event makes the panel read its setup again; ProcessEvents runs that
        // read before the checks.
        d.PostMessage(WM_DEVICE_EVENT, 0, DEVICE_EVENT_DEVICE_CHANGED);
        driver.ProcessEvents();
        // Null here proves the overridden read ran.
        EXPECT_EQ(panel.unplugNext, nullptr);
        EXPECT_FALSE(driver.Visible(d, kWaitText));
        // The wait text is emptied as well as hidden.
        EXPECT_EQ(driver.Text(d, kWaitText), "");
        for (int id : {kSpeakerVolume, kAutoMixBlock, kMicrophoneWeight[0], kUseUsbAudio, kSaveButton}) {
            EXPECT_TRUE(driver.Visible(d, id)) << id;
        }
        EXPECT_EQ(driver.Text(d, kStatusLine), "Device is not connected !");
        EXPECT_TRUE(driver.Visible(d, kStatusLine));
        EXPECT_EQ(driver.BitmapId(d, 1148), 158);
        EXPECT_EQ(driver.ToolTipLines(d, 1148), (std::vector<std::string>{"Off Line", "    No Device is connected"}));
        d.EndDialog(1);
    });
    panel.DoModal();
}

TEST_F(MixerLayoutTest, BlockTipsFollowTheJacksAndTheOutputAmplifiers) {
    struct Case {
        bool extensionBox, outputAmplifiers;
        std::vector<std::string> speakerAmplifier, input3Amplifier, microphoneMute;
    };
    // The mute tip is the same in both cases, unaffected by either flag.
    const std::string muteLine = "    Microphone can be muted by hardware pin 1 of J2 - please refer to the user manual for details";
    const Case cases[] = {
        {false, true,
         {"Speakers amplifier :", "    Double-click to set amplifier gain", "    Amplifiers output are connected to J1 pins 11 and 13"},
         {"Input 3 amplifier :", "    Double-click to set amplifier gain", "    Amplifier input is connected to J1 pin 3"},
         {"Mute Microphone", muteLine}},
        {true, false,
         {"Speakers amplifier :", "    Amplifiers output are connected to Out 1"},
         {"Input 3 amplifier :", "    Double-click to set amplifier gain", "    Amplifier input is connected to RJ45 pin 3"},
         {"Mute Microphone", muteLine}},
    };
    PlugMixer(518, kUnmuted, kAllSelected);
    Run([&](CMixerDlg& panel, CDialog& d) {
        for (const Case& c : cases) {
            // The flags are set directly, so SetBlockToolTips must be called to rebuild the tips
            // from them.
            panel.m_bNoConnectorInfo = c.extensionBox;
            panel.m_bOutputAmplifiers = c.outputAmplifiers;
            panel.SetBlockToolTips();
            // Without output amplifiers the speaker amplifier's tip drops its double-click line;
            // with the extension box the jacks are named Out 1 and RJ45 instead of J1.
            EXPECT_EQ(driver.ToolTipLines(d, kSpeakerAmplifier), c.speakerAmplifier);
            EXPECT_EQ(driver.ToolTipLines(d, kMicrophoneAmplifier[2]), c.input3Amplifier);
            EXPECT_EQ(driver.ToolTipLines(d, kMicrophoneMute), c.microphoneMute);
            // The amplifier items are greyed exactly when the output amplifiers cannot be set.
            EXPECT_EQ((driver.MenuState(d, ID_SPEAKER_AMPLIFIER) & MF_GRAYED) != 0, !c.outputAmplifiers);
            EXPECT_EQ((driver.MenuState(d, ID_AUDIO_OUT_AMPLIFIER) & MF_GRAYED) != 0, !c.outputAmplifiers);
        }
        // The flags from the last case are still in place; these tips do not depend on them.
        EXPECT_EQ(driver.ToolTipLines(d, kMicrophoneSelect[3]),
                  (std::vector<std::string>{"Select Microphone 4", "    Microphone 4 will be summed with other selected microphones"}));
        EXPECT_EQ(driver.ToolTipLines(d, kMicrophoneWeight[1]),
                  (std::vector<std::string>{"Microphone 2 Volume",
                                            "    Microphone 2 volume determines the weight that is given to this input in the mixed input."}));
        EXPECT_EQ(driver.ToolTipLines(d, kLineEchoCancellerBlock),
                  (std::vector<std::string>{"Line Echo Canceller", "    Double click to set parameters"}));
    });
}

}  // namespace
}  // namespace kv::test
