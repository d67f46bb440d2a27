#include "tests/panels/AecPanelRig.h"

#include <gtest/gtest.h>

#include "app/SetupRecord.h"

namespace kv::test {

void AecPanelTest::SetUp() {
    PanelTest::SetUp();
    card = mixer.AddSoundCard("Orvl KV210 USB Audio");
}

void AecPanelTest::Run(const std::function<void(CAECDlg&, CDialog&)>& script) {
    CAECDlg panel(nullptr);
    RunPanel(panel, script);
}

SetupDeviceRig& AecPanelTest::PlugWith(std::uint16_t algorithm, int channels, const std::array<std::uint8_t, 8>& volumes) {
    Plug(algorithm);
    rig->device->volumes = volumes;
    TheSetup().NumChannels = static_cast<std::uint8_t>(channels);
    return *rig;
}

std::vector<std::uint16_t> AecPanelTest::SentWords() {
    std::vector<std::uint16_t> words;
    for (std::uint16_t w : rig->Words()) {
        if (w != 0x0555) words.push_back(w);
    }
    return words;
}

std::uint32_t AecPanelTest::PcPlaybackVolume() { return mixer.ControlById(card.mixer, card.masterVolume).values.at(0); }
std::uint32_t AecPanelTest::PcRecordVolume() { return mixer.ControlById(card.mixer, card.recordVolume).values.at(0); }
bool AecPanelTest::PcPlaybackMuted() { return mixer.ControlById(card.mixer, card.masterMute).values.at(0) != 0; }
bool AecPanelTest::PcRecordMuted() { return mixer.ControlById(card.mixer, card.recordMute).values.at(0) != 0; }

}  // namespace kv::test
