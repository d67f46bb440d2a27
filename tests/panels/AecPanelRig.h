#pragma once
// The echo-canceller panel on the simulated unit, with the device's USB audio on a scripted PC
// mixer so that the panel's PC-line calls can be read back.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "panels/CAECDlg.h"
#include "tests/audio/FakeMixerSystem.h"
#include "tests/panels/DiagramChecks.h"
#include "tests/panels/PanelTestRig.h"

namespace kv::test {

// What lies over what on purpose in the echo-canceller panel's drawing: the pictures and blocks
// that sit on a wire, the two places where a 3-way path crosses the other USB row, and the scopes
// over their points.
std::vector<DrawingStack> AecStacks();

class AecPanelTest : public PanelTest {
protected:
    void SetUp() override;

    // Opens a panel on the unit (or off line) as it is, runs the script inside it, then closes it.
    void Run(const std::function<void(CAECDlg& panel, CDialog& dlg)>& script);
    // A unit running `algorithm` whose volume channels hold `volumes`; the record has
    // `channels` channels.
    SetupDeviceRig& PlugWith(std::uint16_t algorithm, int channels, const std::array<std::uint8_t, 8>& volumes = {});

    std::uint8_t UnitVolume(int channel) const { return rig->device->volumes[static_cast<std::size_t>(channel)]; }

    // The PC's lines of the device's USB audio.
    std::uint32_t PcPlaybackVolume();
    std::uint32_t PcRecordVolume();
    bool PcPlaybackMuted();
    bool PcRecordMuted();

    FakeMixerSystem mixer;
    FakeMixerSystem::CardIds card{};
};

}  // namespace kv::test
