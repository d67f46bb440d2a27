// The Setting menus of the five panels offer only what the diagram draws: for each algorithm and
// each layout the user clicks, the items whose block or channel is not drawn are greyed (or gone),
// and neither the item nor a double-click on the hidden block reaches the unit.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "app/CKV210ControlDlg.h"
#include "panels/echo/AecControls.h"
#include "panels/echo/CAECDlg.h"
#include "panels/mixer/CMixerDlg.h"
#include "panels/nr/CNRDlg.h"
#include "panels/soundcard/CSoundCardDlg.h"
#include "panels/echo/CStereoAECDlg.h"
#include "panels/mixer/MixerControls.h"
#include "panels/nr/NrControls.h"
#include "panels/soundcard/SoundCardControls.h"
#include "panels/echo/StereoControls.h"
#include "tests/panels/echo/AecPanelRig.h"
#include "tests/panels/mixer/MixerPanelRig.h"
#include "tests/panels/nr/NrPanelRig.h"
#include "tests/panels/soundcard/SoundCardPanelRig.h"
#include "tests/panels/echo/StereoPanelRig.h"

namespace kv::test {
namespace {

namespace sc = soundcard;

using Items = std::set<UINT>;

// A Setting item and the control whose double-click runs the same command.
struct SettingItem {
    // The menu command looked up with MenuState and tried with MenuCommand.
    UINT command;
    // The control that gets the double-click standing in for the same command.
    int block;
};

// What a user does to the layout (real clicks on the layout switches), and the Setting items
// that are then not offered.
struct Step {
    // Added to the failure trace together with the algorithm.
    const char* name;
    // Control ids clicked in order before the menu is checked.
    std::vector<int> clicks;
    // The exact set of commands expected to be greyed or missing; every other item of the table
    // must be enabled and present.
    Items notOffered;
};

// One panel opening: the algorithm run by the unit and the record, and steps walked in order on
// that single open panel.
struct Case {
    std::uint16_t algorithm;
    std::vector<Step> steps;
};

// The panel's Setting items against the ones the step says are not offered; those can be run
// neither from the menu nor by a double-click on their block: no dialog opens, nothing is sent.
void ExpectOffered(kv::testing::DialogDriver& driver, SetupDeviceRig& unit, CDialog& d,
                   std::span<const SettingItem> items, const Items& notOffered) {
    // An item counts as not offered when the menu lacks it (MENU_NOT_FOUND) or carries MF_GRAYED;
    // other state bits are ignored.
    Items greyedOrGone;
    for (const SettingItem& item : items) {
        const UINT state = driver.MenuState(d, item.command);
        if (state == MENU_NOT_FOUND || (state & MF_GRAYED) != 0) greyedOrGone.insert(item.command);
    }
    // The sets compare exactly, so an unlisted item that is greyed fails just as a listed item
    // that is left enabled does.
    EXPECT_EQ(greyedOrGone, notOffered);
    // The result is discarded, so that the check after the loop judges only what the attempts
    // below send.
    unit.Sent();
    // The number of dialogs started so far; it must not grow, so no attempt below may open a
    // dialog.
    const std::size_t started = driver.Started().size();
    for (const SettingItem& item : items) {
        // Only the items the step marks as not offered are tried; offered items are left alone.
        if (notOffered.count(item.command) == 0) continue;
        // MenuCommand must report failure for a greyed or missing item. The double-click on its
        // block is tried anyway, and is judged only by the two checks after the loop.
        EXPECT_FALSE(driver.MenuCommand(d, item.command)) << item.command;
        driver.DoubleClick(d, item.block);
    }
    // Both checks cover all the attempts together, so one stray dialog or word fails the step
    // without naming the item that caused it.
    EXPECT_EQ(driver.Started().size(), started);
    EXPECT_TRUE(unit.Sent().empty());
}

// The case's steps on its open panel: each step's clicks, then the items it leaves offered.
void WalkSteps(kv::testing::DialogDriver& driver, SetupDeviceRig& unit, CDialog& d, const Case& c,
               std::span<const SettingItem> items) {
    // The steps add up: the panel is not reopened between them, so each step's clicks act on the
    // layout the earlier steps left.
    for (const Step& s : c.steps) {
        // Adds text such as "514 directly to far-end" to every failure inside this step.
        SCOPED_TRACE(std::to_string(c.algorithm) + " " + s.name);
        // A click the driver refuses returns from WalkSteps and skips the remaining steps of the
        // case.
        for (int click : s.clicks) ASSERT_TRUE(driver.Click(d, click));
        ExpectOffered(driver, unit, d, items, s.notOffered);
    }
}

// Every path muted: the panels open with their USB and 3-way paths hidden.
constexpr std::array<std::uint8_t, 8> kAllMuted{0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80};

// Echo canceller -----------------------------------------------------------------------------

constexpr SettingItem kAecItems[] = {
    {aec::ID_AUDIO_IN_AMPLIFIER, aec::kAudioInAmplifier},
    {aec::ID_MICROPHONE_AMPLIFIER, aec::kMicrophoneAmplifier},
    {aec::ID_SPEAKER_AMPLIFIER, aec::kSpeakerAmplifier},
    {aec::ID_AUDIO_OUT_AMPLIFIER, aec::kAudioOutAmplifier},
    {aec::ID_ECHO_CANCELER_PROPERTIES, aec::kEchoCancellerBlock},
    {aec::ID_MICROPHONE_NR_PROPERTIES, aec::kMicrophoneNrBlock},
    {aec::ID_MICROPHONE_AGC_PROPERTIES, aec::kAgcBlock},
    {aec::ID_MICROPHONE_COLOR_FILTER_PROPERTIES, aec::kMicrophoneColorFilterBlock},
    {aec::ID_SPEAKER_NR_PROPERTIES, aec::kSpeakerNrBlock},
    {aec::ID_SPEAKER_COLOR_FILTER_PROPERTIES, aec::kSpeakerColorFilterBlock},
};

// The local speaker's path: its amplifier, noise reducer and colour filter.
const Items kAecLocalSpeaker = {aec::ID_SPEAKER_AMPLIFIER, aec::ID_SPEAKER_NR_PROPERTIES,
                                aec::ID_SPEAKER_COLOR_FILTER_PROPERTIES};

// Each case plugs a fresh unit with every path muted and settable output amplifiers, then walks
// its steps. In these cases only the direct speaker connection removes items, namely the local
// speaker's three.
TEST_F(AecPanelTest, SettingItemsFollowTheSpeakersConnection) {
    const std::vector<Case> cases = {
        {514,
         {{"as opened", {}, {}},
          {"USB audio", {aec::kUseUsbAudio}, {}},
          {"3-way", {aec::kUseThreeWay}, {}},
          {"directly to far-end", {aec::kDirectlyToFarEnd}, kAecLocalSpeaker},
          {"through the unit", {aec::kThroughUnit}, {}}}},
        {515, {{"directly to far-end", {aec::kDirectlyToFarEnd}, kAecLocalSpeaker}}},
        {516,
         {{"channel 2", {}, {}},
          {"directly to far-end", {aec::kDirectlyToFarEnd}, kAecLocalSpeaker},
          {"through the unit", {aec::kThroughUnit}, {}}}},
        {524, {{"USB audio, directly to far-end", {aec::kUseUsbAudio, aec::kDirectlyToFarEnd}, kAecLocalSpeaker}}},
    };
    for (const Case& c : cases) {
        // Algorithms 516 and 524 get two channels; the others get one.
        PlugWith(c.algorithm, c.algorithm == 516 || c.algorithm == 524 ? 2 : 1, kAllMuted);
        rig->device->SetBoard(0, 1);  // settable output amplifiers
        Run([&](CAECDlg&, CDialog& d) {
            // For 516 the channel combo's second entry is chosen before the steps, and that is the
            // state the step named "channel 2" checks.
            if (c.algorithm == 516) {
                ASSERT_TRUE(driver.SelectComboItem(d, aec::kChannelCombo, 1));
            }
            WalkSteps(driver, *rig, d, c, kAecItems);
        });
    }
}

// With board value 0, the speaker and Audio Out amplifiers stay greyed whatever the connection;
// the direct connection adds the local speaker items to them.
TEST_F(AecPanelTest, FixedOutputAmplifiersStayGreyedWhateverTheSpeakersConnection) {
    PlugWith(514, 1, kAllMuted);
    rig->device->SetBoard(0, 0);
    Run([&](CAECDlg&, CDialog& d) {
        const Items fixed = {aec::ID_SPEAKER_AMPLIFIER, aec::ID_AUDIO_OUT_AMPLIFIER};
        // The direct set is the local speaker's three items plus Audio Out. The speaker amplifier
        // is already among the three, so the set holds four items.
        Items direct = kAecLocalSpeaker;
        direct.insert(aec::ID_AUDIO_OUT_AMPLIFIER);
        ExpectOffered(driver, *rig, d, kAecItems, fixed);
        // Switching to direct must add the speaker's noise reducer and colour filter; switching
        // back through the unit must restore exactly the fixed pair.
        ASSERT_TRUE(driver.Click(d, aec::kDirectlyToFarEnd));
        ExpectOffered(driver, *rig, d, kAecItems, direct);
        ASSERT_TRUE(driver.Click(d, aec::kThroughUnit));
        ExpectOffered(driver, *rig, d, kAecItems, fixed);
        // A device change reads the setup again and lays the diagram out before it learns the
        // board again: the items still follow the board.
        d.PostMessage(WM_DEVICE_EVENT, 0, DEVICE_EVENT_DEVICE_CHANGED);
        // The posted event is only queued until ProcessEvents delivers it, and the check must
        // follow its handling.
        driver.ProcessEvents();
        ExpectOffered(driver, *rig, d, kAecItems, fixed);
    });
}

// Stereo echo canceller ----------------------------------------------------------------------

constexpr SettingItem kStereoItems[] = {
    {stereo::ID_AUDIO_IN_1_AMPLIFIER, stereo::kAudioInLeftAmplifier},
    {stereo::ID_AUDIO_IN_2_AMPLIFIER, stereo::kAudioInRightAmplifier},
    {stereo::ID_MICROPHONE_AMPLIFIER, aec::kMicrophoneAmplifier},
    {stereo::ID_AUDIO_OUT_AMPLIFIER, aec::kAudioOutAmplifier},
    {stereo::ID_ECHO_CANCELER_PROPERTIES, aec::kEchoCancellerBlock},
    {stereo::ID_MICROPHONE_NR_PROPERTIES, aec::kMicrophoneNrBlock},
    {aec::ID_MICROPHONE_AGC_PROPERTIES, aec::kAgcBlock},
    {aec::ID_MICROPHONE_COLOR_FILTER_PROPERTIES, aec::kMicrophoneColorFilterBlock},
    {aec::ID_SPEAKER_NR_PROPERTIES, aec::kSpeakerNrBlock},
    {aec::ID_SPEAKER_COLOR_FILTER_PROPERTIES, aec::kSpeakerColorFilterBlock},
};

// Both algorithms always grey the two Audio In items. 517 also greys the speaker blocks, but only
// on the direct connection. 531 lacks the speaker blocks from the start, and USB audio does not
// bring them back.
TEST_F(StereoPanelTest, SettingItemsFollowTheSpeakersConnectionAndTheCar) {
    // The Audio In amplifiers have no dialog: always greyed.
    const Items audioIn = {stereo::ID_AUDIO_IN_1_AMPLIFIER, stereo::ID_AUDIO_IN_2_AMPLIFIER};
    const Items noSpeakerBlocks = {stereo::ID_AUDIO_IN_1_AMPLIFIER, stereo::ID_AUDIO_IN_2_AMPLIFIER,
                                   aec::ID_SPEAKER_NR_PROPERTIES, aec::ID_SPEAKER_COLOR_FILTER_PROPERTIES};
    const std::vector<Case> cases = {
        {517,
         {{"as opened", {}, audioIn},
          {"USB audio", {stereo::kUseUsbAudio}, audioIn},
          {"directly to far-end", {stereo::kDirectlyToFarEnd}, noSpeakerBlocks},
          {"through the unit", {stereo::kThroughUnit}, audioIn}}},
        // The car: speakers connected directly, no speaker processing drawn.
        {531, {{"as opened", {}, noSpeakerBlocks}, {"USB audio", {stereo::kUseUsbAudio}, noSpeakerBlocks}}},
    };
    for (const Case& c : cases) {
        // Each case opens on a freshly plugged stereo unit with every path muted, then sets board
        // value 1 as the echo canceller test does.
        PlugStereo(c.algorithm, kAllMuted);
        rig->device->SetBoard(0, 1);
        Run([&](CStereoAECDlg&, CDialog& d) { WalkSteps(driver, *rig, d, c, kStereoItems); });
    }
}

// Mixer --------------------------------------------------------------------------------------

constexpr SettingItem kMixerItems[] = {
    {mixer::ID_MICROPHONE_AMPLIFIER[0], mixer::kMicrophoneAmplifier[0]},
    {mixer::ID_MICROPHONE_AMPLIFIER[1], mixer::kMicrophoneAmplifier[1]},
    {mixer::ID_MICROPHONE_AMPLIFIER[2], mixer::kMicrophoneAmplifier[2]},
    {mixer::ID_MICROPHONE_AMPLIFIER[3], mixer::kMicrophoneAmplifier[3]},
    {aec::ID_AUDIO_IN_AMPLIFIER, aec::kAudioInAmplifier},
    {aec::ID_SPEAKER_AMPLIFIER, aec::kSpeakerAmplifier},
    {aec::ID_AUDIO_OUT_AMPLIFIER, aec::kAudioOutAmplifier},
    {aec::ID_ECHO_CANCELER_PROPERTIES, mixer::kEchoCancellerBlock},
    {aec::ID_MICROPHONE_NR_PROPERTIES, mixer::kMicrophoneNrBlock},
    {aec::ID_MICROPHONE_AGC_PROPERTIES, mixer::kAgcBlock},
    {aec::ID_MICROPHONE_COLOR_FILTER_PROPERTIES, aec::kMicrophoneColorFilterBlock},
    {mixer::ID_LINE_ECHO_CANCELER_PROPERTIES, mixer::kLineEchoCancellerBlock},
    {aec::ID_SPEAKER_NR_PROPERTIES, mixer::kSpeakerNrBlock},
    {aec::ID_SPEAKER_COLOR_FILTER_PROPERTIES, aec::kSpeakerColorFilterBlock},
};

// 518 offers every item except on the direct connection, which removes the speaker amplifier, line
// echo canceller, speaker noise reducer and speaker colour filter. 540 starts without the line
// echo canceller and speaker noise reducer, and returns to just that after "through the unit".
TEST_F(MixerPanelTest, SettingItemsFollowTheSpeakersConnection) {
    const Items local = {aec::ID_SPEAKER_AMPLIFIER, mixer::ID_LINE_ECHO_CANCELER_PROPERTIES,
                         aec::ID_SPEAKER_NR_PROPERTIES, aec::ID_SPEAKER_COLOR_FILTER_PROPERTIES};
    // Algorithm 540 has neither a line echo canceller nor a speaker noise reducer.
    const Items noLec = {mixer::ID_LINE_ECHO_CANCELER_PROPERTIES, aec::ID_SPEAKER_NR_PROPERTIES};
    const std::vector<Case> cases = {
        {518,
         {{"as opened", {}, {}},
          {"USB audio and 3-way", {aec::kUseUsbAudio, aec::kUseThreeWay}, {}},
          {"directly to far-end", {aec::kDirectlyToFarEnd}, local},
          {"through the unit", {aec::kThroughUnit}, {}}}},
        {540,
         {{"as opened", {}, noLec},
          {"directly to far-end", {aec::kDirectlyToFarEnd}, local},
          {"through the unit", {aec::kThroughUnit}, noLec}}},
    };
    for (const Case& c : cases) {
        PlugMixer(c.algorithm, kAllMuted, {});
        rig->device->SetBoard(0, 1);
        Run([&](CMixerDlg&, CDialog& d) { WalkSteps(driver, *rig, d, c, kMixerItems); });
    }
}

// Noise reduction ----------------------------------------------------------------------------

constexpr SettingItem kNrItems[] = {
    {nr::ID_INPUT1_AMPLIFIER, nr::kInput1Amplifier},
    {nr::ID_INPUT2_AMPLIFIER, nr::kInput2Amplifier},
    {nr::ID_INPUT3_AMPLIFIER, nr::kInput3Amplifier},
    {nr::ID_INPUT4_AMPLIFIER, nr::kInput4Amplifier},
    {nr::ID_OUTPUT1_AMPLIFIER, nr::kOutput1Amplifier},
    {nr::ID_OUTPUT2_AMPLIFIER, nr::kOutput2Amplifier},
    {nr::ID_CHANNEL1_NR_PROPERTIES, nr::kChannel1NrBlock},
    {nr::ID_CHANNEL2_NR_PROPERTIES, nr::kChannel2NrBlock},
    {nr::ID_CHANNEL3_NR_PROPERTIES, nr::kChannel3NrBlock},
    {nr::ID_CHANNEL4_NR_PROPERTIES, nr::kChannel4NrBlock},
    {nr::ID_COLOR_FILTER_PROPERTIES, nr::kColorFilterBlock},
};

// 512 and 520 grey the third and fourth inputs and their channel noise reducers, with or without
// USB audio, which is four of the eleven items. 513 and 521 offer all eleven.
TEST_F(NrPanelTest, SettingItemsOfferOnlyTheChannelsOfTheProgram) {
    const Items rowsThreeAndFour = {nr::ID_INPUT3_AMPLIFIER, nr::ID_INPUT4_AMPLIFIER, nr::ID_CHANNEL3_NR_PROPERTIES,
                                    nr::ID_CHANNEL4_NR_PROPERTIES};
    const std::vector<Case> cases = {
        {512, {{"as opened", {}, rowsThreeAndFour}, {"USB audio", {nr::kUseUsbAudio}, rowsThreeAndFour}}},
        {520, {{"USB audio", {nr::kUseUsbAudio}, rowsThreeAndFour}}},
        {513, {{"as opened", {}, {}}, {"USB audio", {nr::kUseUsbAudio}, {}}}},
        {521, {{"USB audio", {nr::kUseUsbAudio}, {}}}},
    };
    for (const Case& c : cases) {
        PlugWith(c.algorithm, kAllMuted);
        rig->device->SetBoard(0, 1);
        Run([&](CNRDlg&, CDialog& d) { WalkSteps(driver, *rig, d, c, kNrItems); });
    }
}

// Sound card ---------------------------------------------------------------------------------

constexpr SettingItem kSoundCardItems[] = {
    {sc::ID_INPUT1_AMPLIFIER, 1109},     {sc::ID_INPUT1_AMPLIFIER + 1, 1081}, {sc::ID_INPUT1_AMPLIFIER + 2, 1085},
    {sc::ID_INPUT1_AMPLIFIER + 3, 1113}, {sc::ID_INPUT1_AMPLIFIER + 4, 1088}, {sc::ID_INPUT1_AMPLIFIER + 5, 1094},
    {sc::ID_OUTPUT1_AMPLIFIER, 1110},    {sc::ID_OUTPUT2_AMPLIFIER, 1079},
};

// The six input items are consecutive ids from ID_INPUT1_AMPLIFIER. 526 and 527 grey inputs three
// to six (offsets 2 to 5), which leaves inputs one and two and both outputs. 528 and 529 offer all
// eight items.
TEST_F(SoundCardPanelTest, SettingItemsOfferOnlyTheStripsOfTheProgram) {
    const Items inputsThreeToSix = {sc::ID_INPUT1_AMPLIFIER + 2, sc::ID_INPUT1_AMPLIFIER + 3,
                                    sc::ID_INPUT1_AMPLIFIER + 4, sc::ID_INPUT1_AMPLIFIER + 5};
    // Each case has a single "as opened" step with no clicks, so the expected items depend only on
    // the algorithm.
    const std::vector<Case> cases = {
        {526, {{"as opened", {}, inputsThreeToSix}}},
        {527, {{"as opened", {}, inputsThreeToSix}}},
        {528, {{"as opened", {}, {}}}},
        {529, {{"as opened", {}, {}}}},
    };
    for (const Case& c : cases) {
        Open(c.algorithm);
        rig->device->SetBoard(0, 1);
        Run([&](CSoundCardDlg&, CDialog& d) { WalkSteps(driver, *rig, d, c, kSoundCardItems); });
    }
}

}  // namespace
}  // namespace kv::test
