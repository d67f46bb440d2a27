#pragma once
// The echo-canceller panel on the simulated unit (see EchoPanelRig.h).

#include <array>
#include <cstdint>
#include <functional>

#include "panels/CAECDlg.h"
#include "tests/panels/EchoPanelRig.h"

namespace kv::test {

class AecPanelTest : public EchoPanelTest {
protected:
    void Run(const std::function<void(CAECDlg& panel, CDialog& dlg)>& script) { RunPanel<CAECDlg>(script); }
    // A unit running `algorithm` whose volume channels hold `volumes`; the record has
    // `channels` channels.
    SetupDeviceRig& PlugWith(std::uint16_t algorithm, int channels, const std::array<std::uint8_t, 8>& volumes = {});
};

}  // namespace kv::test
