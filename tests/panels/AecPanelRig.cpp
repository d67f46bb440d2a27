#include "tests/panels/AecPanelRig.h"

#include "app/SetupRecord.h"

namespace kv::test {

SetupDeviceRig& AecPanelTest::PlugWith(std::uint16_t algorithm, int channels, const std::array<std::uint8_t, 8>& volumes) {
    Plug(algorithm);
    rig->device->volumes = volumes;
    TheSetup().NumChannels = static_cast<std::uint8_t>(channels);
    return *rig;
}

}  // namespace kv::test
