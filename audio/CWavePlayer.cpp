#include "audio/CWavePlayer.h"

#include <new>

#include "platform/sound/SoundClock.h"
#include "platform/sound/SoundSystem.h"
#include "platform/sound/WaveHeaderFlags.h"

namespace kv {

CWavePlayer::CWavePlayer() : m_nDeviceId(WAVE_MAPPER), m_format(1, 11025, 16) {}

CWavePlayer::~CWavePlayer() {
    Close();
    FreeBuffers();
}

int CWavePlayer::SetFormat(const WAVEFORMATEX& format, std::uint32_t bufferSize) {
    m_format = CWaveFormat(format);
    m_nBufferSize = bufferSize;
    AllocBuffers();
    return 1;
}

int CWavePlayer::AllocBuffers() {
    FreeBuffers();
    m_buffers.resize(m_nBufferCount > 0 ? static_cast<std::size_t>(m_nBufferCount) : 0);
    for (auto& b : m_buffers) {
        try {
            b = std::make_unique<CWaveBuffer>(m_nBufferSize);
        } catch (const std::bad_alloc&) {
            return 0;
        }
    }
    return 1;
}

void CWavePlayer::FreeBuffers() { m_buffers.clear(); }

int CWavePlayer::Open(const WAVEFORMATEX& format) {
    if (m_bOpen) return 0;
    if (Sound().OpenWaveOut(m_hWaveOut, m_nDeviceId, format, m_event) != MMSYSERR_NOERROR) {
        return 0;
    }
    m_bOpen = 1;
    return 1;
}

CWaveBuffer* CWavePlayer::GetBuffer(int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= m_buffers.size()) return nullptr;
    return m_buffers[static_cast<std::size_t>(i)].get();
}

bool CWavePlayer::Prepare(CWaveBuffer* buffer) {
    return m_hWaveOut && buffer != nullptr && m_hWaveOut->Prepare(*buffer) == MMSYSERR_NOERROR;
}

bool CWavePlayer::Write(CWaveBuffer* buffer) {
    return m_hWaveOut && buffer != nullptr && m_hWaveOut->Write(*buffer) == MMSYSERR_NOERROR;
}

bool CWavePlayer::Unprepare(CWaveBuffer* buffer) {
    if (buffer == nullptr) return false;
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
    if (m_hWaveOut) m_hWaveOut->Reset();
    for (auto& b : m_buffers) {
        if (b && (LoadFlags(*b) & WHDR_PREPARED) != 0 && m_hWaveOut) m_hWaveOut->Unprepare(*b);
    }
    if (m_bOpen) {
        m_hWaveOut->Close();
        m_hWaveOut.reset();
        m_bOpen = 0;
    }
}

}  // namespace kv
