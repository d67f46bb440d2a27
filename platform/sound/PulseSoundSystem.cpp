/*
 * Turns wave device ids and formats into PulseAudio streams. The format is mapped to a libpulse
 * sample spec, the device list is fetched fresh from the shared connection, the id is resolved to
 * a server name, and only then is a stream made and connected. The caller's pointer is reset first
 * and filled only after Connect succeeds, so it is empty on any failure. All streams opened here
 * add to the same two atomic counters, which Counters reads.
 */
#include "platform/sound/PulseSoundSystem.h"

#include "platform/sound/PulseWaveInStream.h"
#include "platform/sound/PulseWaveOutStream.h"

namespace kv {

namespace {

// The formats a wave stream may carry; anything else is refused as the wave devices refuse it.
bool ToSampleSpec(const WAVEFORMATEX& f, pa_sample_spec& spec) {
    // Only integer PCM maps to a libpulse format. The bit depth picks a little-endian format, and
    // 8 bits is unsigned as in wave data.
    if (f.wFormatTag != WAVE_FORMAT_PCM) return false;
    switch (f.wBitsPerSample) {
        case 8: spec.format = PA_SAMPLE_U8; break;
        case 16: spec.format = PA_SAMPLE_S16LE; break;
        case 24: spec.format = PA_SAMPLE_S24LE; break;
        case 32: spec.format = PA_SAMPLE_S32LE; break;
        default: return false;
    }
    // This narrows the channel count to 8 bits, but the check below tests nChannels itself, so a
    // count of 256 (which narrows to 0) still fails.
    spec.channels = static_cast<std::uint8_t>(f.nChannels);
    spec.rate = f.nSamplesPerSec;
    // The block align must be exactly one frame. For example, 2 channels of 24 bits need 2 * 3 =
    // 6; any other value is refused.
    return f.nChannels > 0 && f.nChannels <= PA_CHANNELS_MAX &&
           f.nBlockAlign == f.nChannels * (f.wBitsPerSample / 8) && pa_sample_spec_valid(&spec);
}

// The device's server name for an id; empty for the default device.
MMRESULT Resolve(const std::vector<WaveDeviceCaps>& list, std::uint32_t id, std::string& name) {
    name.clear();
    // WAVE_MAPPER gives an empty name, which the streams treat as the server's default device.
    if (id == WAVE_MAPPER) return MMSYSERR_NOERROR;
    // The id indexes the list as the server reports it now. An id taken from an earlier listing
    // may name another device if devices came or went.
    if (id >= list.size()) return MMSYSERR_BADDEVICEID;
    name = list[id].id;
    return MMSYSERR_NOERROR;
}

}  // namespace

std::vector<WaveDeviceCaps> PulseSoundSystem::WaveOutDevices() {
    std::vector<WaveDeviceCaps> out;
    m_connection.ListSinks(out);
    return out;
}

std::vector<WaveDeviceCaps> PulseSoundSystem::WaveInDevices() {
    std::vector<WaveDeviceCaps> out;
    m_connection.ListSources(out);
    return out;
}

MMRESULT PulseSoundSystem::OpenWaveOut(std::unique_ptr<WaveOutStream>& stream,
                                       std::uint32_t deviceId, const WAVEFORMATEX& format,
                                       WaveEvent& event) {
    stream.reset();
    pa_sample_spec spec;
    if (!ToSampleSpec(format, spec)) return WAVERR_BADFORMAT;
    std::vector<WaveDeviceCaps> sinks;
    // A failed listing means the server could not be asked.
    if (!m_connection.ListSinks(sinks)) return MMSYSERR_NODRIVER;
    std::string sink;
    if (const MMRESULT r = Resolve(sinks, deviceId, sink); r != MMSYSERR_NOERROR) return r;
    // If Connect fails, s is destroyed on return, and its destructor closes the half-made libpulse
    // stream.
    auto s = std::make_unique<PulseWaveOutStream>(m_connection, event, m_underruns);
    if (const MMRESULT r = s->Connect(sink, spec); r != MMSYSERR_NOERROR) return r;
    stream = std::move(s);
    return MMSYSERR_NOERROR;
}

MMRESULT PulseSoundSystem::OpenWaveIn(std::unique_ptr<WaveInStream>& stream,
                                      std::uint32_t deviceId, const WAVEFORMATEX& format,
                                      WaveEvent& event) {
    stream.reset();
    pa_sample_spec spec;
    if (!ToSampleSpec(format, spec)) return WAVERR_BADFORMAT;
    std::vector<WaveDeviceCaps> sources;
    if (!m_connection.ListSources(sources)) return MMSYSERR_NODRIVER;
    std::string source;
    if (const MMRESULT r = Resolve(sources, deviceId, source); r != MMSYSERR_NOERROR) return r;
    auto s = std::make_unique<PulseWaveInStream>(m_connection, event, m_overruns);
    if (const MMRESULT r = s->Connect(source, spec); r != MMSYSERR_NOERROR) return r;
    stream = std::move(s);
    return MMSYSERR_NOERROR;
}

PulseSoundSystem& SharedPulseSoundSystem() {
    // This is a function-local static, created on the first call with thread-safe initialisation.
    static PulseSoundSystem pulse;
    return pulse;
}

WaveStreamCounters PulseSoundSystem::Counters() {
    // These are two separate loads, so a count may move between them.
    return {m_underruns.load(), m_overruns.load()};
}

}  // namespace kv
