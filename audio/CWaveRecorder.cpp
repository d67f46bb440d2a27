#include "audio/CWaveRecorder.h"

#include <new>
#include <string>

#include "platform/sound/SoundSystem.h"
#include "platform/system/MessagePump.h"
#include "platform/system/PromptService.h"

namespace kv {

CWaveRecorder::CWaveRecorder() : m_nDeviceId(WAVE_MAPPER), m_format(1, 11025, 16) {}

CWaveRecorder::~CWaveRecorder() {
    Close();
    FreeBuffers();
}

void CWaveRecorder::SetBufferCount(int n) {
    m_nBufferCount = n;
    AllocBuffers();
}

int CWaveRecorder::SetFormat(const WAVEFORMATEX& format, std::uint32_t bufferSize) {
    m_format = CWaveFormat(format);
    m_nBufferSize = bufferSize;
    AllocBuffers();
    return 1;
}

int CWaveRecorder::AllocBuffers() {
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

void CWaveRecorder::FreeBuffers() { m_buffers.clear(); }

CWaveBuffer* CWaveRecorder::GetBuffer(int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= m_buffers.size()) return nullptr;
    return m_buffers[static_cast<std::size_t>(i)].get();
}

const char* CWaveRecorder::OpenErrorText(MMRESULT result) {
    switch (result) {
        case MMSYSERR_ALLOCATED: return "Specified resource is already allocated.";
        case MMSYSERR_BADDEVICEID: return "Specified device identifier is out of range.";
        case MMSYSERR_NODRIVER: return "No device driver is present.";
        case MMSYSERR_NOMEM: return "Unable to allocate or lock memory.";
        case WAVERR_BADFORMAT:
            return "Attempted to open with an unsupported waveform-audio format.";
        default: return "Unknown Error";
    }
}

int CWaveRecorder::Open(const WAVEFORMATEX& format) {
    if (m_bOpen) return 0;
    const MMRESULT r = Sound().OpenWaveIn(m_hWaveIn, m_nDeviceId, format, m_event);
    if (r != MMSYSERR_NOERROR) {
        // Opened from a worker thread: the box is the user-interface thread's job.
        std::string text = OpenErrorText(r);
        PostToUiThread([text] {
            Prompts().MessageBox(nullptr, text, "Open Recording Device", MB_ICONHAND);
        });
        return 0;
    }
    m_bOpen = 1;
    return 1;
}

int CWaveRecorder::QueueAllBuffers() {
    for (auto& b : m_buffers) {
        if (!Prepare(b.get()) || !AddBuffer(b.get())) return 0;
    }
    return 1;
}

bool CWaveRecorder::Prepare(CWaveBuffer* buffer) {
    return m_hWaveIn && buffer != nullptr && m_hWaveIn->Prepare(*buffer) == MMSYSERR_NOERROR;
}

bool CWaveRecorder::AddBuffer(CWaveBuffer* buffer) {
    return m_hWaveIn && buffer != nullptr && m_hWaveIn->AddBuffer(*buffer) == MMSYSERR_NOERROR;
}

bool CWaveRecorder::Unprepare(CWaveBuffer* buffer) {
    return m_hWaveIn && buffer != nullptr && m_hWaveIn->Unprepare(*buffer) == MMSYSERR_NOERROR;
}

bool CWaveRecorder::Start() { return m_hWaveIn && m_hWaveIn->Start() == MMSYSERR_NOERROR; }
bool CWaveRecorder::Stop() { return m_hWaveIn && m_hWaveIn->Stop() == MMSYSERR_NOERROR; }
bool CWaveRecorder::Reset() { return m_hWaveIn && m_hWaveIn->Reset() == MMSYSERR_NOERROR; }

bool CWaveRecorder::Close() {
    if (!m_bOpen) return true;
    bool ok = true;
    for (auto& b : m_buffers) {
        if (b && !Unprepare(b.get())) ok = false;
    }
    if (m_hWaveIn->Close() != MMSYSERR_NOERROR) ok = false;
    m_hWaveIn.reset();
    m_bOpen = 0;
    return ok;
}

}  // namespace kv
