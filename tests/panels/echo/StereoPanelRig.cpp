/*
 * Run builds a fresh stereo panel each time. PlugStereo plugs the unit and then overwrites all
 * eight of its volume bytes.
 */
#include "tests/panels/echo/StereoPanelRig.h"

namespace kv::test {

void StereoPanelTest::Run(const std::function<void(CStereoAECDlg&, CDialog&)>& script) {
    CStereoAECDlg panel(CStereoAECDlg::IDD, nullptr);
    RunPanel(panel, script);
}

SetupDeviceRig& StereoPanelTest::PlugStereo(std::uint16_t algorithm, const std::array<std::uint8_t, 8>& volumes) {
    Plug(algorithm);
    rig->device->volumes = volumes;
    return *rig;
}

}  // namespace kv::test
