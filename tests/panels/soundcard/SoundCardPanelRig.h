#pragma once
// The sound-card panel on the simulated unit, with the unit's USB audio carrying its channels
// when a test records or plays through it, and a private folder for the files a test chooses.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "panels/soundcard/CSoundCardDlg.h"
#include "sim/SimulatedAudioDevice.h"
#include "sim/SoundCardUnitAudio.h"
#include "tests/audio/AudioTestFiles.h"
#include "tests/audio/FastSoundClock.h"
#include "tests/panels/PanelTestRig.h"

namespace kv::test {

class SoundCardPanelTest : public PanelTest {
protected:
    void TearDown() override;

    // A unit running `algorithm` (or none, off line); the record runs it with its channels and
    // its stream's rate.
    void Open(std::uint16_t algorithm, bool onLine = true);
    // Opens the panel on the unit as it is, runs the script inside it, then closes it.
    void Run(const std::function<void(CSoundCardDlg& panel, CDialog& dlg)>& script);

    // From here on the unit's USB audio is the simulated sound card of the record's channels.
    SoundCardUnitAudio& UseUnitAudio();
    // The unit's audio, and the engine beside it, run at the real pace rather than on the fast
    // clock: for runs whose timing is the point. Before UseUnitAudio.
    void AtRealPace();
    // The frames the unit has sent since the PC last started recording.
    std::uint64_t CapturedFrames() const;
    // Handles the panel's messages until `done` holds; false when it did not within seconds.
    bool PumpUntil(const std::function<bool()>& done);
    // A file of the test's folder.
    std::string File(const std::string& name) const { return files.File(name); }
    // The panel's last recording, or its file of channel k (1 to 6).
    static std::string LastRecording(int channel = 0);

    TempDir files;
    std::shared_ptr<SoundCardUnitAudio> unitModel;
    std::shared_ptr<std::atomic<std::uint64_t>> capturedFrames = std::make_shared<std::atomic<std::uint64_t>>(0);
    std::unique_ptr<FastSoundClock> unitClock;  // outlives the unit's clock thread
    std::unique_ptr<SimulatedAudioDevice> unitAudio;
};

}  // namespace kv::test
