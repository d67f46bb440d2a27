#pragma once
// A wave-in stream on a PulseAudio record stream. Captured samples fill the queued buffers in
// order; a buffer is done when full. The stream starts corked and runs between Start and Stop.

#include <pulse/pulseaudio.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <string>

#include "platform/sound/PulseConnection.h"
#include "platform/sound/WaveEvent.h"
#include "platform/sound/WaveInStream.h"

namespace kv {

class PulseWaveInStream final : public WaveInStream {
public:
    PulseWaveInStream(PulseConnection& connection, WaveEvent& event,
                      std::atomic<std::uint64_t>& overruns);
    ~PulseWaveInStream() override;

    // Connects to the source (empty: the default source) and waits until the stream exists.
    MMRESULT Connect(const std::string& source, const pa_sample_spec& spec);

    MMRESULT AddBuffer(WAVEHDR& header) override;
    MMRESULT Start() override;
    MMRESULT Stop() override;
    MMRESULT Reset() override;
    MMRESULT Close() override;

private:
    static void OnState(pa_stream* s, void* self);
    static void OnReadable(pa_stream* s, std::size_t n, void* self);
    static void OnOverflow(pa_stream* s, void* self);
    // Fills the queued buffers with n bytes (silence when data is nullptr). Main loop's lock held.
    void Take(const std::uint8_t* data, std::size_t n);
    void Complete(WAVEHDR* h);                            // main loop's lock held
    void Cork(bool cork);                                 // main loop's lock held

    PulseConnection& m_connection;
    WaveEvent& m_event;
    std::atomic<std::uint64_t>& m_overruns;
    pa_stream* m_stream = nullptr;
    std::deque<WAVEHDR*> m_queue;  // guarded by the main loop's lock
    bool m_bRunning = false;       // guarded by the main loop's lock
    std::uint64_t m_dropped = 0;   // bytes dropped since the queue ran empty (same lock)
    std::uint64_t m_skip = 0;      // bytes still to drop before the next buffer fills (same lock)
};

}  // namespace kv
