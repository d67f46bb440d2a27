#pragma once
// An echo-cancelling panel on the simulated unit, with the device's USB audio on a scripted PC
// mixer so that the panel's PC-line calls can be read back.

#include <cstdint>

#include "tests/audio/FakeMixerSystem.h"
#include "tests/panels/PanelTestRig.h"

namespace kv::test {

class EchoPanelTest : public PanelTest {
protected:
    void SetUp() override;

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
