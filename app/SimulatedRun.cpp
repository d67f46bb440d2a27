#include "app/SimulatedRun.h"

#include <cstdio>
#include <vector>

#include "app/AlgorithmTable.h"
#include "app/ColorFilterPresets.h"
#include "app/PathSettings.h"
#include "audio/DelayMeasureSignal.h"
#include "audio/LoadTestSignal.h"
#include "platform/system/PathJoin.h"

namespace kv {

SimulatedRun::SimulatedRun(SimulatedFirmwareVersion firmware) {
    PrepareDataFolder();
    m_session = std::make_unique<SimulatedDeviceSession>(firmware);
    FitFlatColorFilters();
    // The unit records what its routes say, or the channels of its sound-card algorithm; the
    // machine's own devices stay usable beside it.
    SimulatedSetupDevice& unit = m_session->Device();
    m_sound = std::make_unique<SimulatedUnitSound>(unit.SharedRoutes(), [&unit] { return int{unit.RunningAlgorithm()}; });
    // Unplugged, the unit takes its USB audio with it.
    m_session->SetPlugObserver([this](bool plugged) { m_sound->Device().SetPlugged(plugged); });
    // The user who sent SIGUSR1 sees in the terminal what it did.
    m_session->SetPlugRequestObserver([](bool plugged) {
        std::fprintf(stderr, "kv210control: the simulated unit is %s\n", plugged ? "plugged in" : "unplugged");
    });
}

SimulatedRun::SimulatedRun(Clock& clock, SimulatedFirmwareVersion firmware) {
    PrepareDataFolder();
    m_session = std::make_unique<SimulatedDeviceSession>(clock, firmware);
    FitFlatColorFilters();
}

void SimulatedRun::FitFlatColorFilters() {
    // A unit leaves the factory with both colour filters flat, in the set of its program's
    // bandwidth (a program that samples at 16 kHz has the 8 kHz bandwidth).
    SimulatedSetupDevice& unit = m_session->Device();
    const AlgorithmInfo* program = FindAlgorithm(unit.RunningAlgorithm());
    const int bandwidth = program != nullptr && program->sampleRate > 16000 ? 2 : 1;
    const ColorFilterTaps& flat = ColorFilterSet(bandwidth)[0];
    unit.SetColorFilters(std::vector<std::uint16_t>(flat.begin(), flat.begin() + kColorFilterLengths[0]));
}

SimulatedRun::~SimulatedRun() {
    m_sound.reset();
    m_session.reset();
    PathSettings& paths = ThePathSettings();
    paths.InstallDirectory = m_previousInstallDirectory;
    paths.RunInstallDirectory = m_previousRunInstallDirectory;
}

void SimulatedRun::PrepareDataFolder() {
    PathSettings& paths = ThePathSettings();
    m_previousInstallDirectory = paths.InstallDirectory;
    m_previousRunInstallDirectory = paths.RunInstallDirectory;
    // Every id the algorithm page can derive, on both board variants.
    std::vector<int> ids;
    for (int id = 512; id <= 540; ++id) {
        if (FindAlgorithm(id) != nullptr) ids.push_back(id);
    }
    const int variants[] = {1, 2};
    if (m_folder.Path().empty() || !m_folder.WriteDataFiles(ids, variants)) {
        std::fprintf(stderr, "kv210control: could not write the simulated unit's firmware data files%s%s; "
                             "programming it will fail\n",
                     m_folder.Path().empty() ? "" : " in ", m_folder.Path().c_str());
        if (m_folder.Path().empty()) return;
    }
    // The folder stands for the install folder: the measurements' test signals lie there too.
    if (!WriteLoadTestSignal(JoinPath(m_folder.Path(), "WaveFiles/LoadTest.wav"))) {
        std::fprintf(stderr, "kv210control: could not write the DSP-load test signal in %s\n", m_folder.Path().c_str());
    }
    if (!WriteDelayMeasureSignal(JoinPath(m_folder.Path(), "WaveFiles/DelayMeasure.wav"))) {
        std::fprintf(stderr, "kv210control: could not write the far-end delay test signal in %s\n", m_folder.Path().c_str());
    }
    paths.RunInstallDirectory = m_folder.Path();
    paths.InstallDirectory = m_folder.Path();
}

}  // namespace kv
