/*
 * Gives the noise-reduction panel tests their rig. NrDrawingStacks collects, from the panel's
 * dialog template, which control ids may sit on the wires of its drawing. PlugWith builds a fresh
 * simulated unit and sets the setup record to match it. Sent splits the unit's transcript into
 * command words and page 2 parameter requests. UnitLevel reads a page 2 parameter back from the
 * unit.
 */
#include "tests/panels/nr/NrPanelRig.h"

#include "app/AlgorithmTable.h"
#include "app/SetupRecord.h"
#include "panels/nr/NrControls.h"
#include "res/ResourceStore.h"

namespace kv::test {

std::vector<DrawingStack> NrDrawingStacks() {
    std::vector<int> wires;
    std::vector<int> onWires;
    // Every control of the template is sorted by kind alone; ids that match no kind below are left
    // out of both lists.
    for (const res::ControlTemplate& c : res::ResourceStore::Instance().Dialog(CNRDlg::IDD)->controls) {
        using K = res::ControlKind;
        if (c.kind == K::LineHorizontal || c.kind == K::LineVertical) wires.push_back(c.id);
        // Arrowheads and branch dots (the 16 px pictures), blocks, volume frames and their
        // sliders, level bars.
        const bool small = c.kind == K::Icon && c.width == 16;
        // A 16 px wide icon counts as lying on a wire; icons of any other width do not.
        if (small || c.kind == K::EtchedFrame || c.kind == K::SliderHorizontal || c.kind == K::ProgressVertical) {
            onWires.push_back(c.id);
        }
    }
    // These ids go into the list as they stand, whatever their kind in the template.
    for (int id : {nr::kOutput1Adder, nr::kOutput2Adder, 1069, 1070, 1073, 1072, 1075, 1076, 1116, 1117}) {
        onWires.push_back(id);
    }
    // One stack only: everything collected may lie on any of the collected lines.
    return {{onWires, wires}};
}

void NrPanelTest::Run(const std::function<void(CNRDlg&, CDialog&)>& script) { RunPanel<CNRDlg>(script); }

SetupDeviceRig& NrPanelTest::PlugWith(std::uint16_t algorithm, const std::array<std::uint8_t, 8>& volumes, int level) {
    // The old rig is destroyed before the new one is built, so two simulated units never exist at
    // once.
    rig.reset();
    FirmwareProfile profile = SimulatedSetupDevice::DefaultProfile();
    profile.algorithmId = algorithm;
    profile.protocolLevel = level;
    rig.emplace(profile);
    rig->device->volumes = volumes;
    TheSetup().AlgorithmID = static_cast<std::int16_t>(algorithm);
    // An algorithm missing from the table leaves NumChannels as the record last held it.
    if (const AlgorithmInfo* info = FindAlgorithm(algorithm)) TheSetup().NumChannels = info->numChannels;
    return *rig;
}

NrPanelTest::Traffic NrPanelTest::Sent() {
    Traffic traffic;
    for (const std::vector<std::uint8_t>& s : rig->Sent()) {
        if (s.size() == 2) {
            // The two bytes are read high byte first: {0x52, 0x0A} becomes 0x520A.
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
    // The parameter is cast to a byte, so values above 255 wrap.
    return rig->device->ParameterValues(2, static_cast<std::uint8_t>(parameter));
}

}  // namespace kv::test
