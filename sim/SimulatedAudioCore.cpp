#include "sim/SimulatedAudioCore.h"

#include <algorithm>
#include <cstring>

#include "platform/sound/SoundClock.h"
#include "platform/sound/WaveHeaderFlags.h"

namespace kv {

struct SimulatedAudioCore::Stream {
    bool playback = false;
    WAVEFORMATEX format{};
    WaveEvent* event = nullptr;
    std::deque<WAVEHDR*> queue;
    std::uint32_t offset = 0;    // bytes taken from (playback) or put into (capture) the head
    // Rate conversion: a stream frame is due whenever this is not above 0; each stream frame
    // adds the unit's rate, each unit frame takes the stream's. Unit frame n then meets stream
    // frame n × stream rate / unit rate, rounded down.
    std::int64_t credit = 0;
    std::int16_t frame[2] = {};  // playback: the stream frame being held
    bool going = false;  // playback: written since the last reset or drain; capture: started
    bool starved = false;  // the PC did not keep up within the patience; no more waiting for it
    bool failed = false;   // the unit left the bus while the stream was open
    // Capture: bytes lost since the queue ran empty, and bytes still to lose before the next
    // buffer fills, so that a loss is always whole buffers long.
    std::uint64_t dropped = 0;
    std::uint64_t skip = 0;
};

namespace {

void Complete(WAVEHDR& h, WaveEvent& event) {
    SetFlags(h, WHDR_DONE, WHDR_INQUEUE);
    event.Set();
}

}  // namespace

SimulatedAudioCore::SimulatedAudioCore(std::shared_ptr<UnitAudioModel> model) : m_model(std::move(model)) {}

bool SimulatedAudioCore::Supported(const WAVEFORMATEX& f) {
    return f.wFormatTag == WAVE_FORMAT_PCM && f.wBitsPerSample == 16 && (f.nChannels == 1 || f.nChannels == 2) &&
           f.nSamplesPerSec >= 1000 && f.nSamplesPerSec <= 192000 && f.nBlockAlign == f.nChannels * 2;
}

std::shared_ptr<SimulatedAudioCore::Stream> SimulatedAudioCore::Open(bool playback, const WAVEFORMATEX& format,
                                                                     WaveEvent& event) {
    auto s = std::make_shared<Stream>();
    s->playback = playback;
    s->format = format;
    s->event = &event;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_present) return nullptr;
        if (m_streams.empty()) {
            m_rate = format.nSamplesPerSec;
            m_frameRemainder = 0;
        }
        m_streams.push_back(s);
    }
    m_cv.notify_all();
    return s;
}

void SimulatedAudioCore::Close(Stream& s) {
    if (s.playback) {
        ResetPlayback(s);
    } else {
        ResetCapture(s);
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    std::erase_if(m_streams, [&s](const std::shared_ptr<Stream>& p) { return p.get() == &s; });
    m_cv.notify_all();
}

MMRESULT SimulatedAudioCore::Write(Stream& s, WAVEHDR& h) {
    if ((LoadFlags(h) & WHDR_PREPARED) == 0) return WAVERR_UNPREPARED;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (s.failed) return MMSYSERR_NODRIVER;
        SetFlags(h, WHDR_INQUEUE, WHDR_DONE);
        if (h.dwBufferLength < s.format.nBlockAlign) {
            Complete(h, *s.event);
        } else {
            s.queue.push_back(&h);
            s.going = true;
            s.starved = false;
        }
    }
    m_cv.notify_all();
    return MMSYSERR_NOERROR;
}

MMRESULT SimulatedAudioCore::ResetPlayback(Stream& s) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (WAVEHDR* h : s.queue) Complete(*h, *s.event);
        s.queue.clear();
        s.offset = 0;
        s.going = false;
    }
    m_cv.notify_all();
    return MMSYSERR_NOERROR;
}

MMRESULT SimulatedAudioCore::Drain(Stream& s, unsigned milliseconds) {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (s.failed) return MMSYSERR_NODRIVER;
    // The PC has written its last buffer: the clock no longer waits for more.
    s.going = false;
    m_cv.notify_all();
    // The unit leaving hands the queue back unplayed: that ends the wait too, and is no drain.
    const bool settled =
        GetSoundClock().WaitFor(m_cv, lock, milliseconds, [&s] { return s.failed || s.queue.empty(); });
    if (s.failed) return MMSYSERR_NODRIVER;
    return settled ? MMSYSERR_NOERROR : MMSYSERR_ERROR;
}

MMRESULT SimulatedAudioCore::AddBuffer(Stream& s, WAVEHDR& h) {
    if ((LoadFlags(h) & WHDR_PREPARED) == 0) return WAVERR_UNPREPARED;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        StoreBytesRecorded(h, 0);
        SetFlags(h, WHDR_INQUEUE, WHDR_DONE);
        if (h.dwBufferLength < s.format.nBlockAlign) {
            Complete(h, *s.event);  // too small for one frame: back at once, empty
            return MMSYSERR_NOERROR;
        }
        s.queue.push_back(&h);
        s.starved = false;
        if (s.dropped > 0) {
            // Frames were lost while no buffer was queued: the loss is made up to whole buffers,
            // so that this one starts at the same place of the stream's channel pattern as the
            // first one did (the sound-card algorithms carry several channels in turn).
            const std::uint64_t unit = h.dwBufferLength / s.format.nBlockAlign * s.format.nBlockAlign;
            s.skip = (unit - s.dropped % unit) % unit;
            s.dropped = 0;
        }
    }
    m_cv.notify_all();
    return MMSYSERR_NOERROR;
}

MMRESULT SimulatedAudioCore::Start(Stream& s) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (s.failed) return MMSYSERR_NODRIVER;
        s.going = true;
        s.starved = false;
        s.dropped = 0;
        s.skip = 0;
        m_model->CaptureStarted();
    }
    m_cv.notify_all();
    return MMSYSERR_NOERROR;
}

MMRESULT SimulatedAudioCore::Stop(Stream& s) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        s.going = false;
        // A partly filled buffer comes back with what it holds; empty ones stay queued.
        if (!s.queue.empty() && s.offset > 0) CompleteHead(s, s.offset);
    }
    m_cv.notify_all();
    return MMSYSERR_NOERROR;
}

MMRESULT SimulatedAudioCore::ResetCapture(Stream& s) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        s.going = false;
        if (!s.queue.empty()) CompleteHead(s, s.offset);
        for (WAVEHDR* h : s.queue) Complete(*h, *s.event);
        s.queue.clear();
        s.dropped = 0;
        s.skip = 0;
    }
    m_cv.notify_all();
    return MMSYSERR_NOERROR;
}

void SimulatedAudioCore::SetPresent(bool present) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_present = present;
        if (present) return;
        for (const auto& s : m_streams) {
            s->failed = true;
            s->going = false;
            if (!s->playback) continue;
            for (WAVEHDR* h : s->queue) Complete(*h, *s->event);
            s->queue.clear();
            s->offset = 0;
        }
        // The clock runs no failed stream, and rests until a stream is opened again.
        m_streams.clear();
    }
    m_cv.notify_all();
}

void SimulatedAudioCore::CompleteHead(Stream& s, std::uint32_t bytes) {
    WAVEHDR* h = s.queue.front();
    s.queue.pop_front();
    s.offset = 0;
    StoreBytesRecorded(*h, bytes);
    Complete(*h, *s.event);
}

void SimulatedAudioCore::WaitForHost(Stream& s, std::unique_lock<std::mutex>& lock) {
    if (!s.going || s.starved || m_quit) return;
    const bool served = GetSoundClock().WaitFor(m_cv, lock, m_patienceMs, [this, &s] {
        return m_quit || !s.going || !s.queue.empty();
    });
    // A PC that does not come back within the patience is not waited for again until it queues
    // another buffer: a paused playback must not slow the unit down.
    if (!served) s.starved = true;
}

bool SimulatedAudioCore::WaitForStreams(bool& waited) {
    std::unique_lock<std::mutex> lock(m_mutex);
    waited = m_streams.empty();
    m_cv.wait(lock, [this] { return m_quit || !m_streams.empty(); });
    return !m_quit;
}

void SimulatedAudioCore::Quit() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_cv.notify_all();
}

std::int16_t SimulatedAudioCore::NextPlaybackSample(Stream& s, int channel) {
    const WAVEHDR& h = *s.queue.front();
    std::int16_t v;
    std::memcpy(&v, h.lpData + s.offset + 2 * channel, 2);
    return v;
}

void SimulatedAudioCore::PullPlayback(Stream& s, std::int32_t* mix, std::size_t frames,
                                      std::unique_lock<std::mutex>& lock) {
    const std::uint32_t align = s.format.nBlockAlign;
    for (std::size_t f = 0; f < frames; ++f) {
        for (; s.credit <= 0; s.credit += m_rate) {
            if (s.queue.empty()) WaitForHost(s, lock);
            if (s.queue.empty()) {
                if (s.going) ++m_underruns;
                s.frame[0] = s.frame[1] = 0;
                continue;
            }
            s.frame[0] = NextPlaybackSample(s, 0);
            s.frame[1] = s.format.nChannels == 2 ? NextPlaybackSample(s, 1) : s.frame[0];
            s.offset += align;
            if (s.offset + align > s.queue.front()->dwBufferLength) {
                WAVEHDR* h = s.queue.front();
                s.queue.pop_front();
                s.offset = 0;
                Complete(*h, *s.event);
            }
        }
        s.credit -= s.format.nSamplesPerSec;
        mix[2 * f] += s.frame[0];
        mix[2 * f + 1] += s.frame[1];
    }
}

void SimulatedAudioCore::PushCapture(Stream& s, const std::int16_t* frames, std::size_t count,
                                     std::unique_lock<std::mutex>& lock) {
    const std::uint32_t align = s.format.nBlockAlign;
    for (std::size_t f = 0; f < count; ++f) {
        for (; s.credit <= 0; s.credit += m_rate) {
            if (s.queue.empty()) WaitForHost(s, lock);
            // The unit may leave while the clock waits for the PC.
            if (s.failed) return;
            if (s.queue.empty()) {
                ++m_overruns;
                s.dropped += align;
                continue;
            }
            if (s.skip > 0) {
                s.skip -= align;
                continue;
            }
            WAVEHDR& h = *s.queue.front();
            std::memcpy(h.lpData + s.offset, frames + 2 * f, align);
            s.offset += align;
            if (s.offset + align > h.dwBufferLength) CompleteHead(s, s.offset);
        }
        s.credit -= s.format.nSamplesPerSec;
    }
}

void SimulatedAudioCore::Tick(std::chrono::microseconds elapsed) {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_streams.empty() || m_rate == 0 || elapsed.count() <= 0) return;
    // The streams of this period; one closed while the clock waits for the PC stays alive here,
    // reset and empty.
    const std::vector<std::shared_ptr<Stream>> streams = m_streams;
    const std::uint64_t due =
        static_cast<std::uint64_t>(m_rate) * static_cast<std::uint64_t>(elapsed.count()) + m_frameRemainder;
    const std::size_t frames = due / 1000000;
    m_frameRemainder = due % 1000000;
    if (frames == 0) return;

    m_mix.assign(2 * frames, 0);
    for (const auto& s : streams) {
        if (s->playback) PullPlayback(*s, m_mix.data(), frames, lock);
    }
    m_played.resize(2 * frames);
    for (std::size_t i = 0; i < m_mix.size(); ++i) {
        m_played[i] = static_cast<std::int16_t>(std::clamp<std::int32_t>(m_mix[i], -32768, 32767));
    }
    m_recorded.assign(2 * frames, 0);
    m_model->Process(m_played.data(), m_recorded.data(), frames, m_rate);
    for (const auto& s : streams) {
        if (!s->playback && s->going) PushCapture(*s, m_recorded.data(), frames, lock);
    }
    lock.unlock();
    m_cv.notify_all();  // a drain may be waiting for the buffers this period took
}

void SimulatedAudioCore::SetPatience(unsigned milliseconds) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_patienceMs = milliseconds;
}

unsigned SimulatedAudioCore::Rate() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_rate;
}

std::uint64_t SimulatedAudioCore::Underruns() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_underruns;
}

std::uint64_t SimulatedAudioCore::Overruns() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_overruns;
}

}  // namespace kv
