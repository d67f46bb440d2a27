#pragma once
// The echo-canceller panel on the simulated unit (see EchoPanelRig.h).

#include <array>
#include <cstdint>
#include <functional>

#include "panels/echo/CAECDlg.h"
#include "tests/panels/DiagramChecks.h"
#include "tests/panels/echo/EchoPanelRig.h"

namespace kv::test {

// What lies over what on purpose in the echo-canceller panel's drawing: the pictures and blocks
// that sit on a wire, the two places where a 3-way path crosses the other USB row, and the scopes
// over their points.
std::vector<DrawingStack> AecStacks();

class AecPanelTest : public EchoPanelTest {
protected:
    void Run(const std::function<void(CAECDlg& panel, CDialog& dlg)>& script) { RunPanel<CAECDlg>(script); }
    // A unit running `algorithm` whose volume channels hold `volumes`; the record has
    // `channels` channels.
    SetupDeviceRig& PlugWith(std::uint16_t algorithm, int channels, const std::array<std::uint8_t, 8>& volumes = {});
};

}  // namespace kv::test
