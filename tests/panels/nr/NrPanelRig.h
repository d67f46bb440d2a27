#pragma once
// The noise-reduction panel on the simulated unit (or off line), with the words and parameter
// requests it sends read back from the unit's transcript.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "panels/nr/CNRDlg.h"
#include "tests/panels/DiagramChecks.h"
#include "tests/panels/PanelTestRig.h"

namespace kv::test {

// What lies on a wire of the panel's drawing on purpose: everything the rows and USB paths pass
// through (the wire runs on beneath it), the audio points and their level bars.
std::vector<DrawingStack> NrDrawingStacks();

class NrPanelTest : public PanelTest {
protected:
    // Opens a panel on the unit (or off line) as it is, runs the script inside it, then closes it.
    void Run(const std::function<void(CNRDlg& panel, CDialog& dlg)>& script);
    // A unit running `algorithm` at protocol level `level` whose volume channels hold `volumes`.
    SetupDeviceRig& PlugWith(std::uint16_t algorithm, const std::array<std::uint8_t, 8>& volumes = {}, int level = 13);

    // What the unit got since the last look: command words (without the connection checks,
    // 0x0555) and parameter requests of page 2 (the noise reducers' levels).
    struct Traffic {
        std::vector<std::uint16_t> words;
        std::vector<std::array<std::uint8_t, 8>> levelRequests;
    };
    Traffic Sent();
    std::vector<std::uint16_t> SentWords() { return Sent().words; }
    std::uint8_t UnitVolume(int channel) const { return rig->device->volumes[static_cast<std::size_t>(channel)]; }
    // The unit's page 2 parameter, or empty when it holds none.
    std::vector<std::uint16_t> UnitLevel(int parameter) const;
};

}  // namespace kv::test
