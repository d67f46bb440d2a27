#pragma once
// A wave-out stream on a PulseAudio playback stream. Buffers wait in our queue until the server
// asks for data; a buffer is done once the server has taken all of its samples.

#include <pulse/pulseaudio.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <string>

#include "platform/sound/PulseConnection.h"
#include "platform/sound/WaveEvent.h"
#include "platform/sound/WaveOutStream.h"

namespace kv {

class PulseWaveOutStream final : public WaveOutStream {
public:
    PulseWaveOutStream(PulseConnection& connection, WaveEvent& event,
                       std::atomic<std::uint64_t>& underruns);
    ~PulseWaveOutStream() override;

    // Connects to the sink (empty: the default sink) and waits until the stream runs.
    MMRESULT Connect(const std::string& sink, const pa_sample_spec& spec);

    MMRESULT Write(WAVEHDR& header) override;
    MMRESULT Reset() override;
    MMRESULT Drain(unsigned milliseconds) override;
    MMRESULT Close() override;

private:
    static void OnState(pa_stream* s, void* self);
    static void OnWritable(pa_stream* s, std::size_t n, void* self);
    static void OnUnderflow(pa_stream* s, void* self);
    void Fill(std::size_t n);       // main loop's lock held
    void CompleteAll();             // main loop's lock held

    PulseConnection& m_connection;
    WaveEvent& m_event;
    std::atomic<std::uint64_t>& m_underruns;
    pa_stream* m_stream = nullptr;
    std::deque<WAVEHDR*> m_queue;    // guarded by the main loop's lock
    std::uint32_t m_frontOffset = 0; // bytes of the front buffer already handed to the server
};

}  // namespace kv
