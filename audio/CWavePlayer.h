#pragma once
// Streams 16-bit PCM buffers to a wave-out device from a pool of buffers reused in turn. The
// player has no thread: its owner fills a buffer once Unprepare says the device is done with it.

#include <cstdint>
#include <memory>

#include "audio/CWaveBuffer.h"
#include "audio/CWaveBufferPool.h"
#include "platform/sound/WaveEvent.h"
#include "platform/sound/WaveOutStream.h"

namespace kv {

class CWavePlayer {
public:
    CWavePlayer();
    ~CWavePlayer();
    CWavePlayer(const CWavePlayer&) = delete;
    CWavePlayer& operator=(const CWavePlayer&) = delete;

    // Stores the count only; the next SetFormat rebuilds the pool.
    void SetBufferCount(int n) { m_pool.SetCount(n); }
    int SetFormat(const WAVEFORMATEX& format, std::uint32_t bufferSize) {
        return m_pool.SetFormat(format, bufferSize);
    }
    int AllocBuffers() { return m_pool.Alloc(); }
    void FreeBuffers() { m_pool.Free(); }
    int GetBufferCount() const { return m_pool.GetCount(); }

    // 0 when already open or the device refuses (silently).
    int Open(const WAVEFORMATEX& format);
    CWaveBuffer* GetBuffer(int i) { return m_pool.Get(i); }
    bool Prepare(CWaveBuffer* buffer);
    bool Write(CWaveBuffer* buffer);
    // True at once for a buffer that is not prepared; false while the device still holds it.
    bool Unprepare(CWaveBuffer* buffer);
    // Waits, 1 ms at a time and without a bound, until the buffer is done.
    static int WaitDone(const CWaveBuffer* buffer);
    // Waits, at most the given time, until everything written has been played.
    bool Drain(unsigned milliseconds);
    bool Reset();
    void ResetEvent() { m_event.Reset(); }
    void Close();
    bool IsOpen() const { return m_bOpen != 0; }

    std::uint32_t m_nDeviceId;  // set by the owner before Open; WAVE_MAPPER: the default device

private:
    int m_bOpen = 0;
    WaveEvent m_event;
    CWaveBufferPool m_pool;
    std::unique_ptr<WaveOutStream> m_hWaveOut;
};

}  // namespace kv
