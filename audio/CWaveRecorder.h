#pragma once
// Collects 16-bit PCM buffers from a wave-in device. Every buffer of the pool is queued in the
// device; the owner waits on the completion event, takes a done buffer and queues it again.

#include <cstdint>
#include <memory>

#include "audio/CWaveBuffer.h"
#include "audio/CWaveBufferPool.h"
#include "platform/sound/WaveEvent.h"
#include "platform/sound/WaveInStream.h"

namespace kv {

class CWaveRecorder {
public:
    CWaveRecorder();
    ~CWaveRecorder();
    CWaveRecorder(const CWaveRecorder&) = delete;
    CWaveRecorder& operator=(const CWaveRecorder&) = delete;

    // Stores the count and rebuilds the pool at once.
    void SetBufferCount(int n);
    int SetFormat(const WAVEFORMATEX& format, std::uint32_t bufferSize) {
        return m_pool.SetFormat(format, bufferSize);
    }
    int AllocBuffers() { return m_pool.Alloc(); }
    void FreeBuffers() { m_pool.Free(); }
    int GetBufferCount() const { return m_pool.GetCount(); }
    CWaveBuffer* GetBuffer(int i) { return m_pool.Get(i); }

    // 0 when already open; a device that refuses is explained in the box "Open Recording
    // Device", shown on the user-interface thread.
    int Open(const WAVEFORMATEX& format);
    int QueueAllBuffers();
    bool Prepare(CWaveBuffer* buffer);
    bool AddBuffer(CWaveBuffer* buffer);
    bool Unprepare(CWaveBuffer* buffer);
    bool Start();
    bool Stop();
    bool Reset();
    void ResetEvent() { m_event.Reset(); }
    // WAIT_OBJECT_0 when a buffer completed, WAIT_TIMEOUT when the time ran out.
    std::uint32_t Wait(unsigned milliseconds) { return m_event.Wait(milliseconds); }
    bool Close();
    bool IsOpen() const { return m_bOpen != 0; }

    // The box text for a refused open.
    static const char* OpenErrorText(MMRESULT result);

private:
    std::unique_ptr<WaveInStream> m_hWaveIn;
    WaveEvent m_event;

public:
    std::uint32_t m_nDeviceId;  // set by the owner before Open; WAVE_MAPPER: the default device

private:
    int m_bOpen = 0;
    CWaveBufferPool m_pool;
};

}  // namespace kv
