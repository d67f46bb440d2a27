#include "tests/panels/MixerPanelRig.h"

#include "app/SetupRecord.h"

namespace kv::test {

SetupDeviceRig& MixerPanelTest::PlugMixer(std::uint16_t algorithm, const std::array<std::uint8_t, 8>& volumes,
                                          const std::array<std::uint8_t, 4>& weights, std::initializer_list<int> blocksOn) {
    Plug(algorithm);
    rig->device->volumes = volumes;
    rig->device->mixWeights = weights;
    rig->device->switchesOff = 0xFFFFFFFF;
    for (int block : blocksOn) rig->device->SetSwitch(block, true);
    return *rig;
}

MixerPanelTest::Traffic MixerPanelTest::Sent() {
    Traffic traffic;
    for (const std::vector<std::uint8_t>& s : rig->Sent()) {
        if (s.size() == 2) {
            const auto word = static_cast<std::uint16_t>(s[0] << 8 | s[1]);
            if (word != 0x0555) traffic.words.push_back(word);
        } else if (s.size() == 8 && s[1] == 0x00) {
            traffic.weights.push_back({s[2], (s[4] & 0x80) != 0, s[5] & 0x7F});
            traffic.weightBytes.push_back(s);
        }
    }
    return traffic;
}

}  // namespace kv::test
