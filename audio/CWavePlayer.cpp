/*
 * Drives a wave-out stream from the sound system: Open creates it, Prepare and Write hand pool
 * buffers to it, Unprepare takes them back, and Close stops, unprepares and releases it. Calls
 * that need the device report false when no stream exists.
 */
#include "audio/CWavePlayer.h"

#include "platform/sound/SoundClock.h"
#include "platform/sound/SoundSystem.h"
#include "platform/sound/WaveHeaderFlags.h"

namespace kv {

CWavePlayer::CWavePlayer() : m_nDeviceId(WAVE_MAPPER) {}

CWavePlayer::~CWavePlayer() {
    Close();
    FreeBuffers();
}

int CWavePlayer::Open(const WAVEFORMATEX& format) {
    if (m_bOpen) return 0;
    if (Sound().OpenWaveOut(m_hWaveOut, m_nDeviceId, format, m_event) != MMSYSERR_NOERROR) {
        return 0;
    }
    m_bOpen = 1;
    return 1;
}

bool CWavePlayer::Prepare(CWaveBuffer* buffer) {
    return m_hWaveOut && buffer != nullptr && m_hWaveOut->Prepare(*buffer) == MMSYSERR_NOERROR;
}

bool CWavePlayer::Write(CWaveBuffer* buffer) {
    return m_hWaveOut && buffer != nullptr && m_hWaveOut->Write(*buffer) == MMSYSERR_NOERROR;
}

bool CWavePlayer::Unprepare(CWaveBuffer* buffer) {
    if (buffer == nullptr) return false;
    // A buffer that was never prepared needs no device call, so this succeeds even without a
    // stream.
    if ((LoadFlags(*buffer) & WHDR_PREPARED) == 0) return true;
    return m_hWaveOut && m_hWaveOut->Unprepare(*buffer) == MMSYSERR_NOERROR;
}

int CWavePlayer::WaitDone(const CWaveBuffer* buffer) {
    while (!buffer->IsDone()) SoundSleep(1);
    return 1;
}

bool CWavePlayer::Drain(unsigned milliseconds) {
    return m_hWaveOut && m_hWaveOut->Drain(milliseconds) == MMSYSERR_NOERROR;
}

bool CWavePlayer::Reset() { return m_hWaveOut && m_hWaveOut->Reset() == MMSYSERR_NOERROR; }

void CWavePlayer::Close() {
    // Playback is reset before the unprepare loop, since a buffer the device still holds cannot be
    // unprepared.
    if (m_hWaveOut) m_hWaveOut->Reset();
    for (const auto& b : m_pool.Buffers()) {
        if (b && (LoadFlags(*b) & WHDR_PREPARED) != 0 && m_hWaveOut) m_hWaveOut->Unprepare(*b);
    }
    // The pool outlives Close; only FreeBuffers or the destructor drop it.
    if (m_bOpen) {
        m_hWaveOut->Close();
        m_hWaveOut.reset();
        m_bOpen = 0;
    }
}

}  // namespace kv
