/*
 * Support for the wizard tests that drive a real panel. They write a noise file to play, pump the
 * panel's messages until a condition holds, and read and clear the simulated unit's route log.
 * They also post the engine's end and buffer messages, and compare the panel with
 * WizardPanelModel. Command helpers queue the playback path before sending the menu command,
 * because the playback dialog opens during that command. The path-queueing helper and EnterRun
 * then click in turn, collecting routes, waiting for scope labels, or stepping the model alongside
 * the panel.
 */
#include "tests/panels/WizardRunHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <iterator>
#include <thread>

#include "audio/AudioMessages.h"
#include "audio/COSCView.h"
#include "panels/wizard/RunStates.h"
#include "tests/audio/AudioTestFiles.h"
#include "tests/audio/SignalMatch.h"

namespace kv::test {

namespace {

// Appends "source>destination" with a space between entries: from "" with 3 and 7 gives "3>7",
// then 4 and 4 gives "3>7 4>4".
std::string RouteText(const std::string& text, int source, int destination) {
    return text + (text.empty() ? "" : " ") + std::to_string(source) + ">" + std::to_string(destination);
}

}  // namespace

// Writes mono 16 kHz noise with seed 7, so 2.5 seconds gives 40000 samples, and returns the path
// as a string.
std::string WritePlayFile(const std::filesystem::path& folder, const std::string& name, double seconds) {
    const std::string path = (folder / name).string();
    WriteWav(path, 1, 16000, Noise(static_cast<std::size_t>(seconds * 16000), 7));
    return path;
}

// Tests done before each pump, so a condition that already holds returns true without processing
// anything. The 1 ms sleep gives the engine's threads time to post.
bool PumpUntil(kv::testing::DialogDriver& driver, const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        driver.ProcessEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Routes whose source equals their destination are dropped unless withResets is true. The log is
// cleared so that the next call sees only newer requests.
std::string TakeUnitRoutes(SimulatedSetupDevice& device, bool withResets) {
    std::string text;
    for (const auto& r : device.Routes().Log()) {
        if (withResets || r.source != r.destination) text = RouteText(text, r.source, r.destination);
    }
    device.Routes().ClearLog();
    return text;
}

// Applies the same filter to the model's routes, which are left in place.
std::string ModelRoutesWithoutResets(const WizardPanelModel& m) {
    std::string text;
    for (const Route& r : m.routes) {
        if (r.source != r.destination) text = RouteText(text, r.source, r.destination);
    }
    return text;
}

// The run number lets the panel match the end message to its run; the payload's ownership moves
// with the message.
void PostRunEnd(CPanelDlg& panel, WPARAM code, int runId) {
    auto payload = std::make_unique<AudioRunPayload>();
    payload->runId = runId;
    panel.PostMessage(WM_AUDIO_FINISHED, code, 0, std::move(payload));
}

// Copies each channel's samples into bytes the payload owns and passes the array of their
// addresses as wParam. The copies live as long as the payload. An lParam of 0 becomes the first
// channel's byte length, for example 160 samples give 320, so channels must not be empty in that
// case.
void PostBuffers(CPanelDlg& panel, UINT message, int runId, const std::vector<std::vector<std::int16_t>>& channels,
                 LPARAM lParam) {
    auto payload = std::make_unique<AudioChannelsPayload>();
    payload->runId = runId;
    for (std::size_t i = 0; i < channels.size(); ++i) {
        payload->channels[i].resize(channels[i].size() * sizeof(std::int16_t));
        std::memcpy(payload->channels[i].data(), channels[i].data(), payload->channels[i].size());
        payload->addresses[i] = payload->channels[i].data();
    }
    const auto wParam = reinterpret_cast<WPARAM>(payload->addresses.data());
    if (lParam == 0) lParam = static_cast<LPARAM>(channels[0].size() * sizeof(std::int16_t));
    panel.PostMessage(message, wParam, lParam, std::move(payload));
}

namespace {

// The Tools command, its playback dialog answered with `playFile` when it plays one.
void RunCommand(kv::testing::DialogDriver& driver, CDialog& d, const CPanelDlg& panel, ScriptedPrompts& prompts,
                const std::string& playFile, int menuId) {
    // Nothing is queued when the menu has no command or its command chooses no file.
    const std::optional<WizardCommand> command = CommandOfMenu(*panel.Profile().wizard, menuId);
    if (command && CommandRow(*command).choosesFile) prompts.QueuePath(playFile);
    EXPECT_TRUE(driver.MenuCommand(d, static_cast<UINT>(menuId))) << menuId;
}

}  // namespace

std::vector<std::string> RoutesOfClicks(kv::testing::DialogDriver& driver, CDialog& d, SimulatedSetupDevice& unit,
                                        ScriptedPrompts& prompts, const std::string& playFile, int menuId,
                                        const std::vector<int>& clicks) {
    // Clearing first makes the first entry hold only the command's routes. The result has one
    // entry more than clicks, and each entry includes the reset routes.
    TakeUnitRoutes(unit, true);
    RunCommand(driver, d, static_cast<CPanelDlg&>(d), prompts, playFile, menuId);
    std::vector<std::string> sent{TakeUnitRoutes(unit, true)};
    for (int id : clicks) {
        EXPECT_TRUE(driver.Click(d, id)) << id;
        sent.push_back(TakeUnitRoutes(unit, true));
    }
    return sent;
}

void EnterState(kv::testing::DialogDriver& driver, CDialog& d, CPanelDlg& panel, ScriptedPrompts& prompts,
                const std::string& playFile, int menuId, const std::vector<int>& clicks, std::span<const int> scopes) {
    RunCommand(driver, d, panel, prompts, playFile, menuId);
    for (int id : clicks) EXPECT_TRUE(driver.Click(d, id)) << id;
    // Only visible scopes are waited on; a visible scope with an empty label keeps the pump going,
    // until the 30-second limit.
    EXPECT_TRUE(PumpUntil(driver, [&] {
        for (int scope : scopes) {
            if (driver.Visible(d, scope) && panel.Scope(scope)->Label().empty()) return false;
        }
        return true;
    }));
}

void EnterRun(kv::testing::DialogDriver& driver, CDialog& d, ScriptedPrompts& prompts, const std::string& playFile,
              const WizardCommandRow& c, WizardPanelModel& m, const std::function<void()>& expect) {
    // Panel and model take each event in step: the menu command, then a 1083 click for as long as
    // the model's state is in the Choosing phase. The expect callback runs after each event, and
    // the loop must finish in the Running phase.
    if (c.choosesFile) prompts.QueuePath(playFile);
    ASSERT_TRUE(driver.MenuCommand(d, static_cast<UINT>(c.menuId)));
    m.Command(c.command);
    expect();
    while (FindRunState(m.variant.kind, m.state)->phase == RunPhase::Choosing) {
        ASSERT_TRUE(driver.Click(d, 1083));
        m.RecordPlay();
        expect();
    }
    ASSERT_EQ(FindRunState(m.variant.kind, m.state)->phase, RunPhase::Running);
}

bool ScopeShows(CPanelDlg& panel, int scope, int value) {
    const COSCView& view = *panel.Scope(scope);
    // The trace keeps the rows of the whole picture, whatever part of it the label takes.
    const int row = COSCView::SampleRow(value, view.TraceArea().bottom);
    const auto& trace = view.Trace();
    // Counts the trace points that lie on the row the value maps to; 8 or more count as the scope
    // showing it.
    return std::count_if(trace.begin(), trace.end(), [row](const POINT& p) { return p.y == row; }) >= 8;
}

void ExpectPanelAsModel(kv::testing::DialogDriver& driver, CDialog& d, CPanelDlg& panel, const WizardPanelModel& m,
                        const WizardControls& controls) {
    EXPECT_EQ(panel.m_nRunState, m.state);
    EXPECT_EQ(driver.Text(d, 1083), m.button) << "state " << m.state;
    EXPECT_EQ(driver.Text(d, 1080), m.status) << "state " << m.state;
    EXPECT_EQ(panel.m_Selection, m.selection) << "state " << m.state;
    // The menus at positions 0 and 2 must both match the model's menusGreyed.
    const bool greyed = (panel.m_Menu.GetMenuState(0, MF_BYPOSITION) & MF_GRAYED) != 0;
    EXPECT_EQ(greyed, m.menusGreyed) << "state " << m.state;
    EXPECT_EQ((panel.m_Menu.GetMenuState(2, MF_BYPOSITION) & MF_GRAYED) != 0, m.menusGreyed);
    for (int id : controls.shown) {
        EXPECT_EQ(driver.Visible(d, id), m.Shown(id)) << "control " << id << " in state " << m.state;
    }
    // The points' and the scopes' tips are the wizard's alone.
    for (int id : controls.tipped) {
        const std::vector<std::string> tip = driver.ToolTipLines(d, id);
        EXPECT_EQ(tip.empty() ? std::string() : tip[0], m.Tip(id)) << "tip of " << id << " in state " << m.state;
    }
    // The model's icon ids map by position to panel.m_hPointIcon: 145 to 0, 146 to 1, 143 to 2,
    // 144 to 3. Controls whose model icon is 0 are skipped.
    const int pictures[] = {145, 146, 143, 144};
    for (int id : controls.pictured) {
        if (m.Icon(id) == 0) continue;
        const auto at = std::find(std::begin(pictures), std::end(pictures), m.Icon(id)) - std::begin(pictures);
        EXPECT_EQ(driver.Icon(d, id), panel.m_hPointIcon[static_cast<std::size_t>(at)]) << "icon of " << id;
    }
}

}  // namespace kv::test
