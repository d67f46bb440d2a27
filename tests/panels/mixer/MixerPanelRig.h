#pragma once
// The mixer panel on the simulated unit (see EchoPanelRig.h), with the unit's mixer weights and
// what the panel sends: command words and the weight requests, in one order.

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <vector>

#include "panels/mixer/CMixerDlg.h"
#include "tests/panels/DiagramChecks.h"
#include "tests/panels/echo/EchoPanelRig.h"

namespace kv::test {

// One command word, or one weight request (input 1-4, muted, weight).
struct Exchange {
    std::uint16_t word = 0;
    int input = 0;
    bool muted = false;
    int weight = 0;
    bool operator==(const Exchange&) const = default;
};
inline Exchange WordOf(std::uint16_t word) { return {word, 0, false, 0}; }
inline Exchange WeightOf(int input, bool muted, int weight) { return {0, input, muted, weight}; }
std::ostream& operator<<(std::ostream& out, const Exchange& e);

// What lies over what on purpose in the mixer panel's drawing: the pictures, blocks and volumes
// that sit on a wire, and the places where a path crosses a USB row.
std::vector<DrawingStack> MixerStacks();

class MixerPanelTest : public EchoPanelTest {
protected:
    void Run(const std::function<void(CMixerDlg& panel, CDialog& dlg)>& script) { RunPanel<CMixerDlg>(script); }
    // A unit running `algorithm` (518 or 540) whose volume channels hold `volumes` and whose
    // inputs hold `weights` (bit 7: not selected), every block off but those given.
    SetupDeviceRig& PlugMixer(std::uint16_t algorithm, const std::array<std::uint8_t, 8>& volumes,
                              const std::array<std::uint8_t, 4>& weights, std::initializer_list<int> blocksOn = {});

    // The words (without the connection checks) and weight requests sent since the last look.
    std::vector<Exchange> Exchanges();

    std::uint8_t UnitWeight(int input) const { return rig->device->mixWeights[static_cast<std::size_t>(input - 1)]; }
};

}  // namespace kv::test
