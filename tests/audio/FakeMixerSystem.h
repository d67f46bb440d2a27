#pragma once
// A scripted PC mixer for tests: wave devices with product names and mixer answers, mixers with
// destination and source lines, controls by type with their values and list texts, and switches
// for the failures a real driver shows. Every value write is recorded.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sound/MixerSystem.h"

namespace kv::test {

class FakeMixerSystem final : public MixerSystem {
public:
    struct Control {
        MixerControl info;
        std::vector<std::uint32_t> values;
        std::vector<MixerListText> texts;
        bool failValueReads = false;
    };
    struct Line {
        MixerLine info;
        std::vector<Control> controls;
        int readError = MMSYSERR_NOERROR;  // every read answers this
        int readsBeforeError = -1;         // ≥ 0: that many reads work, then MMSYSERR_ERROR
        int reads = 0;
    };
    struct Destination {
        Line line;
        std::vector<Line> sources;
    };
    struct Mixer {
        std::string name;
        std::vector<Destination> destinations;
        int capsFailures = 0;  // the first this many capability reads fail
    };
    struct WaveDevice {
        std::string name;
        std::uint32_t mixer = 0;
        int idError = MMSYSERR_NOERROR;
    };
    struct Write {
        std::uint32_t mixer, controlId;
        std::vector<std::uint32_t> values;
    };

    // Installs itself for its lifetime and restores the previous system afterwards.
    FakeMixerSystem();
    ~FakeMixerSystem() override;
    FakeMixerSystem(const FakeMixerSystem&) = delete;
    FakeMixerSystem& operator=(const FakeMixerSystem&) = delete;

    // Building the PC. Lines get ids unique within their mixer.
    std::uint32_t AddMixer(const std::string& name);
    std::uint32_t AddDestination(std::uint32_t mixer, std::uint32_t componentType,
                                 std::uint32_t channels = 2);
    std::uint32_t AddSource(std::uint32_t mixer, std::uint32_t destination,
                            std::uint32_t componentType, std::uint32_t channels = 2);
    // A control on the destination (source kNoMixerId) or on a source; returns its id.
    std::uint32_t AddControl(std::uint32_t mixer, std::uint32_t destination, std::uint32_t source,
                             std::uint32_t type, std::uint32_t flags = 0);
    // A sound card as the device's USB audio shows it: a recording destination with a volume
    // and a mute, a speaker destination with the same two and, optionally, a wave-output source
    // with them too. The ids of the six controls (0 where absent) on its mixer.
    struct CardIds {
        std::uint32_t mixer, recordVolume, recordMute, masterVolume, masterMute, waveVolume = 0, waveMute = 0;
    };
    CardIds AddSoundCard(const std::string& product, bool waveSource = true);
    // A MUX or MIXER list on a destination with one entry per source line, all selected.
    std::uint32_t AddList(std::uint32_t mixer, std::uint32_t destination, std::uint32_t type);
    void AddWaveIn(const std::string& name, std::uint32_t mixer, int idError = MMSYSERR_NOERROR);
    void AddWaveOut(const std::string& name, std::uint32_t mixer, int idError = MMSYSERR_NOERROR);

    Line& LineAt(std::uint32_t mixer, std::uint32_t destination, std::uint32_t source);
    Control& ControlById(std::uint32_t mixer, std::uint32_t controlId);
    Mixer& MixerAt(std::uint32_t mixer) { return mixers_.at(mixer); }
    void SetMixerCount(std::uint32_t count) { mixerCount_ = count; }  // overrides the real count

    const std::vector<Write>& Writes() const { return writes_; }
    const std::vector<unsigned>& Sleeps() const { return sleeps_; }

    std::uint32_t waveInGetNumDevs() override;
    int waveInGetProductName(std::uint32_t device, std::string& name) override;
    std::uint32_t waveOutGetNumDevs() override;
    int waveOutGetProductName(std::uint32_t device, std::string& name) override;
    std::uint32_t mixerGetNumDevs() override;
    int mixerGetDevCaps(std::uint32_t mixer, MixerCaps& caps) override;
    int mixerGetID(std::uint32_t device, bool waveOut, std::uint32_t& mixer) override;
    int mixerGetDestinationLine(std::uint32_t mixer, std::uint32_t destination,
                                MixerLine& line) override;
    int mixerGetSourceLine(std::uint32_t mixer, std::uint32_t destination, std::uint32_t source,
                           MixerLine& line) override;
    int mixerGetLineControl(std::uint32_t mixer, std::uint32_t lineId, std::uint32_t controlType,
                            MixerControl& control) override;
    int mixerGetListTexts(std::uint32_t mixer, std::uint32_t controlId, std::uint32_t items,
                          std::vector<MixerListText>& texts) override;
    int mixerGetControlValues(std::uint32_t mixer, std::uint32_t controlId, std::uint32_t channels,
                              std::uint32_t items, std::vector<std::uint32_t>& values) override;
    int mixerSetControlValues(std::uint32_t mixer, std::uint32_t controlId, std::uint32_t channels,
                              std::uint32_t items, const std::vector<std::uint32_t>& values) override;
    void Sleep(unsigned milliseconds) override { sleeps_.push_back(milliseconds); }

private:
    int ReadLine(Line& line, MixerLine& out);
    Line* LineById(std::uint32_t mixer, std::uint32_t lineId);
    Control* FindControl(std::uint32_t mixer, std::uint32_t controlId);

    std::vector<Mixer> mixers_;
    std::vector<WaveDevice> waveIn_, waveOut_;
    std::vector<Write> writes_;
    std::vector<unsigned> sleeps_;
    std::uint32_t nextLineId_ = 0x100;
    std::uint32_t nextControlId_ = 1;
    int mixerCount_ = -1;
    MixerSystem* previous_;
};

}  // namespace kv::test
