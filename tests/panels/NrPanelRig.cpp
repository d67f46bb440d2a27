/*
 * Runs the noise-reduction panel modally on a fresh simulated unit and reads back what it sent and
 * the levels the unit holds.
 */
#include "tests/panels/NrPanelRig.h"

#include "app/AlgorithmTable.h"
#include "app/SetupRecord.h"

namespace kv::test {

void NrPanelTest::Run(const std::function<void(CNRDlg&, CDialog&)>& script) {
    CNRDlg panel(nullptr);
    // The script is queued before DoModal, which blocks; it runs inside the open dialog and then
    // closes it with 1.
    driver.OnNextModal([&](CDialog& d) {
        script(panel, d);
        d.EndDialog(1);
    });
    panel.DoModal();
}

SetupDeviceRig& NrPanelTest::PlugWith(std::uint16_t algorithm, const std::array<std::uint8_t, 8>& volumes, int level) {
    // The old rig is dropped first; an unknown algorithm leaves the record's channel count as it
    // was.
    rig.reset();
    FirmwareProfile profile = SimulatedSetupDevice::DefaultProfile();
    profile.algorithmId = algorithm;
    profile.protocolLevel = level;
    rig.emplace(profile);
    rig->device->volumes = volumes;
    TheSetup().AlgorithmID = static_cast<std::int16_t>(algorithm);
    if (const AlgorithmInfo* info = FindAlgorithm(algorithm)) TheSetup().NumChannels = info->numChannels;
    return *rig;
}

NrPanelTest::Traffic NrPanelTest::Sent() {
    Traffic traffic;
    for (const std::vector<std::uint8_t>& s : rig->Sent()) {
        if (s.size() == 2) {
            const auto word = static_cast<std::uint16_t>(s[0] << 8 | s[1]);
            if (word != 0x0555) traffic.words.push_back(word);
        } else if (s.size() == 8 && s[3] == 2) {
            std::array<std::uint8_t, 8> request{};
            std::copy(s.begin(), s.end(), request.begin());
            traffic.levelRequests.push_back(request);
        }
    }
    return traffic;
}

std::vector<std::uint16_t> NrPanelTest::UnitLevel(int parameter) const {
    return rig->device->ParameterValues(2, static_cast<std::uint8_t>(parameter));
}

}  // namespace kv::test
