// The sound-card panel's drawing: its own controls against template 162, and every layout (two
// and six channels, one stereo file, the sides of a stereo channel file, a recording and a
// playback with their scopes) on the grid, unclipped, without stray overlaps or loose wires,
// written to build/screenshots/.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "audio/COSCView.h"
#include "panels/soundcard/SoundCardControls.h"
#include "res/ResourceStore.h"
#include "tests/panels/DiagramChecks.h"
#include "tests/panels/soundcard/SoundCardPanelRig.h"

namespace kv::test {
namespace {

namespace sc = soundcard;

// The connectors' pin lists, shown over the diagram when asked for.
const std::vector<int> kPinLists{1208, 1209};

// What lies over the strips' wires on purpose: everything a strip holds sits on its wire. The
// connectors' pin lists, when asked for, lie over the inputs.
std::vector<DrawingStack> SoundCardStacks() {
    std::vector<int> wires;
    std::vector<int> onWires;
    for (const sc::Strip& s : sc::Strips()) {
        wires.push_back(s.wire);
        onWires.insert(onWires.end(), {s.amplifier, s.slider, s.muteIcon, s.point, s.scope});
    }
    for (const DrawingFollower& f : sc::DrawingFollowers()) {
        if (f.id >= 1310) onWires.push_back(f.id);  // arrowheads and volume frames
    }
    std::vector<int> all;
    for (const res::ControlTemplate& c : res::ResourceStore::Instance().Dialog(CSoundCardDlg::IDD)->controls) all.push_back(c.id);
    return {{onWires, wires}, {kPinLists, all}};
}

TEST(SoundCardTemplate, TheDrawingsOwnControlsAndTheirLeadersAreInTheTemplate) {
    for (const std::string& fault : DiagramChecks::FollowersNotInTemplate(CSoundCardDlg::IDD, sc::DrawingFollowers())) {
        ADD_FAILURE() << fault;
    }
}

class SoundCardDrawingTest : public SoundCardPanelTest {
protected:
    void Check(CDialog& d, const std::string& name) {
        const DiagramChecks checks(driver, d, CSoundCardDlg::IDD);
        for (const std::string& fault : checks.All(SoundCardStacks(), kPinLists)) ADD_FAILURE() << name << ": " << fault;
        const std::filesystem::path dir(KV_SCREENSHOT_DIR);
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(driver.SaveScreenshot(d, (dir / ("162-soundcard-" + name + ".png")).string()));
    }
    std::string Tone(const std::string& name, int channels, int seconds) {
        const std::string path = File(name);
        std::vector<std::int16_t> samples;
        for (int i = 0; i < 16000 * seconds * channels; ++i) samples.push_back(static_cast<std::int16_t>((i / channels) % 40 < 20 ? 6000 : -6000));
        WriteWav(path, static_cast<std::uint16_t>(channels), 16000, samples);
        return path;
    }
};

TEST_F(SoundCardDrawingTest, EveryLayoutIsOnTheGridUnclippedAndConnected) {
    struct Layout {
        const char* name;
        std::uint16_t algorithm;
        std::function<void(CSoundCardDlg&, CDialog&)> steps;
    };
    const std::string stereo = Tone("stereo.wav", 2, 1);
    const std::vector<Layout> layouts = {
        {"six-channels", 528, nullptr},
        {"two-channels", 526, nullptr},
        {"two-channels-pins", 526, [&](CSoundCardDlg&, CDialog& d) { ASSERT_TRUE(driver.MenuCommand(d, 32669)); }},
        {"one-stereo-file",
         528,
         [&](CSoundCardDlg&, CDialog& d) {
             ASSERT_TRUE(driver.MenuCommand(d, sc::ID_PLAY_SINGLE_STEREO_FILE));
             driver.TypeText(d, sc::kFileNames[0], stereo);
         }},
        {"stereo-channel-files",
         528,
         [&](CSoundCardDlg&, CDialog& d) {
             driver.TypeText(d, sc::kFileNames[0], stereo);
             driver.TypeText(d, sc::kFileNames[3], stereo);
             driver.Focus(d, sc::kFileNames[1]);
             ASSERT_TRUE(driver.Click(d, sc::InputStrip(1).point));
             ASSERT_TRUE(driver.Click(d, sc::OutputStrip(2).point));
         }},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        Open(layout.algorithm);
        Run([&](CSoundCardDlg& panel, CDialog& d) {
            if (layout.steps) layout.steps(panel, d);
            Check(d, layout.name);
        });
    }
}

TEST_F(SoundCardDrawingTest, RunsShowTheirScopesBesideTheirChannels) {
    // Six inputs recording.
    Open(528);
    UseUnitAudio();
    prompts_.QueueCancel();
    Run([&](CSoundCardDlg& panel, CDialog& d) {
        ASSERT_TRUE(driver.Click(d, sc::InputStrip(3).point));
        ASSERT_TRUE(driver.Click(d, sc::kRecordButton));
        ASSERT_TRUE(PumpUntil([&] { return std::filesystem::exists(LastRecording(1)) && std::filesystem::file_size(LastRecording(1)) > 2 * 16000 * 5; }));
        ASSERT_EQ(panel.m_nTransportMode, 2);
        Check(d, "recording");
        ASSERT_TRUE(driver.Click(d, sc::kStopButton));
    });
    // Two outputs playing while two inputs record.
    Open(526);
    UseUnitAudio().SetLoopback(true);
    const std::string left = Tone("left.wav", 1, 2);
    const std::string right = Tone("right.wav", 2, 2);
    prompts_.QueueCancel();
    Run([&](CSoundCardDlg& panel, CDialog& d) {
        driver.TypeText(d, sc::kFileNames[0], left);
        driver.TypeText(d, sc::kFileNames[1], right);
        driver.Focus(d, sc::kFileNames[0]);
        ASSERT_TRUE(driver.Click(d, sc::kLoopButton));  // it must still run when the picture is taken
        ASSERT_TRUE(driver.Click(d, sc::kPlayAndRecordButton));
        ASSERT_TRUE(PumpUntil([&] { return std::filesystem::exists(LastRecording()) && std::filesystem::file_size(LastRecording()) > 4 * 16000 * 5; }));
        ASSERT_EQ(panel.m_nTransportMode, 4);
        Check(d, "playing-and-recording");
        ASSERT_TRUE(driver.Click(d, sc::kStopButton));
    });
}

// Pause and Stop are Tab stops only while a run goes on; they show the keyboard focus as the
// other transport buttons do when idle (every panel's idle round is in TabFocusTest).
TEST_F(SoundCardDrawingTest, DuringARunPauseAndStopShowTheKeyboardFocus) {
    Open(528);
    UseUnitAudio();
    prompts_.QueueCancel();
    Run([&](CSoundCardDlg& panel, CDialog& d) {
        ASSERT_TRUE(driver.Click(d, sc::kRecordButton));
        ASSERT_EQ(panel.m_nTransportMode, 2);
        ASSERT_TRUE(driver.Enabled(d, sc::kPauseButton) && driver.Enabled(d, sc::kStopButton));
        const DiagramChecks checks(driver, d, CSoundCardDlg::IDD);
        for (const std::string& fault : checks.UnshownFocus()) ADD_FAILURE() << fault;
        ASSERT_TRUE(driver.Click(d, sc::kStopButton));
    });
}

// Every input scope with its channel's label and every output scope with the labels of a file
// it plays (whole, or one side of a stereo file): whole, inside the scope and clear of its trace.
TEST_F(SoundCardDrawingTest, EveryScopeShowsEveryLabelWholeAndClearOfItsTrace) {
    Open(528);
    Run([&](CSoundCardDlg& panel, CDialog& d) {
        const DiagramChecks checks(driver, d, CSoundCardDlg::IDD);
        for (int strip = 0; strip < sc::kStrips; ++strip) {
            COSCView* scope = panel.Scope(sc::Strips()[static_cast<std::size_t>(strip)].scope);
            ASSERT_NE(scope, nullptr) << strip;
            const std::vector<std::string> labels =
                sc::IsOutput(strip) ? std::vector<std::string>{"LastRecorded", "LastRecorded - Left", "LastRecorded - Right"}
                                    : std::vector<std::string>{"Recorded ch " + std::to_string(strip + 1)};
            for (const std::string& fault : checks.ScopeLabels(*scope, labels)) ADD_FAILURE() << fault;
            if (sc::IsOutput(strip)) {
                const std::string name = "Record_Dec 13 2024 10-09-47";
                for (const std::string& fault : checks.ScopeLabels(*scope, {name, name + " - Left", name + " - Right"}, true)) {
                    ADD_FAILURE() << fault;
                }
            }
        }
    });
}

}  // namespace
}  // namespace kv::test
