/*
 * Prepares a simulated unit for mixer tests and reads what the panel sent back as exchanges that
 * print readably when a comparison fails.
 */
#include "tests/panels/MixerPanelRig.h"

#include <iomanip>

#include "app/SetupRecord.h"

namespace kv::test {

std::ostream& operator<<(std::ostream& out, const Exchange& e) {
    // Input 0 marks a command word; hex is reset afterwards so later numbers print in decimal.
    if (e.input == 0) return out << "word " << std::hex << e.word << std::dec;
    return out << "weight " << e.input << (e.muted ? " muted " : " selected ") << e.weight;
}

SetupDeviceRig& MixerPanelTest::PlugMixer(std::uint16_t algorithm, const std::array<std::uint8_t, 8>& volumes,
                                          const std::array<std::uint8_t, 4>& weights, std::initializer_list<int> blocksOn) {
    Plug(algorithm);
    rig->device->volumes = volumes;
    rig->device->mixWeights = weights;
    // Every block off first, then only the listed ones on.
    rig->device->switchesOff = 0xFFFFFFFF;
    for (int block : blocksOn) rig->device->SetSwitch(block, true);
    return *rig;
}

std::vector<Exchange> MixerPanelTest::Exchanges() {
    std::vector<Exchange> sent;
    for (const std::vector<std::uint8_t>& s : rig->Sent()) {
        if (s.size() == 2) {
            const auto word = static_cast<std::uint16_t>(s[0] << 8 | s[1]);
            if (word != 0x0555) sent.push_back(WordOf(word));
        } else if (s.size() == 8 && s[1] == 0x00) {
            // Bit 7 of byte 4 is the mute flag, and byte 5's low seven bits are the weight, so
            // 0x85 gives 5.
            sent.push_back(WeightOf(s[2], (s[4] & 0x80) != 0, s[5] & 0x7F));
        }
    }
    return sent;
}

}  // namespace kv::test
