// Mixer lines of the device's sound card on a scripted mixer: which line ends up controlling the
// recording or playback level, and what gets muted on the way.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/CAudioCtrl.h"
#include "audio/CAudioDevice.h"
#include "audio/MixerLineControls.h"
#include "tests/audio/FakeMixerSystem.h"
#include "tests/support/ScriptedPrompts.h"

namespace kv {
namespace {

using test::FakeMixerSystem;
using test::ScriptedPrompts;
using Values = std::vector<std::uint32_t>;

// Passed as the source argument, this picks the destination line itself in AddControl and LineAt,
// and it is the m_uSource the tests expect when the result sits on the destination.
constexpr std::uint32_t kDst = kNoMixerId;  // "the destination line itself"

// The device's card as mixer 0, reached from one wave-in and one wave-out device.
struct Card {
    FakeMixerSystem fake;
    // The fake is declared first, so it is constructed before this initializer calls AddMixer on
    // it; with no other mixer added, the card is mixer 0.
    std::uint32_t mixer = fake.AddMixer("Orvl mixer");
    Card() {
        // Both products contain "Orvl", the name the tests pass to the lookups; a name in neither,
        // such as "Nothing like it", is expected to find no card.
        fake.AddWaveIn("Orvl USB Audio", mixer);
        fake.AddWaveOut("Orvl USB Audio", mixer);
    }
};

// A recording destination whose two sources, each with a volume of its own, are chosen through
// one list control of the given type.
void TwoSourcesBehindAList(Card& c, std::uint32_t first, std::uint32_t second, std::uint32_t listType) {
    // Destination 0 gets sources 0 and 1 in the order they are added, so "first" is source 0. The
    // volume on each source and the list added last, with one selected entry per source, make both
    // sources candidates.
    c.fake.AddDestination(c.mixer, MIXERLINE_COMPONENTTYPE_DST_WAVEIN);
    c.fake.AddSource(c.mixer, 0, first);
    c.fake.AddSource(c.mixer, 0, second);
    c.fake.AddControl(c.mixer, 0, 0, MIXERCONTROL_CONTROLTYPE_VOLUME);
    c.fake.AddControl(c.mixer, 0, 1, MIXERCONTROL_CONTROLTYPE_VOLUME);
    c.fake.AddList(c.mixer, 0, listType);
}

// One scenario for CreateRecordControls: build scripts a fresh Card before the call, and check
// then inspects the recorded writes or sleeps.
struct RecordCase {
    const char* name;
    std::function<void(Card&)> build;
    // Expected result: no object, or its source index (kDst: the destination) and kind.
    bool hasResult;
    std::uint32_t source;
    int kind;
    std::function<void(Card&)> check;  // writes and other effects
};

TEST(MixerLines, RecordControlsPickTheRightLineAndMuteTheRest) {
    const RecordCase cases[] = {
        {"single source: the destination's own controls, nothing muted",
         [](Card& c) {
             c.fake.AddDestination(c.mixer, MIXERLINE_COMPONENTTYPE_DST_WAVEIN);
             c.fake.AddControl(c.mixer, 0, kDst, MIXERCONTROL_CONTROLTYPE_VOLUME);
             c.fake.AddControl(c.mixer, 0, kDst, MIXERCONTROL_CONTROLTYPE_MUTE);
             // The microphone has no controls at all, so with one source the destination's volume
             // and mute are the ones expected, and nothing gets written.
             c.fake.AddSource(c.mixer, 0, MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE);
         },
         true, kDst, CAudioCtrl::kDestinationMute,
         [](Card& c) { EXPECT_TRUE(c.fake.Writes().empty()); }},
        {"single source, destination without usable controls: none",
         [](Card& c) {
             c.fake.AddDestination(c.mixer, MIXERLINE_COMPONENTTYPE_DST_WAVEIN);
             c.fake.AddSource(c.mixer, 0, MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE);
             // The lone source's volume does not count: with one source only the destination's
             // controls would be used, and it has none, so no object is expected.
             c.fake.AddControl(c.mixer, 0, 0, MIXERCONTROL_CONTROLTYPE_VOLUME);
         },
         false, 0, 0, [](Card& c) { EXPECT_TRUE(c.fake.Writes().empty()); }},
        {"microphone and line behind a MUX: the microphone, the line deselected",
         [](Card& c) {
             // The line is source 0 and the microphone is source 1. The microphone is expected as
             // the list entry, and the single write clears entry 0 while entry 1 stays selected,
             // giving {0, 1}.
             TwoSourcesBehindAList(c, MIXERLINE_COMPONENTTYPE_SRC_LINE,
                                   MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE, MIXERCONTROL_CONTROLTYPE_MUX);
         },
         true, 1, CAudioCtrl::kListItem,
         [](Card& c) {
             ASSERT_EQ(c.fake.Writes().size(), 1u);
             EXPECT_EQ(c.fake.Writes()[0].values, (Values{0, 1})) << "only the line's entry";
         }},
        {"microphone and line behind a MIXER list: muting clears every entry",
         [](Card& c) {
             // Here the microphone comes first, so it is source 0. Unlike the MUX case, the
             // expected write for the MIXER list is {0, 0}, which clears the chosen microphone's
             // entry as well.
             TwoSourcesBehindAList(c, MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE,
                                   MIXERLINE_COMPONENTTYPE_SRC_LINE, MIXERCONTROL_CONTROLTYPE_MIXER);
         },
         true, 0, CAudioCtrl::kListItem,
         [](Card& c) {
             ASSERT_EQ(c.fake.Writes().size(), 1u);
             EXPECT_EQ(c.fake.Writes()[0].values, (Values{0, 0}));
         }},
        {"destination with its own controls: every source is muted, microphones too",
         [](Card& c) {
             c.fake.AddDestination(c.mixer, MIXERLINE_COMPONENTTYPE_DST_WAVEIN);
             c.fake.AddControl(c.mixer, 0, kDst, MIXERCONTROL_CONTROLTYPE_VOLUME);
             c.fake.AddSource(c.mixer, 0, MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE);
             c.fake.AddSource(c.mixer, 0, MIXERLINE_COMPONENTTYPE_SRC_LINE);
             // Both sources carry a MUTE and the destination holds the volume, so the destination
             // is expected. Each source's mute is set to 1, the microphone's included, which makes
             // two writes.
             c.fake.AddControl(c.mixer, 0, 0, MIXERCONTROL_CONTROLTYPE_MUTE);
             c.fake.AddControl(c.mixer, 0, 1, MIXERCONTROL_CONTROLTYPE_MUTE);
         },
         true, kDst, CAudioCtrl::kDestinationMute,
         [](Card& c) {
             ASSERT_EQ(c.fake.Writes().size(), 2u);
             for (const auto& w : c.fake.Writes()) EXPECT_EQ(w.values, (Values{1}));
         }},
        {"a SINGLESELECT source is deselected",
         [](Card& c) {
             c.fake.AddDestination(c.mixer, MIXERLINE_COMPONENTTYPE_DST_WAVEIN);
             c.fake.AddSource(c.mixer, 0, MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE);
             c.fake.AddSource(c.mixer, 0, MIXERLINE_COMPONENTTYPE_SRC_LINE);
             c.fake.AddControl(c.mixer, 0, 0, MIXERCONTROL_CONTROLTYPE_VOLUME);
             const auto select =
                 c.fake.AddControl(c.mixer, 0, 1, MIXERCONTROL_CONTROLTYPE_SINGLESELECT);
             // The select starts at 1, so the expected single write of {0} on it shows that the
             // line was deselected.
             c.fake.ControlById(c.mixer, select).values = {1};
         },
         true, 0, CAudioCtrl::kSourceMute,
         [](Card& c) {
             ASSERT_EQ(c.fake.Writes().size(), 1u);
             EXPECT_EQ(c.fake.Writes()[0].values, (Values{0}));
         }},
        {"a disabled MUTE leaves a volume-only line that mutes nothing",
         [](Card& c) {
             c.fake.AddDestination(c.mixer, MIXERLINE_COMPONENTTYPE_DST_WAVEIN);
             c.fake.AddSource(c.mixer, 0, MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE);
             c.fake.AddSource(c.mixer, 0, MIXERLINE_COMPONENTTYPE_SRC_LINE);
             c.fake.AddControl(c.mixer, 0, 0, MIXERCONTROL_CONTROLTYPE_VOLUME);
             c.fake.AddControl(c.mixer, 0, 1, MIXERCONTROL_CONTROLTYPE_VOLUME);
             // The line's MUTE carries the disabled flag, so the test expects it to be left
             // unwritten and the microphone to be chosen with kSourceMute.
             c.fake.AddControl(c.mixer, 0, 1, MIXERCONTROL_CONTROLTYPE_MUTE,
                               MIXERCONTROL_CONTROLF_DISABLED);
         },
         true, 0, CAudioCtrl::kSourceMute,
         [](Card& c) { EXPECT_TRUE(c.fake.Writes().empty()); }},
        {"capabilities readable only on the second try",
         [](Card& c) {
             c.fake.AddDestination(c.mixer, MIXERLINE_COMPONENTTYPE_DST_SPEAKERS);
             c.fake.AddDestination(c.mixer, MIXERLINE_COMPONENTTYPE_DST_WAVEIN);
             c.fake.AddControl(c.mixer, 1, kDst, MIXERCONTROL_CONTROLTYPE_VOLUME);
             // The first capability read fails. The test expects one 50 ms sleep before a second,
             // successful read, and then the wave-in destination at index 1 with its own volume.
             c.fake.MixerAt(c.mixer).capsFailures = 1;
         },
         true, kDst, CAudioCtrl::kDestinationMute,
         [](Card& c) { EXPECT_EQ(c.fake.Sleeps(), (std::vector<unsigned>{50})); }},
    };
    for (const RecordCase& rc : cases) {
        SCOPED_TRACE(rc.name);
        Card card;
        // Any message box shown during the case is recorded; none may appear in these cases.
        ScriptedPrompts prompts;
        rc.build(card);
        const std::unique_ptr<CAudioCtrl> line = CreateRecordControls("Orvl");
        // Compares presence only; source and kind are checked when an object came back.
        ASSERT_EQ(line != nullptr, rc.hasResult);
        if (line) {
            EXPECT_EQ(line->m_uSource, rc.source);
            EXPECT_EQ(line->m_nKind, rc.kind);
        }
        rc.check(card);
        EXPECT_TRUE(prompts.Shown().empty());
    }
}

TEST(MixerLines, RecordControlsFailuresShowTheirBoxes) {
    {
        Card card;
        ScriptedPrompts prompts;
        card.fake.AddDestination(card.mixer, MIXERLINE_COMPONENTTYPE_DST_SPEAKERS);
        // Each box's answer is queued before the call that shows it. With only a speakers
        // destination, the search reports iLine = -1 in one box titled after the function.
        prompts.QueueButton(IDOK);
        EXPECT_EQ(CreateRecordControls("Orvl"), nullptr);
        ASSERT_EQ(prompts.Shown().size(), 1u);
        EXPECT_EQ(prompts.Shown()[0].text, "iLine = -1 \n");
        EXPECT_EQ(prompts.Shown()[0].title, "CreateRecordControls");
    }
    {
        Card card;
        ScriptedPrompts prompts;
        card.fake.AddDestination(card.mixer, MIXERLINE_COMPONENTTYPE_DST_WAVEIN);
        // Both capability reads fail. The expected single 50 ms sleep shows there is one retry,
        // after which the search reports no line.
        card.fake.MixerAt(card.mixer).capsFailures = 2;
        prompts.QueueButton(IDOK);
        EXPECT_EQ(CreateRecordControls("Orvl"), nullptr);
        EXPECT_EQ(card.fake.Sleeps(), (std::vector<unsigned>{50}));
        EXPECT_EQ(prompts.Shown().at(0).text, "iLine = -1 \n");
    }
    {
        // The destination answers to the search and to Init, then no more.
        Card card;
        ScriptedPrompts prompts;
        card.fake.AddDestination(card.mixer, MIXERLINE_COMPONENTTYPE_DST_WAVEIN);
        card.fake.AddControl(card.mixer, 0, kDst, MIXERCONTROL_CONTROLTYPE_VOLUME);
        card.fake.AddControl(card.mixer, 0, kDst, MIXERCONTROL_CONTROLTYPE_MUTE);
        // The first three reads of the destination succeed and the fourth answers MMSYSERR_ERROR.
        // The test expects this to end in a box naming source 0 and destination 0, with no object
        // returned.
        card.fake.LineAt(card.mixer, 0, kDst).readsBeforeError = 3;
        prompts.QueueButton(IDOK);
        EXPECT_EQ(CreateRecordControls("Orvl"), nullptr);
        ASSERT_EQ(prompts.Shown().size(), 1u);
        EXPECT_EQ(prompts.Shown()[0].text,
                  "Cant mixerGetLineInfo of DESTINATION, mxLine.dwSource=0  mxLine.dwDestination=0 \n");
    }
    {
        Card card;
        ScriptedPrompts prompts;
        // With no card matching the name, nothing is returned and no box is queued or expected.
        EXPECT_EQ(CreateRecordControls("Nothing like it"), nullptr);
        EXPECT_TRUE(prompts.Shown().empty()) << "a missing card is silent";
    }
}

TEST(MixerLines, PlaybackControlsFindMasterAndWaveOutput) {
    struct Case {
        const char* name;
        bool withWaveSource;
        bool unreadableSource;
        bool master, wave;
    };
    const Case cases[] = {
        {"speaker with wave output", true, false, true, true},
        {"no wave-output source", false, false, true, false},
        {"an unreadable source ends with nothing", true, true, false, false},
    };
    for (const Case& pc : cases) {
        SCOPED_TRACE(pc.name);
        Card card;
        ScriptedPrompts prompts;
        // Destination 0 is a wave-in line and destination 1 is the headphones with volume and
        // mute, so the master is expected on destination 1. Source 0 is a plain line input placed
        // ahead of the optional wave-output source 1.
        card.fake.AddDestination(card.mixer, MIXERLINE_COMPONENTTYPE_DST_WAVEIN);
        card.fake.AddDestination(card.mixer, MIXERLINE_COMPONENTTYPE_DST_HEADPHONES);
        card.fake.AddControl(card.mixer, 1, kDst, MIXERCONTROL_CONTROLTYPE_VOLUME);
        card.fake.AddControl(card.mixer, 1, kDst, MIXERCONTROL_CONTROLTYPE_MUTE);
        card.fake.AddSource(card.mixer, 1, MIXERLINE_COMPONENTTYPE_SRC_LINE);
        card.fake.AddControl(card.mixer, 1, 0, MIXERCONTROL_CONTROLTYPE_VOLUME);
        if (pc.withWaveSource) {
            card.fake.AddSource(card.mixer, 1, MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT);
            card.fake.AddControl(card.mixer, 1, 1, MIXERCONTROL_CONTROLTYPE_VOLUME);
        }
        // A failed read of source 0 is expected to leave both results empty, the master too, even
        // though the master's own destination reads fine.
        if (pc.unreadableSource) card.fake.LineAt(card.mixer, 1, 0).readError = MIXERR_INVALLINE;

        auto master = std::make_unique<CAudioCtrl>();  // held before: released
        std::unique_ptr<CAudioCtrl> wave;
        CreatePlaybackControls("Orvl", master, wave);
        EXPECT_EQ(master != nullptr, pc.master);
        EXPECT_EQ(wave != nullptr, pc.wave);
        if (master) {
            EXPECT_EQ(master->m_uDestination, 1u);
        }
        if (wave) {
            // The wave control is expected on source 1, the wave-output line, not on the line
            // input at source 0 that also has a volume.
            EXPECT_EQ(wave->m_uSource, 1u);
        }
    }
}

TEST(MixerLines, FindLineNumberReportsUnreadableDestinations) {
    const std::pair<int, std::string> errors[] = {
        {2, "mixerGetLineInfo Error MMSYSERR_BADDEVICEID 2:  m_iCard = 1   mxLine.dwDestination = 0   \n"},
        {5, "mixerGetLineInfo Error MMSYSERR_INVALHANDLE 5:  m_iCard = 1   mxLine.dwDestination = 1   \n"},
        {6, "mixerGetLineInfo Error MMSYSERR_NODRIVER 6:  m_iCard = 1   mxLine.dwDestination = 2   \n"},
        {10, "mixerGetLineInfo Error MMSYSERR_INVALFLAG 10:  m_iCard = 1   mxLine.dwDestination = 3   \n"},
        {11, "mixerGetLineInfo Error MMSYSERR_INVALPARAM 11:  m_iCard = 1   mxLine.dwDestination = 4   \n"},
        {1024, "mixerGetLineInfo Error MIXERR_INVALLINE 1024:  m_iCard = 1   mxLine.dwDestination = 5   \n"},
        {1, "mixerGetLineInfo Error 1:  m_iCard = 1   mxLine.dwDestination = 6   \n"},
    };
    FakeMixerSystem fake;
    ScriptedPrompts prompts;
    // The first mixer takes index 0, so the card under test is mixer 1, which matches m_iCard
    // below and the "m_iCard = 1" in every expected text.
    fake.AddMixer("other card");
    const auto mixer = fake.AddMixer("Orvl mixer");
    // Destinations 0 to 6 each fail with one code. Each box counts the destination up and shows
    // the code's name when it has one, as 1024 gives MIXERR_INVALLINE, and the bare number
    // otherwise, as for 1.
    for (const auto& [code, text] : errors) {
        const auto d = fake.AddDestination(mixer, MIXERLINE_COMPONENTTYPE_DST_WAVEIN);
        fake.LineAt(mixer, d, kDst).readError = code;
        // One OK answer per expected box, queued in advance.
        prompts.QueueButton(IDOK);
    }
    // After the seven unreadable lines come the speakers at 7 and a wave-in at 8. The test expects
    // argument 0 to find 8 and argument 1 to find 7.
    fake.AddDestination(mixer, MIXERLINE_COMPONENTTYPE_DST_SPEAKERS);
    fake.AddDestination(mixer, MIXERLINE_COMPONENTTYPE_DST_WAVEIN);

    CAudioDevice device;
    device.m_iCard = 1;
    EXPECT_EQ(device.FindLineNumber(0), 8) << "the search goes on past every box";
    ASSERT_EQ(prompts.Shown().size(), std::size(errors));
    for (std::size_t i = 0; i < std::size(errors); ++i) {
        EXPECT_EQ(prompts.Shown()[i].text, errors[i].second);
        EXPECT_EQ(prompts.Shown()[i].title, "FindLineNumber");
        EXPECT_EQ(prompts.Shown()[i].style, MB_OK);
    }
    // The second search reads the same seven broken destinations again, so it needs seven fresh
    // answers.
    prompts.ClearShown();
    for (std::size_t i = 0; i < std::size(errors); ++i) prompts.QueueButton(IDOK);
    EXPECT_EQ(device.FindLineNumber(1), 7);
}

TEST(MixerLines, TheMixerOfAWaveDevice) {
    struct Case {
        const char* name;
        std::uint32_t answerA, answerB;
        int errorA;
        int mixerCount;
        int expected;
    };
    // Device "B" is wave device 1.
    const Case cases[] = {
        {"its own mixer", 0, 1, 0, 2, 1},
        {"everyone says 0: its index, when that mixer exists", 0, 0, 0, 2, 1},
        {"everyone says 0, only one mixer", 0, 0, 0, 1, 0},
        {"another device fails: keep 0", 0, 0, MMSYSERR_NODRIVER, 2, 0},
        {"another device says 1: keep 0", 1, 0, 0, 2, 0},
    };
    // answerA and answerB are the mixer ids the fake reports for each device, and errorA is device
    // A's id error. When every device answers 0, the test expects B's own index 1 if at least two
    // mixers exist, and 0 with one. A failing, or A naming mixer 1, keeps B at 0.
    for (const Case& mc : cases) {
        SCOPED_TRACE(mc.name);
        FakeMixerSystem fake;
        fake.AddWaveIn("card A", mc.answerA, mc.errorA);
        fake.AddWaveIn("card B", mc.answerB);
        // Overrides the number of mixers the fake reports, which decides whether the fallback to
        // the device's own index is taken.
        fake.SetMixerCount(static_cast<std::uint32_t>(mc.mixerCount));
        CAudioDevice device;
        // "B" is expected to match "card B"; the result is also stored in m_iCard and the matched
        // product in m_strName.
        EXPECT_EQ(device.FindWaveInMixer("B"), mc.expected);
        EXPECT_EQ(device.m_iCard, mc.expected);
        EXPECT_EQ(device.m_strName, "card B");
        // Only wave-in devices were added, so the wave-out lookup finds nothing and returns -1.
        EXPECT_EQ(device.FindWaveOutMixer("B"), -1) << "no wave-out devices";
        EXPECT_EQ(device.FindWaveInMixer("C"), -1);
    }
}

TEST(MixerLines, SetMuteKeepsTheOtherListEntriesAndSkipsAnUnreadableList) {
    Card card;
    card.fake.AddDestination(card.mixer, MIXERLINE_COMPONENTTYPE_DST_WAVEIN);
    for (int s = 0; s < 3; ++s) {
        card.fake.AddSource(card.mixer, 0, MIXERLINE_COMPONENTTYPE_SRC_LINE);
        card.fake.AddControl(card.mixer, 0, static_cast<std::uint32_t>(s),
                             MIXERCONTROL_CONTROLTYPE_VOLUME);
    }
    const auto mux = card.fake.AddList(card.mixer, 0, MIXERCONTROL_CONTROLTYPE_MUX);
    // The entries start mixed, so a write that rewrote the other entries instead of keeping them
    // would show in the values read back.
    card.fake.ControlById(card.mixer, mux).values = {0, 1, 0};

    CAudioCtrl line;
    // Source 2 of destination 0 should become entry 2 of the three-entry list.
    ASSERT_TRUE(line.Init(card.mixer, 0, 2));
    EXPECT_EQ(line.m_uItemIndex, 2u);
    EXPECT_EQ(line.m_uItems, 3u);
    line.SetMute(false, true);  // select
    // Only entry 2 changed, from 0 to 1; entries 0 and 1 keep the values set above.
    EXPECT_EQ(card.fake.ControlById(card.mixer, mux).values, (Values{0, 1, 1}));
    line.SetMute(true, false);  // no inversion: the entry takes "on" as it is
    EXPECT_EQ(card.fake.ControlById(card.mixer, mux).values, (Values{0, 1, 1}));

    // From here every value read of the list fails; the count taken before the call must be the
    // same after it.
    card.fake.ControlById(card.mixer, mux).failValueReads = true;
    const auto writes = card.fake.Writes().size();
    line.SetMute(true, true);
    EXPECT_EQ(card.fake.Writes().size(), writes) << "no blind write over the other entries";
}

TEST(MixerLines, VolumeGoesLeftToChannelOneAndRightToTheRest) {
    Card card;
    card.fake.AddDestination(card.mixer, MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, 4);
    const auto volume = card.fake.AddControl(card.mixer, 0, kDst, MIXERCONTROL_CONTROLTYPE_VOLUME);
    CAudioCtrl line;
    ASSERT_TRUE(line.Init(card.mixer, 0, kDst));
    // With four channels, left 100 goes to channel one and right 200 to channels two to four,
    // giving {100, 200, 200, 200}.
    line.SetVolume(100, 200);
    EXPECT_EQ(card.fake.ControlById(card.mixer, volume).values, (Values{100, 200, 200, 200}));

    CAudioCtrl silent;
    // Destination 1 gets no controls at all, so Init on it is expected to fail.
    card.fake.AddDestination(card.mixer, MIXERLINE_COMPONENTTYPE_DST_WAVEIN);
    EXPECT_FALSE(silent.Init(card.mixer, 1, kDst)) << "a line without controls";
}

}  // namespace
}  // namespace kv
