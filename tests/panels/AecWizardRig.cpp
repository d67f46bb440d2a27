/*
 * Implements the wizard fixture's helpers around the echo-canceller panel: writing playback files,
 * and pumping the panel's events until a condition holds. It also reads and clears the simulated
 * unit's route log, posts the audio engine's messages with run-numbered payloads, and checks the
 * panel against a WizardPanelModel. Tests enter a run with EnterRun, feed it with PostBuffers or
 * PostProgress, and end it with PostEnd, comparing with ExpectPanelAsModel along the way. The
 * payload handed to PostMessage owns the memory that wParam points into.
 */
#include "tests/panels/AecWizardRig.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <iterator>
#include <thread>

#include "audio/AudioMessages.h"
#include "audio/COSCView.h"
#include "panels/RunStates.h"
#include "tests/audio/AudioTestFiles.h"
#include "tests/audio/SignalMatch.h"

namespace kv::test {

void AecWizardTest::SetUp() {
    AecPanelTest::SetUp();
    // Every wizard test gets a one-second voice file, which EnterRun queues whenever a command
    // chooses a file.
    voice = WritePlayFile("voice.test.wav", 1.0);
}

std::string AecWizardTest::WritePlayFile(const std::string& name, double seconds) {
    const std::string path = (root_ / name).string();
    // At 16000 samples per second on one channel, 1.0 s is 16000 samples. The fixed second
    // argument to Noise keeps the content the same on every run.
    WriteWav(path, 1, 16000, Noise(static_cast<std::size_t>(seconds * 16000), 7));
    return path;
}

bool AecWizardTest::PumpUntil(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // done is checked before the deadline, so a condition that already holds returns at once
    // without handling any event.
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        driver.ProcessEvents();
        // The 1 ms sleep gives the engine's threads time to post between rounds of event handling.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::string AecWizardTest::UnitRoutes() {
    std::string text;
    for (const auto& r : rig->device->Routes().Log()) {
        text += (text.empty() ? "" : " ") + std::to_string(r.source) + ">" + std::to_string(r.destination);
    }
    // Clearing the log makes each call report only the requests since the previous one.
    rig->device->Routes().ClearLog();
    return text;
}

void AecWizardTest::PostEnd(CPanelDlg& panel, WPARAM code, int runId) {
    auto payload = std::make_unique<AudioRunPayload>();
    payload->runId = runId;
    // The end code travels as wParam with lParam 0. The payload carries the run number and moves
    // into the posted message.
    panel.PostMessage(WM_AUDIO_FINISHED, code, 0, std::move(payload));
}

void AecWizardTest::ExpectPanelAsModel(CDialog& d, CPanelDlg& panel, const WizardPanelModel& m) {
    EXPECT_EQ(panel.m_nRunState, m.state);
    EXPECT_EQ(driver.Text(d, 1083), m.button) << "state " << m.state;
    EXPECT_EQ(driver.Text(d, 1080), m.status) << "state " << m.state;
    EXPECT_EQ(panel.m_Selection, m.selection) << "state " << m.state;
    // The menus at positions 0 and 2 must both match the model's greyed flag.
    const bool greyed = (panel.m_Menu.GetMenuState(0, MF_BYPOSITION) & MF_GRAYED) != 0;
    EXPECT_EQ(greyed, m.menusGreyed) << "state " << m.state;
    EXPECT_EQ((panel.m_Menu.GetMenuState(2, MF_BYPOSITION) & MF_GRAYED) != 0, m.menusGreyed);
    const PanelProfile& profile = panel.Profile();
    std::vector<int> points(profile.pointIcons.begin(), profile.pointIcons.end());
    points.insert(points.end(), profile.scopes.begin(), profile.scopes.end());
    // The points and scopes, Back, Save, Cancel, "Use USB Audio", "Use 3-Way", the speakers'
    // connection and the channel combo.
    std::vector<int> touched = points;
    for (int id : {1008, 1082, profile.cancelRunButton, profile.useUsbAudioBox, 1193, 1191, 1192}) touched.push_back(id);
    if (profile.threeWayBox != 0) touched.push_back(profile.threeWayBox);
    for (const ControlUse& use : profile.ownControls) {
        if (use.kind == res::ControlKind::ComboBox) touched.push_back(use.id);
    }
    for (int id : touched) {
        EXPECT_EQ(driver.Visible(d, id), m.Shown(id)) << "control " << id << " in state " << m.state;
    }
    // The points' and the scopes' tips are the wizard's alone.
    for (int id : points) {
        const std::vector<std::string> tip = driver.ToolTipLines(d, id);
        EXPECT_EQ(tip.empty() ? std::string() : tip[0], m.Tip(id)) << "tip of " << id << " in state " << m.state;
    }
    // m.Icon gives a picture id, and its position in this array picks the panel's icon handle. For
    // example, 143 is index 2 and so selects m_hPointIcon[2].
    const int pictures[] = {145, 146, 143, 144};
    for (int id : profile.pointIcons) {
        // A zero icon in the model means this point's icon is not checked.
        if (m.Icon(id) == 0) continue;
        const auto at = std::find(std::begin(pictures), std::end(pictures), m.Icon(id)) - std::begin(pictures);
        EXPECT_EQ(driver.Icon(d, id), panel.m_hPointIcon[static_cast<std::size_t>(at)]) << "icon of " << id;
    }
}

void AecWizardTest::EnterRun(CDialog& d, CPanelDlg& panel, const WizardCommandRow& c, WizardPanelModel& m) {
    // The path is queued before the menu command so it is waiting when the command opens its file
    // dialog.
    if (c.choosesFile) prompts_.QueuePath(voice);
    ASSERT_TRUE(driver.MenuCommand(d, static_cast<UINT>(c.menuId)));
    m.Command(c.command);
    ExpectPanelAsModel(d, panel, m);
    // Each Choosing state takes one click on 1083, mirrored by RecordPlay in the model, until a
    // Running state is reached. An ASSERT failure here returns only from EnterRun.
    while (FindRunState(m.variant.kind, m.state)->phase == RunPhase::Choosing) {
        ASSERT_TRUE(driver.Click(d, 1083));
        m.RecordPlay();
        ExpectPanelAsModel(d, panel, m);
    }
    ASSERT_EQ(FindRunState(m.variant.kind, m.state)->phase, RunPhase::Running);
}

std::string AecWizardTest::ModelRoutes(const WizardPanelModel& m) {
    std::string text;
    for (const Route& r : m.routes) {
        // Routes from a source to itself are dropped, as in UnitRoutesWithoutResets, so the
        // model's and the unit's strings compare route for route.
        if (r.source == r.destination) continue;
        text += (text.empty() ? "" : " ") + std::to_string(r.source) + ">" + std::to_string(r.destination);
    }
    return text;
}

std::string AecWizardTest::UnitRoutesWithoutResets() {
    std::string text;
    for (const auto& r : rig->device->Routes().Log()) {
        if (r.source == r.destination) continue;
        text += (text.empty() ? "" : " ") + std::to_string(r.source) + ">" + std::to_string(r.destination);
    }
    rig->device->Routes().ClearLog();
    return text;
}

void AecWizardTest::PostBuffers(CPanelDlg& panel, UINT message, int runId,
                                const std::vector<std::vector<std::int16_t>>& channels, LPARAM lParam) {
    auto payload = std::make_unique<AudioChannelsPayload>();
    payload->runId = runId;
    for (std::size_t i = 0; i < channels.size(); ++i) {
        // Each channel's samples are copied as bytes into a buffer the payload owns, and
        // addresses[i] points at it. wParam is the address of that array and stays valid as long
        // as the posted payload lives.
        payload->channels[i].resize(channels[i].size() * sizeof(std::int16_t));
        std::memcpy(payload->channels[i].data(), channels[i].data(), payload->channels[i].size());
        payload->addresses[i] = payload->channels[i].data();
    }
    const auto wParam = reinterpret_cast<WPARAM>(payload->addresses.data());
    // A zero lParam is replaced by the first channel's byte count, so 480 samples give 960.
    // channels must therefore not be empty in that case.
    if (lParam == 0) lParam = static_cast<LPARAM>(channels[0].size() * sizeof(std::int16_t));
    panel.PostMessage(message, wParam, lParam, std::move(payload));
}

void AecWizardTest::PostProgress(CPanelDlg& panel, int runId, std::uint32_t percent) {
    auto payload = std::make_unique<AudioProgressPayload>();
    payload->runId = runId;
    payload->percent = percent;
    // wParam points at the percent inside the payload rather than carrying the value itself.
    const auto wParam = reinterpret_cast<WPARAM>(&payload->percent);
    panel.PostMessage(WM_AUDIO_UPDATE, wParam, 2, std::move(payload));
}

bool AecWizardTest::Shows(CPanelDlg& panel, int scope, int value) {
    // A value counts as shown when at least 8 trace points lie on the row SampleRow gives it for a
    // height of 48.
    const int row = COSCView::SampleRow(value, 48);
    const auto& trace = panel.Scope(scope)->Trace();
    return std::count_if(trace.begin(), trace.end(), [row](const POINT& p) { return p.y == row; }) >= 8;
}

std::vector<std::uint8_t> AecWizardTest::LastRecordingBytes() const {
    return test::ReadFile(CPanelDlg::LastRecordingPath());
}

}  // namespace kv::test
