/*
 * Joins several sound systems into one by joining their device lists in part order, and turns a
 * joined device id into a part and its local id before each open. Every lookup asks the parts for
 * their lists again, so ids follow whatever the parts list at that moment.
 */
#include "platform/sound/CompositeSoundSystem.h"

namespace kv {

namespace {

std::vector<WaveDeviceCaps> Outs(SoundSystem& s) { return s.WaveOutDevices(); }
std::vector<WaveDeviceCaps> Ins(SoundSystem& s) { return s.WaveInDevices(); }

}  // namespace

// A default index past the end falls back to part 0.
CompositeSoundSystem::CompositeSoundSystem(std::vector<SoundSystem*> parts, std::size_t defaultPart)
    : m_parts(std::move(parts)), m_defaultPart(defaultPart < m_parts.size() ? defaultPart : 0) {}

template <typename ListOf>
std::vector<WaveDeviceCaps> CompositeSoundSystem::Joined(ListOf list) {
    std::vector<WaveDeviceCaps> all;
    for (SoundSystem* part : m_parts) {
        auto devices = list(*part);
        all.insert(all.end(), devices.begin(), devices.end());
    }
    return all;
}

std::vector<WaveDeviceCaps> CompositeSoundSystem::WaveOutDevices() { return Joined(Outs); }

std::vector<WaveDeviceCaps> CompositeSoundSystem::WaveInDevices() { return Joined(Ins); }

template <typename ListOf>
bool CompositeSoundSystem::Resolve(std::uint32_t deviceId, ListOf list, Target& target) {
    if (m_parts.empty()) return false;
    if (deviceId == WAVE_MAPPER) {
        SoundSystem* preferred = m_parts[m_defaultPart];
        if (!list(*preferred).empty()) {
            target = {preferred, WAVE_MAPPER};
            return true;
        }
        // When the preferred part has no device, the first part with any device answers, the
        // preferred part included in the scan.
        for (SoundSystem* part : m_parts) {
            if (!list(*part).empty()) {
                target = {part, WAVE_MAPPER};
                return true;
            }
        }
        return false;
    }
    // Example: parts with 2 and 3 outputs. Id 3 is not below 2, so first becomes 2; 3 is below 5,
    // so it goes to the second part as local id 1.
    std::uint32_t first = 0;
    for (SoundSystem* part : m_parts) {
        const auto count = static_cast<std::uint32_t>(list(*part).size());
        if (deviceId < first + count) {
            target = {part, deviceId - first};
            return true;
        }
        first += count;
    }
    return false;
}

MMRESULT CompositeSoundSystem::OpenWaveOut(std::unique_ptr<WaveOutStream>& stream, std::uint32_t deviceId,
                                           const WAVEFORMATEX& format, WaveEvent& event) {
    stream.reset();
    Target t;
    // With no device anywhere, the default gives MMSYSERR_NODRIVER; an id past the joined list
    // gives MMSYSERR_BADDEVICEID.
    if (!Resolve(deviceId, Outs, t)) return deviceId == WAVE_MAPPER ? MMSYSERR_NODRIVER : MMSYSERR_BADDEVICEID;
    return t.part->OpenWaveOut(stream, t.localId, format, event);
}

MMRESULT CompositeSoundSystem::OpenWaveIn(std::unique_ptr<WaveInStream>& stream, std::uint32_t deviceId,
                                          const WAVEFORMATEX& format, WaveEvent& event) {
    stream.reset();
    Target t;
    if (!Resolve(deviceId, Ins, t)) return deviceId == WAVE_MAPPER ? MMSYSERR_NODRIVER : MMSYSERR_BADDEVICEID;
    return t.part->OpenWaveIn(stream, t.localId, format, event);
}

// Underruns and overruns are each summed over all parts.
WaveStreamCounters CompositeSoundSystem::Counters() {
    WaveStreamCounters sum;
    for (SoundSystem* part : m_parts) {
        const WaveStreamCounters c = part->Counters();
        sum.underruns += c.underruns;
        sum.overruns += c.overruns;
    }
    return sum;
}

}  // namespace kv
