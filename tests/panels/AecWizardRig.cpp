#include "tests/panels/AecWizardRig.h"

#include <chrono>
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

std::vector<std::uint8_t> AecWizardTest::LastRecordingBytes() const {
    return test::ReadFile(CPanelDlg::LastRecordingPath());
}

}  // namespace kv::test
