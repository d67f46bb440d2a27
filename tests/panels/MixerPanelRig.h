#pragma once
// The mixer panel on the simulated unit (see EchoPanelRig.h), with the unit's mixer weights and
// the weight requests the panel sends on the program-wide link.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "panels/CMixerDlg.h"
#include "tests/panels/EchoPanelRig.h"

namespace kv::test {

// One weight request as the unit gets it: input, muted, weight.
struct WeightRequest {
    int input = 0;
    bool muted = false;
    int weight = 0;
    bool operator==(const WeightRequest&) const = default;
};

class MixerPanelTest : public EchoPanelTest {
protected:
    void Run(const std::function<void(CMixerDlg& panel, CDialog& dlg)>& script) { RunPanel<CMixerDlg>(script); }
    // A unit running `algorithm` (518 or 540) whose volume channels hold `volumes` and whose
    // inputs hold `weights` (bit 7 not selected); every block switched off but those given.
    SetupDeviceRig& PlugMixer(std::uint16_t algorithm, const std::array<std::uint8_t, 8>& volumes,
                              const std::array<std::uint8_t, 4>& weights, std::initializer_list<int> blocksOn = {});

    // What was sent since the last look: command words (without the connection checks) and the
    // weight requests, each in order.
    struct Traffic {
        std::vector<std::uint16_t> words;
        std::vector<WeightRequest> weights;
        std::vector<std::vector<std::uint8_t>> weightBytes;
    };
    Traffic Sent();

    std::uint8_t UnitWeight(int input) const { return rig->device->mixWeights[static_cast<std::size_t>(input - 1)]; }
};

}  // namespace kv::test
