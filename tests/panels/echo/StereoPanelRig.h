#pragma once
// The stereo echo-canceller panel on the simulated unit (see EchoPanelRig.h).

#include <array>
#include <cstdint>
#include <functional>

#include "panels/echo/CStereoAECDlg.h"
#include "tests/panels/echo/EchoPanelRig.h"

namespace kv::test {

class StereoPanelTest : public EchoPanelTest {
protected:
    // Opens the panel on the unit (or off line) as it is, runs the script inside it, then closes it.
    void Run(const std::function<void(CStereoAECDlg& panel, CDialog& dlg)>& script);
    // A unit running `algorithm` (517 or 531) whose volume channels hold `volumes`.
    SetupDeviceRig& PlugStereo(std::uint16_t algorithm, const std::array<std::uint8_t, 8>& volumes = {});
};

}  // namespace kv::test
