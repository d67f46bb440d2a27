/*
 * Drives a wave-in stream from the sound system: Open creates it, QueueAllBuffers prepares and
 * queues every pool buffer, Start begins capture, and Close unprepares the buffers and closes the
 * stream. A refused open is explained in a box posted to the user-interface thread.
 */
#include "audio/CWaveRecorder.h"

#include <string>

#include "platform/sound/SoundSystem.h"
#include "platform/system/MessagePump.h"
#include "platform/system/PromptService.h"

namespace kv {

CWaveRecorder::CWaveRecorder() : m_nDeviceId(WAVE_MAPPER) {}

CWaveRecorder::~CWaveRecorder() {
    Close();
    FreeBuffers();
}

void CWaveRecorder::SetBufferCount(int n) {
    m_pool.SetCount(n);
    // Unlike the player, this rebuilds the pool at once with the stored format and buffer size.
    m_pool.Alloc();
}

const char* CWaveRecorder::OpenErrorText(MMRESULT result) {
    switch (result) {
        case MMSYSERR_ALLOCATED: return "Specified resource is already allocated.";
        case MMSYSERR_BADDEVICEID: return "Specified device identifier is out of range.";
        case MMSYSERR_NODRIVER: return "No device driver is present.";
        case MMSYSERR_NOMEM: return "Unable to allocate or lock memory.";
        case WAVERR_BADFORMAT:
            return "Attempted to open with an unsupported waveform-audio format.";
        // Any other code, success included, gives the generic text.
        default: return "Unknown Error";
    }
}

int CWaveRecorder::Open(const WAVEFORMATEX& format) {
    if (m_bOpen) return 0;
    const MMRESULT r = Sound().OpenWaveIn(m_hWaveIn, m_nDeviceId, format, m_event);
    if (r != MMSYSERR_NOERROR) {
        // Opened from a worker thread: the box is the user-interface thread's job, and nobody
        // waits for its answer.
        std::string text = OpenErrorText(r);
        // The lambda holds its own copy of the text, because it runs after this call has returned.
        PostToUiThread([text] {
            Prompts().ShowBoxWithoutWaiting(nullptr, text, "Open Recording Device", MB_ICONHAND);
        });
        return 0;
    }
    m_bOpen = 1;
    return 1;
}

int CWaveRecorder::QueueAllBuffers() {
    for (const auto& b : m_pool.Buffers()) {
        // Stops at the first failure and leaves the earlier buffers queued; an empty pool place
        // fails Prepare.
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
    // Closing a recorder that is not open succeeds without touching the stream.
    if (!m_bOpen) return true;
    bool ok = true;
    for (const auto& b : m_pool.Buffers()) {
        // A failed unprepare is remembered but the loop goes on, so every buffer is tried and the
        // stream is still closed.
        if (b && !Unprepare(b.get())) ok = false;
    }
    if (m_hWaveIn->Close() != MMSYSERR_NOERROR) ok = false;
    // The stream is released and the recorder marked closed even after a failed Close, so a second
    // Close returns true.
    m_hWaveIn.reset();
    m_bOpen = 0;
    return ok;
}

}  // namespace kv
