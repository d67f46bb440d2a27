/*
 * Runs the simulated unit's USB audio. The constructor builds the shared core and starts a clock
 * thread. Each period, that thread runs the core for the sound-clock time that passed since its
 * last run. The destructor tells the core to quit, then joins the thread. Opening a stream checks
 * the plug flag, the device id and the format, then asks the core for an opened stream. That
 * stream is wrapped in a playback or recording object that shares the core. The plug flag is read
 * by listing and opening, and SetPlugged also hands it to the core.
 */
#include "sim/SimulatedAudioDevice.h"

#include <algorithm>

#include "platform/sound/SoundClock.h"
#include "sim/SimulatedWaveStreams.h"

namespace kv {

SimulatedAudioDevice::SimulatedAudioDevice(std::shared_ptr<UnitAudioModel> model)
    : m_core(std::make_shared<SimulatedAudioCore>(std::move(model))), m_clock([this] { RunClock(); }) {}

SimulatedAudioDevice::~SimulatedAudioDevice() {
    // Quit comes first: the clock loop only ends when WaitForStreams returns false, so joining
    // before Quit would wait on a loop nothing has told to stop.
    m_core->Quit();
    m_clock.join();
}

void SimulatedAudioDevice::RunClock() {
    std::chrono::microseconds last = GetSoundClock().Now();
    bool waited = false;
    // WaitForStreams reports through waited whether it held the loop up. The next line then
    // restarts the measured interval, so the time spent waiting is never run.
    while (m_core->WaitForStreams(waited)) {
        // The unit's time does not run while it has no stream.
        if (waited) last = GetSoundClock().Now();
        SoundSleep(kPeriodMs);
        const std::chrono::microseconds now = GetSoundClock().Now();
        // A clock that went backwards (another sound clock put in place) runs nothing this time.
        m_core->Tick(std::clamp(now - last, std::chrono::microseconds(0),
                                std::chrono::microseconds(kLongestPeriod)));
        last = now;
    }
}

void SimulatedAudioDevice::SetPlugged(bool plugged) {
    m_plugged = plugged;
    m_core->SetPresent(plugged);
}

MMRESULT SimulatedAudioDevice::Accept(std::uint32_t deviceId, const WAVEFORMATEX& format) const {
    // Unplugged, the wave mapper reports no driver, while a numbered device reports a bad id.
    if (!m_plugged) return deviceId == WAVE_MAPPER ? MMSYSERR_NODRIVER : MMSYSERR_BADDEVICEID;
    // Only device 0 and the wave mapper exist while plugged.
    if (deviceId != 0 && deviceId != WAVE_MAPPER) return MMSYSERR_BADDEVICEID;
    return SimulatedAudioCore::Supported(format) ? MMSYSERR_NOERROR : WAVERR_BADFORMAT;
}

std::vector<WaveDeviceCaps> SimulatedAudioDevice::WaveOutDevices() {
    if (!m_plugged) return {};
    return {{kProductName, "simulated-kv210-playback", 2, 48000}};
}

std::vector<WaveDeviceCaps> SimulatedAudioDevice::WaveInDevices() {
    if (!m_plugged) return {};
    return {{kProductName, "simulated-kv210-recording", 2, 48000}};
}

MMRESULT SimulatedAudioDevice::OpenWaveOut(std::unique_ptr<WaveOutStream>& stream, std::uint32_t deviceId,
                                           const WAVEFORMATEX& format, WaveEvent& event) {
    // Emptied first, so every failing return leaves the caller with no stream.
    stream.reset();
    if (const MMRESULT r = Accept(deviceId, format); r != MMSYSERR_NOERROR) return r;
    auto opened = m_core->Open(true, format, event);
    if (!opened) return MMSYSERR_NODRIVER;  // the unit left meanwhile
    stream = std::make_unique<SimulatedWaveOut>(m_core, std::move(opened));
    return MMSYSERR_NOERROR;
}

MMRESULT SimulatedAudioDevice::OpenWaveIn(std::unique_ptr<WaveInStream>& stream, std::uint32_t deviceId,
                                          const WAVEFORMATEX& format, WaveEvent& event) {
    stream.reset();
    if (const MMRESULT r = Accept(deviceId, format); r != MMSYSERR_NOERROR) return r;
    auto opened = m_core->Open(false, format, event);
    if (!opened) return MMSYSERR_NODRIVER;  // the unit left meanwhile
    stream = std::make_unique<SimulatedWaveIn>(m_core, std::move(opened));
    return MMSYSERR_NOERROR;
}

WaveStreamCounters SimulatedAudioDevice::Counters() {
    return {m_core->Underruns(), m_core->Overruns()};
}

}  // namespace kv
