/*
 * Presents each PulseAudio sink and each non-monitor source as a mixer with one destination that
 * carries a volume and a mute control. Mixer ids number the sinks first and then the sources, in
 * the server's list order. Every call lists the devices again through the shared PulseConnection
 * and resolves the id anew, so ids follow whatever devices the server has at that moment. Control
 * reads and writes go to the server by device name through Run, and LevelRequest and
 * SuccessRequest collect what the callbacks report. Control values 0 … 65535 map linearly onto 0 …
 * PA_VOLUME_NORM.
 */
#include "platform/sound/PulseMixerSystem.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/sound/PulseConnection.h"

namespace kv {

// What Resolve finds for one mixer id, copied out of the device lists so that it outlives them.
struct PulseMixerSystem::Device {
    bool sink = false;
    std::string name;         // the server's name of the sink or source
    std::string description;  // the product name the wave device lists show
    std::uint32_t channels = 0;
};

namespace {

// The top of the control's value range.
constexpr std::uint32_t kMaxValue = 65535;

// Volume and mute of one sink or source, as the server reports them.
struct LevelRequest {
    PulseConnection* connection = nullptr;
    bool done = false;
    bool found = false;
    pa_cvolume volume{};
    bool mute = false;
};

// A template, because sink and source info both carry volume and mute fields under the same names.
// The end mark or a null info ends the request; found stays false when no entry arrived, for
// instance for a name the server does not know.
template <typename Info>
void OnLevel(pa_context*, const Info* info, int eol, void* user) {
    auto* req = static_cast<LevelRequest*>(user);
    if (eol != 0 || info == nullptr) {
        req->done = true;
        req->connection->Notify();
        return;
    }
    req->found = true;
    req->volume = info->volume;
    req->mute = info->mute != 0;
}

struct SuccessRequest {
    PulseConnection* connection = nullptr;
    bool done = false;
    bool ok = false;
};

// The server's success flag is nonzero when it carried out the change.
void OnSuccess(pa_context*, int success, void* user) {
    auto* req = static_cast<SuccessRequest*>(user);
    req->ok = success != 0;
    req->done = true;
    req->connection->Notify();
}

// False when the request could not start, timed out, or found no device of that name; req must
// stay alive until this returns.
bool ReadLevel(PulseConnection& c, bool sink, const std::string& name, LevelRequest& req) {
    req.connection = &c;
    const bool ran = c.Run(
        [&]() -> pa_operation* {
            return sink ? pa_context_get_sink_info_by_name(c.Context(), name.c_str(), &OnLevel<pa_sink_info>, &req)
                        : pa_context_get_source_info_by_name(c.Context(), name.c_str(),
                                                             &OnLevel<pa_source_info>, &req);
        },
        req.done);
    return ran && req.found;
}

// True only when the operation finished in time and the server reported success; WriteMute answers
// in the same way.
bool WriteVolume(PulseConnection& c, bool sink, const std::string& name, const pa_cvolume& volume) {
    SuccessRequest req{&c};
    const bool ran = c.Run(
        [&]() -> pa_operation* {
            return sink ? pa_context_set_sink_volume_by_name(c.Context(), name.c_str(), &volume, &OnSuccess, &req)
                        : pa_context_set_source_volume_by_name(c.Context(), name.c_str(), &volume, &OnSuccess, &req);
        },
        req.done);
    return ran && req.ok;
}

bool WriteMute(PulseConnection& c, bool sink, const std::string& name, bool mute) {
    SuccessRequest req{&c};
    const bool ran = c.Run(
        [&]() -> pa_operation* {
            return sink ? pa_context_set_sink_mute_by_name(c.Context(), name.c_str(), mute ? 1 : 0, &OnSuccess, &req)
                        : pa_context_set_source_mute_by_name(c.Context(), name.c_str(), mute ? 1 : 0, &OnSuccess, &req);
        },
        req.done);
    return ran && req.ok;
}

}  // namespace

// This constructor owns a private connection; the other one borrows a connection that must outlive
// this object.
PulseMixerSystem::PulseMixerSystem() : m_own(std::make_unique<PulseConnection>()), m_connection(*m_own) {}

PulseMixerSystem::PulseMixerSystem(PulseConnection& connection) : m_connection(connection) {}

PulseMixerSystem::~PulseMixerSystem() = default;

// Rounds up after clamping to 65535. With PA_VOLUME_NORM at 65536, value 1 gives (65536 + 65534) /
// 65535 = 2, so a nonzero value never becomes silence, and 65535 gives exactly 65536.
std::uint32_t PulseMixerSystem::ToServerVolume(std::uint32_t value) {
    const std::uint64_t v = std::min(value, kMaxValue);
    return static_cast<std::uint32_t>((v * PA_VOLUME_NORM + kMaxValue - 1) / kMaxValue);
}

// Truncates, so 65536 reads back as 65535 and 32768 reads back as 32767. A round trip holds
// steady: 32767 is written as 32768 and reads back as 32767.
std::uint32_t PulseMixerSystem::FromServerVolume(std::uint32_t volume) {
    // Above the server's 100 % the control simply stands at its top.
    const std::uint64_t v = static_cast<std::uint64_t>(volume) * kMaxValue / PA_VOLUME_NORM;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(v, kMaxValue));
}

// A failed listing leaves the vector empty, so an unreachable server reads as zero devices.
std::uint32_t PulseMixerSystem::waveInGetNumDevs() {
    std::vector<WaveDeviceCaps> sources;
    m_connection.ListSources(sources);
    return static_cast<std::uint32_t>(sources.size());
}

int PulseMixerSystem::waveInGetProductName(std::uint32_t device, std::string& name) {
    std::vector<WaveDeviceCaps> sources;
    // Unlike the count, the name lookup tells an unreachable server (MMSYSERR_NODRIVER) apart from
    // an index out of range.
    if (!m_connection.ListSources(sources)) return MMSYSERR_NODRIVER;
    if (device >= sources.size()) return MMSYSERR_BADDEVICEID;
    name = sources[device].productName;
    return MMSYSERR_NOERROR;
}

std::uint32_t PulseMixerSystem::waveOutGetNumDevs() {
    std::vector<WaveDeviceCaps> sinks;
    m_connection.ListSinks(sinks);
    return static_cast<std::uint32_t>(sinks.size());
}

int PulseMixerSystem::waveOutGetProductName(std::uint32_t device, std::string& name) {
    std::vector<WaveDeviceCaps> sinks;
    if (!m_connection.ListSinks(sinks)) return MMSYSERR_NODRIVER;
    if (device >= sinks.size()) return MMSYSERR_BADDEVICEID;
    name = sinks[device].productName;
    return MMSYSERR_NOERROR;
}

std::uint32_t PulseMixerSystem::mixerGetNumDevs() {
    std::vector<WaveDeviceCaps> sinks;
    std::vector<WaveDeviceCaps> sources;
    // If either list fails the answer is 0 mixers, because the source ids depend on the sink
    // count.
    if (!m_connection.ListSinks(sinks) || !m_connection.ListSources(sources)) return 0;
    return static_cast<std::uint32_t>(sinks.size() + sources.size());
}

// Ids below the sink count are sinks; the rest index the sources once the sink count is
// subtracted. With 2 sinks and 1 source, ids 0 and 1 are sinks, 2 is the source, and 3 gives
// MMSYSERR_BADDEVICEID. The source list is fetched only when the id is not a sink.
int PulseMixerSystem::Resolve(std::uint32_t mixer, Device& device) {
    std::vector<WaveDeviceCaps> sinks;
    if (!m_connection.ListSinks(sinks)) return MMSYSERR_NODRIVER;
    const WaveDeviceCaps* caps = nullptr;
    if (mixer < sinks.size()) {
        caps = &sinks[mixer];
        device.sink = true;
    }
    std::vector<WaveDeviceCaps> sources;
    if (caps == nullptr) {
        if (!m_connection.ListSources(sources)) return MMSYSERR_NODRIVER;
        // Here mixer is at least sinks.size(), so the subtraction cannot wrap.
        const std::size_t index = mixer - sinks.size();
        if (index >= sources.size()) return MMSYSERR_BADDEVICEID;
        caps = &sources[index];
        device.sink = false;
    }
    device.name = caps->id;
    device.description = caps->productName;
    device.channels = caps->channels;
    return MMSYSERR_NOERROR;
}

int PulseMixerSystem::mixerGetDevCaps(std::uint32_t mixer, MixerCaps& caps) {
    Device d;
    if (const int r = Resolve(mixer, d); r != MMSYSERR_NOERROR) return r;
    caps.name = d.description;
    caps.destinations = 1;
    return MMSYSERR_NOERROR;
}

// The reverse of Resolve's numbering: wave-in device n becomes mixer sinks.size() + n, which is
// why the sinks are listed even for a wave-in device.
int PulseMixerSystem::mixerGetID(std::uint32_t device, bool waveOut, std::uint32_t& mixer) {
    std::vector<WaveDeviceCaps> sinks;
    if (!m_connection.ListSinks(sinks)) return MMSYSERR_NODRIVER;
    if (waveOut) {
        if (device >= sinks.size()) return MMSYSERR_BADDEVICEID;
        mixer = device;
        return MMSYSERR_NOERROR;
    }
    std::vector<WaveDeviceCaps> sources;
    if (!m_connection.ListSources(sources)) return MMSYSERR_NODRIVER;
    if (device >= sources.size()) return MMSYSERR_BADDEVICEID;
    mixer = static_cast<std::uint32_t>(sinks.size()) + device;
    return MMSYSERR_NOERROR;
}

int PulseMixerSystem::mixerGetDestinationLine(std::uint32_t mixer, std::uint32_t destination,
                                              MixerLine& line) {
    Device d;
    if (const int r = Resolve(mixer, d); r != MMSYSERR_NOERROR) return r;
    // Each mixer has exactly one destination, numbered 0.
    if (destination != 0) return MIXERR_INVALLINE;
    line = MixerLine{};
    line.destination = 0;
    line.source = kNoMixerId;
    line.lineId = kDestinationLineId;
    line.componentType = d.sink ? MIXERLINE_COMPONENTTYPE_DST_SPEAKERS : MIXERLINE_COMPONENTTYPE_DST_WAVEIN;
    line.channels = d.channels;
    line.connections = 0;
    // Two controls, matching the volume and mute controls that mixerGetLineControl hands out.
    line.controls = 2;
    line.name = d.description;
    return MMSYSERR_NOERROR;
}

// Resolve still runs, so a bad mixer id reports MMSYSERR_BADDEVICEID before the line error.
int PulseMixerSystem::mixerGetSourceLine(std::uint32_t mixer, std::uint32_t, std::uint32_t, MixerLine&) {
    Device d;
    if (const int r = Resolve(mixer, d); r != MMSYSERR_NOERROR) return r;
    return MIXERR_INVALLINE;  // a device's mixer has no source lines
}

int PulseMixerSystem::mixerGetLineControl(std::uint32_t mixer, std::uint32_t lineId,
                                          std::uint32_t controlType, MixerControl& control) {
    Device d;
    if (const int r = Resolve(mixer, d); r != MMSYSERR_NOERROR) return r;
    if (lineId != kDestinationLineId) return MIXERR_INVALLINE;
    control = MixerControl{};
    if (controlType == MIXERCONTROL_CONTROLTYPE_VOLUME) {
        control.controlId = kVolumeControlId;
        control.name = "Volume";
    } else if (controlType == MIXERCONTROL_CONTROLTYPE_MUTE) {
        control.controlId = kMuteControlId;
        control.name = "Mute";
    } else {
        // Every other control type, list controls included, is reported as an invalid parameter.
        return MMSYSERR_INVALPARAM;
    }
    control.controlType = controlType;
    return MMSYSERR_NOERROR;
}

int PulseMixerSystem::mixerGetListTexts(std::uint32_t mixer, std::uint32_t, std::uint32_t,
                                        std::vector<MixerListText>&) {
    Device d;
    if (const int r = Resolve(mixer, d); r != MMSYSERR_NOERROR) return r;
    return MMSYSERR_INVALPARAM;  // no list controls
}

int PulseMixerSystem::mixerGetControlValues(std::uint32_t mixer, std::uint32_t controlId,
                                            std::uint32_t channels, std::uint32_t,
                                            std::vector<std::uint32_t>& values) {
    // The control id is checked before the server is asked, so a bad id costs no round trip.
    if (controlId != kVolumeControlId && controlId != kMuteControlId) return MMSYSERR_INVALPARAM;
    Device d;
    if (const int r = Resolve(mixer, d); r != MMSYSERR_NOERROR) return r;
    LevelRequest level;
    if (!ReadLevel(m_connection, d.sink, d.name, level)) return MMSYSERR_NODRIVER;
    if (controlId == kMuteControlId) {
        // Mute answers a single value whatever channel count was asked for.
        values.assign(1, level.mute ? 1u : 0u);
        return MMSYSERR_NOERROR;
    }
    // At least one value is returned even when 0 channels are asked for. Channels beyond the
    // server's are filled from its last one, so asking for 2 values of a mono source gives channel
    // 0 twice. If the server reports no channels, every value stays 0.
    const std::uint32_t count = std::max<std::uint32_t>(channels, 1);
    values.assign(count, 0);
    for (std::uint32_t i = 0; i < count && level.volume.channels > 0; ++i) {
        const std::uint32_t from = std::min<std::uint32_t>(i, level.volume.channels - 1u);
        values[i] = FromServerVolume(level.volume.values[from]);
    }
    return MMSYSERR_NOERROR;
}

int PulseMixerSystem::mixerSetControlValues(std::uint32_t mixer, std::uint32_t controlId,
                                            std::uint32_t, std::uint32_t,
                                            const std::vector<std::uint32_t>& values) {
    if (controlId != kVolumeControlId && controlId != kMuteControlId) return MMSYSERR_INVALPARAM;
    if (values.empty()) return MMSYSERR_INVALPARAM;
    Device d;
    if (const int r = Resolve(mixer, d); r != MMSYSERR_NOERROR) return r;
    if (controlId == kMuteControlId) {
        return WriteMute(m_connection, d.sink, d.name, values[0] != 0) ? MMSYSERR_NOERROR : MMSYSERR_NODRIVER;
    }
    // The channel count comes from the device list, and PA_CHANNELS_MAX bounds the array inside
    // pa_cvolume.
    if (d.channels == 0 || d.channels > PA_CHANNELS_MAX) return MMSYSERR_INVALPARAM;
    // Value 1 is the left channel, value 2 the right one; channels beyond the second follow the
    // right one. A single value sets every channel alike.
    pa_cvolume volume;
    pa_cvolume_init(&volume);
    volume.channels = static_cast<std::uint8_t>(d.channels);
    for (std::uint32_t i = 0; i < d.channels; ++i) {
        const std::uint32_t v = i == 0 || values.size() < 2 ? values[0] : values[1];
        // Each value passes through ToServerVolume, so anything above 65535 sets the channel to
        // the server's 100 %.
        volume.values[i] = ToServerVolume(v);
    }
    return WriteVolume(m_connection, d.sink, d.name, volume) ? MMSYSERR_NOERROR : MMSYSERR_NODRIVER;
}

// A real sleep on the calling thread.
void PulseMixerSystem::Sleep(unsigned milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace kv
