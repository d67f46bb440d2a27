#pragma once
// The PC's sound devices and their mixers, as the mixer-line code asks for them: wave-in and
// wave-out devices by index with their product names, mixers by index with destination lines,
// the source lines of each destination, controls looked up by type, list texts and control
// values. Every call answers with a result code (0 or one of the MMSYSERR_/MIXERR_ numbers below),
// as the mixer-line code reports them. The tool installs the sound server's adapter; tests
// install a scripted one. This interface holds no sound-system types, so an adapter can live in
// the platform layer.
//
// The sound server's adapter is meant to present one mixer per wave device (playback devices and
// recording devices other than monitors, in the wave device lists' order, so mixerGetID is exact),
// each with a single destination (DST_SPEAKERS for playback, DST_WAVEIN for recording) carrying
// the device's channel count, a VOLUME and a MUTE control and no source lines; VOLUME 0 … 65535
// scales linearly onto the server's volume, value 1 to the left channel and value 2 onwards to
// the others. Every call is to return within a bounded time, as a mixer driver does.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sound/WaveTypes.h"

namespace kv {

// The result codes shared with the wave streams (MMSYSERR_NOERROR, _ERROR, _BADDEVICEID,
// _INVALHANDLE, _NODRIVER, _INVALPARAM) come from WaveTypes.h; these two only mixers give.
constexpr MMRESULT MMSYSERR_INVALFLAG = 10;
constexpr MMRESULT MIXERR_INVALLINE = 1024;

constexpr std::uint32_t MIXERLINE_COMPONENTTYPE_DST_UNDEFINED = 0;
constexpr std::uint32_t MIXERLINE_COMPONENTTYPE_DST_SPEAKERS = 4;
constexpr std::uint32_t MIXERLINE_COMPONENTTYPE_DST_HEADPHONES = 5;
constexpr std::uint32_t MIXERLINE_COMPONENTTYPE_DST_WAVEIN = 7;
constexpr std::uint32_t MIXERLINE_COMPONENTTYPE_SRC_LINE = 0x1002;
constexpr std::uint32_t MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE = 0x1003;  // 4099
constexpr std::uint32_t MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT = 0x1008;     // 4104

constexpr std::uint32_t MIXERCONTROL_CONTROLTYPE_VOLUME = 0x50030001;
constexpr std::uint32_t MIXERCONTROL_CONTROLTYPE_MUTE = 0x20010002;
constexpr std::uint32_t MIXERCONTROL_CONTROLTYPE_SINGLESELECT = 0x70010000;
constexpr std::uint32_t MIXERCONTROL_CONTROLTYPE_MUX = 0x70010001;
constexpr std::uint32_t MIXERCONTROL_CONTROLTYPE_MIXER = 0x71010001;
constexpr std::uint32_t MIXERCONTROL_CONTROLF_DISABLED = 0x80000000u;

constexpr std::uint32_t kNoMixerId = 0xFFFFFFFFu;  // "−1": no source, no control

struct MixerCaps {
    std::string name;
    std::uint32_t destinations = 0;
};

// A destination line (source == kNoMixerId when asked by destination) or one of its sources.
struct MixerLine {
    std::uint32_t destination = 0;
    std::uint32_t source = 0;
    std::uint32_t lineId = 0;
    std::uint32_t componentType = 0;
    std::uint32_t channels = 0;
    std::uint32_t connections = 0;  // source lines of a destination
    std::uint32_t controls = 0;
    std::string name;
};

struct MixerControl {
    std::uint32_t controlId = 0;
    std::uint32_t controlType = 0;
    std::uint32_t flags = 0;  // MIXERCONTROL_CONTROLF_DISABLED
    std::uint32_t items = 0;  // entries of a list control, 0 for a plain control
    std::string name;
};

// One entry of a list control: param1 is the line id of the line the entry selects.
struct MixerListText {
    std::uint32_t param1 = 0;
    std::uint32_t param2 = 0;
    std::string name;
};

class MixerSystem {
public:
    virtual ~MixerSystem() = default;

    virtual std::uint32_t waveInGetNumDevs() = 0;
    virtual int waveInGetProductName(std::uint32_t device, std::string& name) = 0;
    virtual std::uint32_t waveOutGetNumDevs() = 0;
    virtual int waveOutGetProductName(std::uint32_t device, std::string& name) = 0;

    virtual std::uint32_t mixerGetNumDevs() = 0;
    virtual int mixerGetDevCaps(std::uint32_t mixer, MixerCaps& caps) = 0;
    // The mixer of a wave-in (waveOut false) or wave-out device.
    virtual int mixerGetID(std::uint32_t device, bool waveOut, std::uint32_t& mixer) = 0;
    // Destination `destination` (source ignored), or its source `source`.
    virtual int mixerGetDestinationLine(std::uint32_t mixer, std::uint32_t destination,
                                        MixerLine& line) = 0;
    virtual int mixerGetSourceLine(std::uint32_t mixer, std::uint32_t destination,
                                   std::uint32_t source, MixerLine& line) = 0;
    // The line's first control of the type.
    virtual int mixerGetLineControl(std::uint32_t mixer, std::uint32_t lineId,
                                    std::uint32_t controlType, MixerControl& control) = 0;
    virtual int mixerGetListTexts(std::uint32_t mixer, std::uint32_t controlId, std::uint32_t items,
                                  std::vector<MixerListText>& texts) = 0;
    // `channels` × max(items, 1) unsigned values, item by item.
    virtual int mixerGetControlValues(std::uint32_t mixer, std::uint32_t controlId,
                                      std::uint32_t channels, std::uint32_t items,
                                      std::vector<std::uint32_t>& values) = 0;
    virtual int mixerSetControlValues(std::uint32_t mixer, std::uint32_t controlId,
                                      std::uint32_t channels, std::uint32_t items,
                                      const std::vector<std::uint32_t>& values) = 0;

    // The pause before asking a slow mixer driver a second time.
    virtual void Sleep(unsigned milliseconds) = 0;
};

// The mixer system in force (not owned). Without one installed there are no devices at all.
void SetMixerSystem(MixerSystem* system);
MixerSystem& Mixers();

}  // namespace kv
