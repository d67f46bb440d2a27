#include "tests/panels/AecWizardRig.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <thread>

#include "audio/AudioMessages.h"
#include "tests/audio/AudioTestFiles.h"
#include "tests/audio/SignalMatch.h"

namespace kv::test {

void AecWizardTest::SetUp() {
    AecPanelTest::SetUp();
    voice = WritePlayFile("voice.test.wav", 1.0);
}

std::string AecWizardTest::WritePlayFile(const std::string& name, double seconds) {
    const std::string path = (root_ / name).string();
    WriteWav(path, 1, 16000, Noise(static_cast<std::size_t>(seconds * 16000), 7));
    return path;
}

bool AecWizardTest::PumpUntil(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        driver.ProcessEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::string AecWizardTest::UnitRoutes() {
    std::string text;
    for (const auto& r : rig->device->Routes().Log()) {
        text += (text.empty() ? "" : " ") + std::to_string(r.source) + ">" + std::to_string(r.destination);
    }
    rig->device->Routes().ClearLog();
    return text;
}

void AecWizardTest::PostEnd(CPanelDlg& panel, WPARAM code, int runId) {
    auto payload = std::make_unique<AudioRunPayload>();
    payload->runId = runId;
    panel.PostMessage(WM_AUDIO_FINISHED, code, 0, std::move(payload));
}

void AecWizardTest::ExpectPanelAsModel(CDialog& d, CAECDlg& panel, const WizardPanelModel& m) {
    EXPECT_EQ(panel.m_nRunState, m.state);
    EXPECT_EQ(driver.Text(d, 1083), m.button) << "state " << m.state;
    EXPECT_EQ(driver.Text(d, 1080), m.status) << "state " << m.state;
    EXPECT_EQ(panel.m_Selection, m.selection) << "state " << m.state;
    const bool greyed = (panel.m_Menu.GetMenuState(0, MF_BYPOSITION) & MF_GRAYED) != 0;
    EXPECT_EQ(greyed, m.menusGreyed) << "state " << m.state;
    EXPECT_EQ((panel.m_Menu.GetMenuState(2, MF_BYPOSITION) & MF_GRAYED) != 0, m.menusGreyed);
    const int touched[] = {1069, 1070, 1073, 1072, 1142, 1144, 1145, 1143, 1008, 1082, 1101,
                           1095, 1097, 1141, 1193, 1191, 1192};
    for (int id : touched) {
        EXPECT_EQ(driver.Visible(d, id), m.Shown(id)) << "control " << id << " in state " << m.state;
    }
    // The points' and the scopes' tips are the wizard's alone.
    for (int id : {1069, 1070, 1073, 1072, 1142, 1144, 1145, 1143}) {
        const std::vector<std::string> tip = driver.ToolTipLines(d, id);
        EXPECT_EQ(tip.empty() ? std::string() : tip[0], m.Tip(id)) << "tip of " << id << " in state " << m.state;
    }
    const int pictures[] = {145, 146, 143, 144};
    for (int id : {1069, 1070, 1073, 1072}) {
        if (m.Icon(id) == 0) continue;
        const auto at = std::find(std::begin(pictures), std::end(pictures), m.Icon(id)) - std::begin(pictures);
        EXPECT_EQ(driver.Icon(d, id), panel.m_hPointIcon[static_cast<std::size_t>(at)]) << "icon of " << id;
    }
}

std::string AecWizardTest::ModelRoutes(const WizardPanelModel& m) {
    std::string text;
    for (const Route& r : m.routes) {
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

std::vector<std::uint8_t> AecWizardTest::LastRecordingBytes() const {
    return test::ReadFile(CPanelDlg::LastRecordingPath());
}

}  // namespace kv::test
