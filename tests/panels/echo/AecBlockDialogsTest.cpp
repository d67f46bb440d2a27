// The echo-canceller panel opens its block dialogs: each double-click and Setting item opens the
// right dialog with the panel's link, flags and record values, and takes the dialog's values back
// into the panel and the record, leaving the unit as the dialog left it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/SetupRecord.h"
#include "panels/echo/AecControls.h"
#include "panels/dialogs/CAEC_Prop.h"
#include "panels/dialogs/CAGCType.h"
#include "panels/dialogs/CColorFiltersDlg.h"
#include "panels/dialogs/CMicAmp.h"
#include "panels/dialogs/CNRProp.h"
#include "app/ColorFilterPresets.h"
#include "panels/diagram/SetupSwitches.h"
#include "tests/panels/echo/AecPanelRig.h"
#include "tests/panels/dialogs/BlockDialogOpening.h"

namespace kv::test {
namespace {

using Words = std::vector<std::uint16_t>;
namespace sw = setup_switch;

class AecBlockDialogsTest : public AecPanelTest {
protected:
    bool Open(CDialog& panel, const Opening& how) { return test::Open(driver, panel, how); }
    template <class T>
    void OpenDialog(CDialog& panel, const Opening& how, const std::function<void(T&, CDialog&)>& script) {
        test::OpenDialog<T>(driver, panel, how, script);
    }
    // Index of a control among its siblings, bottom first.
    std::ptrdiff_t Depth(CDialog& panel, int id) {
        const std::vector<int> order = driver.StackingOrder(panel);
        return std::find(order.begin(), order.end(), id) - order.begin();
    }
};

TEST_F(AecBlockDialogsTest, AmplifiersOpenTheirIndexAndTheirBytesGoBackIntoTheRecord) {
    struct Row {
        Opening how;
        int channel;      // "Channel 1" or "Channel 2" shown
        bool outputs;     // the board's output amplifiers have a settable gain
        int index;        // the amplifier opened; -1: nothing opens
    };
    const std::vector<Row> rows = {
        {DoubleClick{aec::kAudioInAmplifier}, 1, false, 1},
        {Item{aec::ID_AUDIO_IN_AMPLIFIER}, 2, false, 5},
        {Item{aec::ID_MICROPHONE_AMPLIFIER}, 1, false, 3},
        {DoubleClick{aec::kMicrophoneAmplifier}, 2, false, 7},
        {DoubleClick{aec::kSpeakerAmplifier}, 1, true, 12},
        {Item{aec::ID_SPEAKER_AMPLIFIER}, 1, true, 12},
        {Item{aec::ID_AUDIO_OUT_AMPLIFIER}, 1, true, 13},
        {DoubleClick{aec::kAudioOutAmplifier}, 1, true, 13},
        // Fixed-gain outputs, or the second channel: the pictures and items open nothing.
        {DoubleClick{aec::kSpeakerAmplifier}, 1, false, -1},
        {DoubleClick{aec::kAudioOutAmplifier}, 1, false, -1},
        {DoubleClick{aec::kSpeakerAmplifier}, 2, true, -1},
        {Item{aec::ID_SPEAKER_AMPLIFIER}, 2, true, -1},
        {Item{aec::ID_AUDIO_OUT_AMPLIFIER}, 2, true, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Name(row.how) + " channel " + std::to_string(row.channel));
        PlugWith(516, 2);
        rig->device->SetBoard(0, row.outputs ? 1 : 0);
        rig->device->micAmpBits = 0x00;
        rig->device->outAmpBits = 0x00;
        Run([&](CAECDlg& panel, CDialog& d) {
            ASSERT_EQ(panel.m_bOutputAmplifiers, row.outputs);
            if (row.channel == 2) {
                ASSERT_TRUE(driver.SelectComboItem(d, aec::kChannelCombo, 1));
            }
            SentWords();
            if (row.index < 0) {
                // Nothing opens (the driver fails an unexpected dialog), nothing is sent, and an
                // item that does nothing on the second channel stays enabled for the first.
                EXPECT_TRUE(Open(d, row.how));
                EXPECT_EQ(SentWords(), Words{});
                if (const auto* item = std::get_if<Item>(&row.how)) {
                    EXPECT_EQ(driver.MenuState(d, item->command) & MF_GRAYED, 0u);
                }
                return;
            }
            OpenDialog<CMicAmp>(d, row.how, [&](CMicAmp& amp, CDialog& a) {
                EXPECT_EQ(amp.m_nIndex, row.index);
                EXPECT_EQ(amp.m_pLink, &panel.m_Protocol);
                driver.Click(a, 1082);  // microphone level
                driver.Click(a, 1);
            });
            // Whatever the level bit of that amplifier is, the record now holds the unit's bytes.
            EXPECT_EQ(TheSetup().MicAmpBits, rig->device->micAmpBits);
            EXPECT_EQ(TheSetup().OutAmpBits, rig->device->outAmpBits);
            EXPECT_NE(TheSetup().MicAmpBits | TheSetup().OutAmpBits, 0);
        });
    }
}

TEST_F(AecBlockDialogsTest, OffLineTheAmplifierGetsTheRecordsBytesAndHandsTheClickBack) {
    Unplugged(514);
    TheSetup().MicAmpBits = 0x70;
    TheSetup().OutAmpBits = 0x02;
    Run([&](CAECDlg&, CDialog& d) {
        OpenDialog<CMicAmp>(d, Item{aec::ID_MICROPHONE_AMPLIFIER}, [&](CMicAmp& amp, CDialog& a) {
            EXPECT_EQ(amp.m_nInputBits, 0x70);
            EXPECT_EQ(amp.m_nOutputBits, 0x02);
            driver.Click(a, 1081);  // line level: the level bit and phantom supply go
            driver.CloseBox(a);
        });
    });
    EXPECT_EQ(TheSetup().MicAmpBits, 0x40);
    EXPECT_EQ(TheSetup().OutAmpBits, 0x02);
}

TEST_F(AecBlockDialogsTest, NoiseReducersOpenFarEndOrMicrophoneAndTheirLevelGoesBack) {
    struct Row {
        Opening how;
        bool farEnd;
        std::uint16_t SetupRecord::*level;
        std::uint8_t parameter;  // page 2
    };
    const std::vector<Row> rows = {
        {DoubleClick{aec::kSpeakerNrBlock}, true, &SetupRecord::SpkNRLevel, 1},
        {Item{aec::ID_SPEAKER_NR_PROPERTIES}, true, &SetupRecord::SpkNRLevel, 1},
        {DoubleClick{aec::kMicrophoneNrBlock}, false, &SetupRecord::MicNRLevel, 6},
        {Item{aec::ID_MICROPHONE_NR_PROPERTIES}, false, &SetupRecord::MicNRLevel, 6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Name(row.how));
        Plug(514);
        rig->device->SetParameterValues(2, row.parameter, {13106});  // Low
        Run([&](CAECDlg& panel, CDialog& d) {
            ASSERT_EQ(TheSetup().*row.level, 13106);
            OpenDialog<CNRProp>(d, row.how, [&](CNRProp& nr, CDialog& n) {
                EXPECT_EQ(nr.m_bFarEnd, row.farEnd);
                EXPECT_FALSE(nr.m_bDeReverberationAvailable);
                EXPECT_FALSE(driver.Visible(n, 1162));
                EXPECT_EQ(nr.m_nLevel, 13106);
                EXPECT_EQ(nr.m_pLink, &panel.m_Protocol);
                EXPECT_EQ(driver.Checked(n, 1123), BST_CHECKED);
                driver.Click(n, 1125);  // High
                driver.Click(n, 1);
            });
        });
        EXPECT_EQ(TheSetup().*row.level, 3276);
        EXPECT_EQ(rig->device->ParameterValues(2, row.parameter).at(0), 3276);
        // The microphone reducer of an echo canceller also has its copy on page 3.
        if (!row.farEnd) {
            EXPECT_EQ(rig->device->ParameterValues(3, 17).at(0), 3276);
        }
    }
}

TEST_F(AecBlockDialogsTest, OnAnOlderUnitTheMicrophoneLevelsRegisterBitsSurviveSave) {
    // Below protocol level 13 the microphone reducer's level is bits 0x20/0x40 of the output
    // register, which Save writes whole from the record; the far end's level cannot be set there
    // and leaves the register as it was.
    struct Row {
        Opening how;
        std::uint8_t saved;  // the output register after Save
    };
    const std::vector<Row> rows = {
        {Item{aec::ID_MICROPHONE_NR_PROPERTIES}, 0x48},
        {DoubleClick{aec::kSpeakerNrBlock}, 0x08},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Name(row.how));
        rig.reset();
        FirmwareProfile profile = SimulatedSetupDevice::DefaultProfile();
        profile.protocolLevel = 12;
        rig.emplace(profile);
        TheSetup().AlgorithmID = 514;
        TheSetup().NumChannels = 1;
        rig->device->outAmpBits = 0x08;  // the speaker amplifier at microphone level
        Run([&](CAECDlg&, CDialog& d) {
            ASSERT_EQ(TheSetup().OutAmpBits, 0x08);
            const bool farEnd = std::holds_alternative<DoubleClick>(row.how);
            if (farEnd) prompts_.QueueButton(IDOK);  // not supported in this version
            OpenDialog<CNRProp>(d, row.how, [&](CNRProp&, CDialog& n) {
                driver.Click(n, 1125);  // High
                driver.Click(n, 1);
            });
            EXPECT_EQ(TheSetup().OutAmpBits, row.saved);
            prompts_.QueueButton(IDOK);
            ASSERT_TRUE(driver.Click(d, kSaveButton));
            EXPECT_EQ(rig->device->outAmpBits, row.saved);
            EXPECT_EQ(TheSetup().OutAmpBits, row.saved);
        });
    }
}

TEST_F(AecBlockDialogsTest, AgcTypeTakesBothFlagsBackAndAChosenTypeChecksTheStagesBox) {
    // The block's name takes double-clicks only while the stage is on; the item always opens.
    struct Row {
        Opening how;
        bool stageOn;
    };
    const std::vector<Row> rows = {{DoubleClick{aec::kAgcBlock}, true},
                                   {Item{aec::ID_MICROPHONE_AGC_PROPERTIES}, true},
                                   {Item{aec::ID_MICROPHONE_AGC_PROPERTIES}, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(Name(row.how) + (row.stageOn ? " stage on" : " stage off"));
        Plug(514);
        Run([&](CAECDlg& panel, CDialog& d) {
            if ((driver.Checked(d, aec::kAgcCheck) == BST_CHECKED) != row.stageOn) {
                ASSERT_TRUE(driver.Click(d, aec::kAgcCheck));
            }
            // No type chosen yet.
            panel.m_bSwitch[sw::kDrc] = false;
            panel.m_bSwitch[sw::kAgc] = false;
            SentWords();
            OpenDialog<CAGCType>(d, row.how, [&](CAGCType& agc, CDialog& a) {
                EXPECT_FALSE(agc.m_bDrc);
                EXPECT_FALSE(agc.m_bAgc);
                EXPECT_EQ(agc.m_pLink, &panel.m_Protocol);
                driver.Click(a, 1077);  // Automatic Gain Control
                driver.Click(a, 1);
            });
            // The type's words only: checking the box sends nothing of its own.
            EXPECT_EQ(SentWords(), (Words{0x8615, 0x840E}));
            EXPECT_TRUE(panel.m_bSwitch[sw::kAgc]);
            EXPECT_FALSE(panel.m_bSwitch[sw::kDrc]);
            EXPECT_EQ(driver.Checked(d, aec::kAgcCheck), BST_CHECKED);
            EXPECT_TRUE(driver.Enabled(d, aec::kAgcBlock));
            EXPECT_TRUE(rig->device->SwitchOn(14));
            EXPECT_FALSE(rig->device->SwitchOn(21));
            panel.StoreControlsToSetup();
        });
        EXPECT_EQ(TheSetup().Switches[14], 1);
        EXPECT_EQ(TheSetup().Switches[21], 0);
        EXPECT_EQ(TheSetup().Switches[28], 1);
    }
}

TEST_F(AecBlockDialogsTest, AgcTypeClosedWithoutAChoiceLeavesTheBoxAlone) {
    Plug(514);
    Run([&](CAECDlg& panel, CDialog& d) {
        if (driver.Checked(d, aec::kAgcCheck) == BST_CHECKED) {
            ASSERT_TRUE(driver.Click(d, aec::kAgcCheck));
        }
        panel.m_bSwitch[sw::kDrc] = false;
        panel.m_bSwitch[sw::kAgc] = false;
        SentWords();
        OpenDialog<CAGCType>(d, Item{aec::ID_MICROPHONE_AGC_PROPERTIES}, [&](CAGCType&, CDialog& a) { driver.CloseBox(a); });
        EXPECT_EQ(SentWords(), Words{});
        EXPECT_EQ(driver.Checked(d, aec::kAgcCheck), BST_UNCHECKED);
    });
}

TEST_F(AecBlockDialogsTest, ColorFiltersWorkOnTheRecordsFilterOfTheirPath) {
    struct Row {
        Opening how;
        bool microphone;
        int label, box;
        std::uint8_t parameter;  // page 1
        bool ok;                 // OK after choosing "Pop", else Cancel
    };
    const std::vector<Row> rows = {
        {DoubleClick{aec::kMicrophoneColorFilterBlock}, true, aec::kMicrophoneColorFilterBlock,
         aec::kMicrophoneColorFilterCheck, 3, true},
        {Item{aec::ID_MICROPHONE_COLOR_FILTER_PROPERTIES}, true, aec::kMicrophoneColorFilterBlock,
         aec::kMicrophoneColorFilterCheck, 3, false},
        {DoubleClick{aec::kSpeakerColorFilterBlock}, false, aec::kSpeakerColorFilterBlock, aec::kSpeakerColorFilterCheck, 0,
         false},
        {Item{aec::ID_SPEAKER_COLOR_FILTER_PROPERTIES}, false, aec::kSpeakerColorFilterBlock,
         aec::kSpeakerColorFilterCheck, 0, true},
    };
    const auto& presets = ColorFilterSet(1);
    constexpr int kPop = 3;
    for (const Row& row : rows) {
        SCOPED_TRACE(Name(row.how));
        Plug(514);
        // A filter of its own (no preset) on the unit; the panel reads it into the record.
        const std::vector<std::uint16_t> own = {16000, 8000, 4000};
        rig->device->SetParameterValues(1, row.parameter, own);
        Run([&](CAECDlg& panel, CDialog& d) {
            SetupRecord& r = TheSetup();
            ASSERT_EQ(r.Bandwidth, 1);
            std::int16_t* taps = row.microphone ? r.MicColorFilter.data() : r.SpkColorFilter.data();
            const std::int16_t& length = row.microphone ? r.MicColorFilterLen : r.SpkColorFilterLen;
            ASSERT_EQ(length, 3);
            OpenDialog<CColorFiltersDlg>(d, row.how, [&](CColorFiltersDlg& cf, CDialog& c) {
                EXPECT_EQ(cf.m_bMicrophone, row.microphone);
                EXPECT_EQ(cf.m_pCoefficients, taps);
                EXPECT_EQ(cf.m_nLength, 3);
                EXPECT_EQ(cf.m_pLink, &panel.m_Protocol);
                // The block's name is greyed while its dialog is open.
                EXPECT_FALSE(driver.Enabled(d, row.label));
                driver.Click(c, CColorFiltersDlg::kPresetIds[kPop]);
                driver.Click(c, row.ok ? 1 : 2);
            });
            EXPECT_TRUE(driver.Enabled(d, row.label));
            EXPECT_GT(Depth(d, row.box), Depth(d, row.label));
            const auto& pop = presets[kPop];
            if (row.ok) {
                EXPECT_EQ(length, 65);
                EXPECT_TRUE(std::equal(pop.begin(), pop.end(), taps));
                EXPECT_EQ(rig->device->ParameterValues(1, row.parameter).size(), 65u);
            } else {
                EXPECT_EQ(length, 3);
                EXPECT_EQ(taps[0], 16000);
                EXPECT_EQ(rig->device->ParameterValues(1, row.parameter), own);
            }
        });
    }
}

TEST_F(AecBlockDialogsTest, EchoCancellerPropertiesTakeTheSixFlagsBack) {
    for (const Opening& how :
         {Opening{DoubleClick{aec::kEchoCancellerBlock}}, Opening{Item{aec::ID_ECHO_CANCELER_PROPERTIES}}}) {
        SCOPED_TRACE(Name(how));
        Plug(514);
        // 32 bands of 216 taps, split 100 / 30 / 16; non-linear processing on, soft.
        rig->device->SetParameterValues(3, 0, {32});
        rig->device->SetParameterValues(3, 1, {6912});
        rig->device->SetParameterValues(3, 2, std::vector<std::uint16_t>(32, 100));
        rig->device->SetParameterValues(3, 4, std::vector<std::uint16_t>(32, 30));
        rig->device->SetParameterValues(3, 6, std::vector<std::uint16_t>(32, 16));
        rig->device->SetSwitch(8, false);
        Run([&](CAECDlg& panel, CDialog& d) {
            const std::array<bool, 3> sections = {panel.m_bSwitch[3], panel.m_bSwitch[4], panel.m_bSwitch[5]};
            ASSERT_EQ(sections, (std::array<bool, 3>{true, true, true}));
            ASSERT_TRUE(panel.m_bSwitch[sw::kNonLinear]);
            ASSERT_FALSE(panel.m_bSwitch[sw::kAggressive]);
            // Switch 6 is whatever the panel holds; the dialog gives back what the unit says.
            panel.m_bSwitch[sw::kNonLinearState] = false;
            prompts_.QueueButton(IDOK);  // "Successfull."
            OpenDialog<CAEC_Prop>(d, how, [&](CAEC_Prop& aec, CDialog& a) {
                EXPECT_FALSE(aec.m_bTwoSections);
                EXPECT_EQ(aec.m_bSectionOn, sections);
                EXPECT_EQ(aec.m_pW1Table, TheSetup().AECW1.data());
                EXPECT_EQ(aec.m_pW3Table, TheSetup().AECW3.data());
                EXPECT_EQ(aec.m_pLink, &panel.m_Protocol);
                EXPECT_FALSE(driver.Enabled(d, aec::kEchoCancellerBlock));
                // 181 leaves no room for section 2; then aggressive non-linear processing.
                driver.DragSlider(a, 1055, 181);
                driver.Click(a, 2);
                driver.Click(a, 1101);
                driver.Click(a, 1);
            });
            EXPECT_EQ(prompts_.Shown().back().text, "Successfull.");
            const std::array<bool, 3> now = {panel.m_bSwitch[3], panel.m_bSwitch[4], panel.m_bSwitch[5]};
            EXPECT_EQ(now, (std::array<bool, 3>{true, false, true}));
            EXPECT_TRUE(panel.m_bSwitch[sw::kNonLinear]);
            EXPECT_TRUE(panel.m_bSwitch[sw::kNonLinearState]);
            EXPECT_TRUE(panel.m_bSwitch[sw::kAggressive]);
            EXPECT_TRUE(driver.Enabled(d, aec::kEchoCancellerBlock));
            EXPECT_GT(Depth(d, aec::kEchoCancellerCheck), Depth(d, aec::kEchoCancellerBlock));
            EXPECT_TRUE(rig->device->SwitchOn(3));
            EXPECT_FALSE(rig->device->SwitchOn(4));
            EXPECT_TRUE(rig->device->SwitchOn(8));
            EXPECT_EQ(rig->device->ParameterValues(3, 4).at(0), 0);
            panel.StoreControlsToSetup();
        });
        EXPECT_EQ(TheSetup().Switches[4], 0);
        EXPECT_EQ(TheSetup().Switches[8], 1);
        EXPECT_EQ(TheSetup().AECW1[31], 180);
    }
}

TEST_F(AecBlockDialogsTest, EchoCancellerPropertiesOffLineRefreshTheStatusAfterwards) {
    // Opened off line; the unit comes back while the dialog is open, and the refresh afterwards
    // finds it.
    Unplugged(514);
    Run([&](CAECDlg& panel, CDialog& d) {
        ASSERT_FALSE(panel.m_Protocol.IsConnected());
        EXPECT_EQ(driver.ToolTipLines(d, 1148).at(0), "Off Line");
        OpenDialog<CAEC_Prop>(d, Item{aec::ID_ECHO_CANCELER_PROPERTIES}, [&](CAEC_Prop&, CDialog& a) {
            rig->device->Replug();
            driver.Click(a, 4);
        });
        EXPECT_TRUE(panel.m_Protocol.IsConnected());
        EXPECT_EQ(driver.ToolTipLines(d, 1148).at(0), "On Line");
    });
}

}  // namespace
}  // namespace kv::test
