/*
 * Builds the world each panel test runs in and takes it down afterwards. SetUp lays the run
 * folder, a fake sound system with two outputs and one input, the settings key, the path settings,
 * the two test signal files and the panel registrations over the base environment; TearDown undoes
 * them in reverse. Plug replaces any earlier simulated unit with one running the given algorithm
 * and makes the record agree. Unplugged does the same and then disconnects it, so the rig exists
 * in both cases. SentWords and StepsOfTheRecord read what Plug left behind.
 */
#include "tests/panels/PanelTestRig.h"

#include "app/AlgorithmTable.h"
#include "app/ProgramLink.h"
#include "audio/DelayMeasureSignal.h"
#include "audio/LoadTestSignal.h"
#include "panels/RegisterPanels.h"
#include "platform/sound/SoundSystem.h"

namespace kv::test {

void PanelTest::SetUp() {
    SetupTestEnvironment::SetUp();
    TheApp().m_bKernelDeviceEvents = false;
    TheApp().m_strInstanceFolder = (root_ / "run").string();
    pcSpeakers = sound.AddWaveOut("PC Speakers");
    deviceOut = sound.AddWaveOut("Orvl KV210 Out");
    deviceIn = sound.AddWaveIn("Orvl KV210 In");
    SetSoundSystem(&sound);
    // The settings key and the path settings name the same install and data folders, so code
    // reading either one sees the same places.
    WriteSettingsKey("Install Directory=" + InstallFolder().string() + "\nData Directory=" + (root_ / "data").string() +
                     "\n");
    ThePathSettings().InstallDirectory = InstallFolder().string();
    ThePathSettings().DataDirectory = (root_ / "data").string();
    // The signal files go into the install folder; a failed write ends SetUp at once, through
    // ASSERT.
    ASSERT_TRUE(WriteLoadTestSignal((InstallFolder() / "WaveFiles" / "LoadTest.wav").string()));
    ASSERT_TRUE(WriteDelayMeasureSignal((InstallFolder() / "WaveFiles" / "DelayMeasure.wav").string()));
    RegisterPanels(ThePanelTable());
}

void PanelTest::TearDown() {
    // Reverse of SetUp: first the unit, then the sound system, then the base environment.
    rig.reset();
    SetSoundSystem(nullptr);
    SetupTestEnvironment::TearDown();
}

SetupDeviceRig& PanelTest::Plug(std::uint16_t algorithm) {
    rig.reset();
    FirmwareProfile profile = SimulatedSetupDevice::DefaultProfile();
    profile.algorithmId = algorithm;
    rig.emplace(profile);
    TheSetup().AlgorithmID = static_cast<std::int16_t>(algorithm);
    // The channel count is taken from the algorithm table only when the table knows the id;
    // otherwise the record keeps its previous count.
    if (const AlgorithmInfo* info = FindAlgorithm(algorithm)) TheSetup().NumChannels = info->numChannels;
    return *rig;
}

SetupDeviceRig& PanelTest::Unplugged(std::uint16_t algorithm) {
    Plug(algorithm);
    rig->device->Unplug();
    return *rig;
}

std::vector<std::uint16_t> PanelTest::SentWords() {
    std::vector<std::uint16_t> words;
    for (std::uint16_t w : rig->Words()) {
        // Drops every 0x0555 word wherever it appears and keeps the other words in their order.
        if (w != 0x0555) words.push_back(w);
    }
    return words;
}

PanelLoopSteps PanelTest::StepsOfTheRecord() {
    PanelLoopSteps steps;
    // The lambda reads the record each time it is called, so it follows later changes to
    // AlgorithmID.
    steps.algorithmId = [] { return static_cast<int>(TheSetup().AlgorithmID); };
    return steps;
}

std::filesystem::path PanelTest::LastSetupFile() const {
    return std::filesystem::path(ThePathSettings().DataDirectory) / "Setups" / "LastSetup.psf";
}

}  // namespace kv::test
