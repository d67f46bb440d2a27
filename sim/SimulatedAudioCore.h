#pragma once
// The simulated unit's USB audio between its streams and its model: queued playback buffers are
// taken frame by frame as the unit's clock goes, the model turns them into captured frames, and
// those fill the queued capture buffers. Streams of any PCM rate with one or two channels are
// taken; the unit runs at the rate of the first stream opened, and other rates are converted by
// holding the nearest earlier sample. A mono playback reaches both USB channels; a mono capture
// takes the left one.
//
// The clock waits for the PC, up to a patience, when a playback that is going on has run dry or
// a capture that is going on has no free buffer, so that the unit never outruns the PC while the
// PC keeps up (a recording holds every played frame, in step); past the patience it goes on as
// real hardware would, with silence or lost frames. Captured frames are lost a whole buffer's
// length at a time, as with every wave-in stream. A playback is going on from its first write
// until it is reset or drained, a capture from its start until it is stopped or reset.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/sound/WaveEvent.h"
#include "platform/sound/WaveTypes.h"
#include "sim/UnitAudioModel.h"

namespace kv {

class SimulatedAudioCore {
public:
    struct Stream;

    explicit SimulatedAudioCore(std::shared_ptr<UnitAudioModel> model);
    SimulatedAudioCore(const SimulatedAudioCore&) = delete;
    SimulatedAudioCore& operator=(const SimulatedAudioCore&) = delete;

    static bool Supported(const WAVEFORMATEX& format);
    // None while the unit is away.
    std::shared_ptr<Stream> Open(bool playback, const WAVEFORMATEX& format, WaveEvent& event);
    void Close(Stream& s);

    // Playback.
    MMRESULT Write(Stream& s, WAVEHDR& h);
    MMRESULT ResetPlayback(Stream& s);
    MMRESULT Drain(Stream& s, unsigned milliseconds);
    // Capture.
    MMRESULT AddBuffer(Stream& s, WAVEHDR& h);
    MMRESULT Start(Stream& s);
    MMRESULT Stop(Stream& s);
    MMRESULT ResetCapture(Stream& s);

    // The unit leaves the bus, or comes back. As it leaves, every open stream fails as a stream
    // on a removed sound card does: queued playback comes back done, a drain under way fails, and
    // writing, draining and starting fail from then on; captured buffers stop coming (those queued come back only when
    // the stream is stopped or reset). Failed streams stay failed; while the unit is away no
    // stream is opened (Open gives none).
    void SetPresent(bool present);

    // The clock's side: waits until a stream is open (false when told to quit; `waited` tells
    // whether it had to), then runs the unit for `elapsed`.
    bool WaitForStreams(bool& waited);
    void Tick(std::chrono::microseconds elapsed);
    void Quit();

    void SetPatience(unsigned milliseconds);
    unsigned Rate() const;
    std::uint64_t Underruns() const;
    std::uint64_t Overruns() const;

private:
    std::int16_t NextPlaybackSample(Stream& s, int channel);
    void PullPlayback(Stream& s, std::int32_t* mix, std::size_t frames, std::unique_lock<std::mutex>& lock);
    void PushCapture(Stream& s, const std::int16_t* frames, std::size_t count,
                     std::unique_lock<std::mutex>& lock);
    void CompleteHead(Stream& s, std::uint32_t bytes);
    // A stream that is going has run out of queued buffers: waits for the PC, up to the patience.
    void WaitForHost(Stream& s, std::unique_lock<std::mutex>& lock);

    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    std::shared_ptr<UnitAudioModel> m_model;
    std::vector<std::shared_ptr<Stream>> m_streams;
    unsigned m_rate = 0;
    unsigned m_patienceMs = 200;
    std::uint64_t m_frameRemainder = 0;
    std::uint64_t m_underruns = 0;
    std::uint64_t m_overruns = 0;
    bool m_quit = false;
    bool m_present = true;
    std::vector<std::int16_t> m_played;
    std::vector<std::int16_t> m_recorded;
    std::vector<std::int32_t> m_mix;
};

}  // namespace kv
