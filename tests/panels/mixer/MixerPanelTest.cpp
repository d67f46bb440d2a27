// The mixer panel's own controls against the simulated unit: the microphone inputs' weights and
// selects as weight requests on the program-wide link, auto mixing, the line echo canceller, the
// microphone noise reducer's mixer rule, and the USB rows that drive two channels each.
#include <gtest/gtest.h>

#include "app/SetupRecord.h"
#include "panels/mixer/MixerControls.h"
#include "panels/diagram/SetupSwitches.h"
#include "tests/panels/mixer/MixerPanelRig.h"

namespace kv::test {
namespace {

using namespace mixer;
namespace sw = setup_switch;
using ExchangeList = std::vector<Exchange>;
using Bytes = std::vector<std::uint8_t>;

constexpr std::array<std::uint8_t, 8> kUnmuted{12, 12, 12, 12, 12, 12, 12, 12};
constexpr std::array<std::uint8_t, 4> kAllSelected{24, 24, 24, 24};

// The weight requests among what the unit got, as bytes.
std::vector<Bytes> WeightRequests(const std::vector<Bytes>& sent) {
    std::vector<Bytes> requests;
    for (const Bytes& s : sent) {
        if (s.size() == 8 && s[1] == 0x00) requests.push_back(s);
    }
    return requests;
}

std::vector<std::uint16_t> WordsOf(const ExchangeList& sent) {
    std::vector<std::uint16_t> words;
    for (const Exchange& e : sent) {
        if (e.input == 0) words.push_back(e.word);
    }
    return words;
}

TEST_F(MixerPanelTest, WeightsAndSelectsGoToTheUnitAsWeightRequestsOnTheProgramWideLink) {
    PlugMixer(518, kUnmuted, kAllSelected);
    Run([&](CMixerDlg& panel, CDialog& d) {
        ASSERT_TRUE(driver.Enabled(d, kMicrophoneWeight[2]));
        rig->Sent();
        driver.DragSlider(d, kMicrophoneWeight[2], 10);
        EXPECT_EQ(WeightRequests(rig->Sent()).back(), (Bytes{0xF0, 0x00, 0x03, 0x00, 0x01, 0x0A, 0x82, 0x00}));
        // Deselecting input 3 sends its weight again, muted.
        ASSERT_TRUE(driver.Click(d, kMicrophoneSelect[2]));
        EXPECT_EQ(driver.Icon(d, kMicrophoneSelect[2]), panel.m_hMutedIcon);
        EXPECT_EQ(WeightRequests(rig->Sent()), (std::vector<Bytes>{{0xF0, 0x00, 0x03, 0x00, 0x81, 0x0A, 0x82, 0x00}}));
        EXPECT_EQ(UnitWeight(3), 0x80 | 10);
        driver.DragSlider(d, kMicrophoneWeight[2], 12);
        EXPECT_EQ(Exchanges().back(), WeightOf(3, true, 12));
        ASSERT_TRUE(driver.Click(d, kMicrophoneSelect[2]));
        EXPECT_EQ(Exchanges(), (ExchangeList{WeightOf(3, false, 12)}));

        // A selected input clicked: deselected at its own weight.
        ASSERT_TRUE(driver.Click(d, kMicrophoneSelect[1]));
        EXPECT_EQ(Exchanges(), (ExchangeList{WeightOf(2, true, 24)}));

        // The panel's own link plays no part: the weights go on without it.
        panel.m_Protocol.CloseDevice();
        driver.DragSlider(d, kMicrophoneWeight[0], 5);
        EXPECT_EQ(UnitWeight(1), 5);
    });
}

TEST_F(MixerPanelTest, AutoMixingHoldsEveryWeightAtFullWithItsOwnSelection) {
    // Inputs 1 and 4 selected, 2 and 3 not; auto mixing off.
    PlugMixer(518, kUnmuted, {10, 0x80 | 5, 0x80 | 7, 12});
    Run([&](CMixerDlg&, CDialog& d) {
        Exchanges();
        ASSERT_TRUE(driver.Click(d, kAutoMixCheck));
        EXPECT_EQ(Exchanges(), (ExchangeList{WordOf(0x8414), WeightOf(1, false, 24), WeightOf(2, false, 24),
                                          WeightOf(3, false, 24), WeightOf(4, false, 24), WeightOf(1, false, 24),
                                          WeightOf(2, true, 24), WeightOf(3, true, 24), WeightOf(4, false, 24)}));
        for (int n = 0; n < kInputs; ++n) {
            const int slider = kMicrophoneWeight[static_cast<std::size_t>(n)];
            EXPECT_EQ(driver.SliderPos(d, slider), 24) << n;
            EXPECT_FALSE(driver.Enabled(d, slider)) << n;
            EXPECT_EQ(driver.ToolTipLines(d, slider), std::vector<std::string>{"Volume is disabled when Auto Mix is selected"});
        }
        EXPECT_EQ(UnitWeight(2), 0x80 | 24);
        EXPECT_EQ(UnitWeight(4), 24);

        // Off again: the weights stay at full until a slider moves.
        ASSERT_TRUE(driver.Click(d, kAutoMixCheck));
        EXPECT_EQ(Exchanges(), (ExchangeList{WordOf(0x8614)}));
        for (int n = 1; n <= kInputs; ++n) {
            const int slider = kMicrophoneWeight[static_cast<std::size_t>(n - 1)];
            EXPECT_EQ(driver.SliderPos(d, slider), 24);
            EXPECT_TRUE(driver.Enabled(d, slider));
            EXPECT_EQ(driver.ToolTipLines(d, slider),
                      (std::vector<std::string>{"Microphone " + std::to_string(n) + " Volume",
                                                "    Determines the weight that is given to this input in the mixed input."}));
        }
    });
}

// A setup read with auto mixing on shows it: every weight at full with the input's selection,
// sent to the unit, and the sliders keep the tip that says they are held, also after the block
// tips are given.
TEST_F(MixerPanelTest, OpeningWithAutoMixingSendsTheFourWeightsAndKeepsTheirTips) {
    PlugMixer(518, kUnmuted, {10, 0x80 | 5, 0x80 | 7, 12}, {20});
    Run([&](CMixerDlg& panel, CDialog& d) {
        ExchangeList opening;
        for (const Exchange& e : Exchanges()) {
            if (e.input != 0) opening.push_back(e);
        }
        EXPECT_EQ(opening, (ExchangeList{WeightOf(1, false, 24), WeightOf(2, true, 24), WeightOf(3, true, 24),
                                      WeightOf(4, false, 24)}));
        EXPECT_EQ(driver.Checked(d, kAutoMixCheck), 1);
        panel.SetBlockToolTips();
        EXPECT_EQ(driver.ToolTipLines(d, kMicrophoneWeight[0]),
                  std::vector<std::string>{"Volume is disabled when Auto Mix is selected"});
        EXPECT_FALSE(driver.Enabled(d, kMicrophoneWeight[3]));
    });
}

TEST_F(MixerPanelTest, TheLineEchoCancellerSwitchesItsSectionsAsItsFlagsSay) {
    struct Row {
        bool tail, residual;
        std::vector<std::uint16_t> on;
    };
    const Row rows[] = {
        {false, false, {0x840B}},
        {true, false, {0x840B, 0x840C}},
        {false, true, {0x840B, 0x840D}},
        {true, true, {0x840B, 0x840C, 0x840D}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.tail << row.residual);
        std::vector<int> blocks;
        if (row.tail) blocks.push_back(12);
        if (row.residual) blocks.push_back(13);
        PlugMixer(518, kUnmuted, kAllSelected);
        for (int block : blocks) rig->device->SetSwitch(block, true);
        Run([&](CMixerDlg&, CDialog& d) {
            EXPECT_EQ(driver.Checked(d, kLineEchoCancellerCheck), 0);
            Exchanges();
            ASSERT_TRUE(driver.Click(d, kLineEchoCancellerCheck));
            EXPECT_EQ(WordsOf(Exchanges()), row.on);
            EXPECT_TRUE(rig->device->SwitchOn(11));
            ASSERT_TRUE(driver.Click(d, kLineEchoCancellerCheck));
            EXPECT_EQ(WordsOf(Exchanges()), (std::vector<std::uint16_t>{0x860B, 0x860D, 0x860C}));
        });
    }
}

// The microphone noise reducer: no de-reverberation word, whatever its flag; only an AGC-type
// stage, which cannot work without the noise reducer, goes off and greys with it.
TEST_F(MixerPanelTest, TheMicrophoneNoiseReducerLeansOnlyAnAgcTypeStageOnIt) {
    struct Case {
        const char* what;
        bool agcFlag;
        bool newState;
        std::vector<std::uint16_t> words;
        bool agcBoxAfter;
        bool agcEnabledAfter;
    };
    const Case cases[] = {
        {"AGC type, off", true, false, {0x8610, 0x8415}, false, false},
        {"AGC type, on", true, true, {0x8410}, true, true},
        {"DRC type, off", false, false, {0x8610}, true, true},
        {"DRC type, on", false, true, {0x8410}, true, true},
    };
    PlugMixer(518, kUnmuted, kAllSelected);
    Run([&](CMixerDlg& panel, CDialog& d) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            panel.m_bSwitch = {};
            panel.m_bSwitch[sw::kDereverb] = true;
            panel.m_bSwitch[c.agcFlag ? sw::kAgc : sw::kDrc] = true;
            panel.CheckDlgButton(kAgcCheck, BST_CHECKED);
            panel.GetDlgItem(kAgcCheck)->EnableWindow(TRUE);
            panel.CheckDlgButton(kMicrophoneNrCheck, c.newState ? BST_UNCHECKED : BST_CHECKED);
            Exchanges();
            ASSERT_TRUE(driver.Click(d, kMicrophoneNrCheck));
            EXPECT_EQ(WordsOf(Exchanges()), c.words);
            EXPECT_EQ(driver.Checked(d, kAgcCheck), c.agcBoxAfter ? 1 : 0);
            EXPECT_EQ(driver.Enabled(d, kAgcCheck), c.agcEnabledAfter);
            EXPECT_EQ(driver.Enabled(d, kMicrophoneNrBlock), c.newState);
        }
    });
}

// The mixer has no channel selection: the two USB rows always drive both their channels, and
// carry the PC's playback and record lines.
TEST_F(MixerPanelTest, TheUsbRowsDriveBothTheirChannelsAndThePcLines) {
    PlugMixer(518, kUnmuted, kAllSelected);
    ASSERT_EQ(TheSetup().NumChannels, 4);
    Run([&](CMixerDlg&, CDialog& d) {
        SentWords();
        driver.DragSlider(d, kUsbToSpeakerVolume, 12);
        const std::vector<std::uint16_t> words = SentWords();
        ASSERT_GE(words.size(), 2u);
        EXPECT_EQ((std::vector<std::uint16_t>(words.end() - 2, words.end())), (std::vector<std::uint16_t>{0x510C, 0x500C}));
        EXPECT_EQ(PcPlaybackVolume(), 32767u);
        ASSERT_TRUE(driver.Click(d, kUsbToSpeakerMute));
        EXPECT_EQ(SentWords(), (std::vector<std::uint16_t>{0x518C, 0x508C}));
        EXPECT_TRUE(PcPlaybackMuted());
        driver.DragSlider(d, kMicrophoneToUsbVolume, 0);
        const std::vector<std::uint16_t> record = SentWords();
        EXPECT_EQ((std::vector<std::uint16_t>(record.end() - 2, record.end())), (std::vector<std::uint16_t>{0x5318, 0x5718}));
        EXPECT_EQ(PcRecordVolume(), 65535u);
        // The speaker's word goes to channel 2 when it moves to the far end and back.
        ASSERT_TRUE(driver.Click(d, kDirectlyToFarEnd));
        EXPECT_EQ(SentWords().back(), 0x528C);
        ASSERT_TRUE(driver.Click(d, kThroughUnit));
        EXPECT_EQ(SentWords(), (std::vector<std::uint16_t>{0x520C}));
    });
}

}  // namespace
}  // namespace kv::test
