/*
 * Gives echo-panel tests a fake PC mixer card standing for the device's USB audio, and reads back
 * the first value of that card's volume and mute controls.
 */
#include "tests/panels/echo/EchoPanelRig.h"

namespace kv::test {

void EchoPanelTest::SetUp() {
    PanelTest::SetUp();
    card = mixer.AddSoundCard("Orvl KV210 USB Audio");
}

// at(0) reads only the first channel of the control and throws if the control holds no values.
std::uint32_t EchoPanelTest::PcPlaybackVolume() { return mixer.ControlById(card.mixer, card.masterVolume).values.at(0); }
std::uint32_t EchoPanelTest::PcRecordVolume() { return mixer.ControlById(card.mixer, card.recordVolume).values.at(0); }
bool EchoPanelTest::PcPlaybackMuted() { return mixer.ControlById(card.mixer, card.masterMute).values.at(0) != 0; }
bool EchoPanelTest::PcRecordMuted() { return mixer.ControlById(card.mixer, card.recordMute).values.at(0) != 0; }

}  // namespace kv::test
