/*
 * Simulates wave-out and wave-in devices for tests. All devices and settings live in one shared
 * State guarded by one mutex, with one condition variable. Streams keep the State alive through a
 * shared_ptr. An output write either plays at once (bytes appended, header marked done, event set)
 * or is held until ReleaseHeld, Reset or Close completes it. Each input stream runs a thread that,
 * every period, fills its oldest queued buffer from bytes given to Feed. Setter methods inject
 * refusals, stalls and blocks, and getters read back what was played, opened and counted.
 */
#include "platform/sound/FakeSoundSystem.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>
#include <thread>

#include "platform/sound/WaveHeaderFlags.h"

namespace kv {

struct FakeOutDevice {
    std::string name;
    MMRESULT openResult = MMSYSERR_NOERROR;
    bool hold = false;
    bool block = false;
    int blocked = 0;  // writers waiting for the block to lift
    std::vector<std::uint8_t> played;
    // Counts bytes handed to Write even while they are held; played grows only when a buffer
    // completes.
    std::size_t written = 0;
    WAVEFORMATEX lastFormat{};
    int opens = 0;
    // Each held header is paired with its writer's event, so a stream's Reset or Close completes
    // only its own headers.
    std::deque<std::pair<WAVEHDR*, WaveEvent*>> held;
};

struct FakeInDevice {
    std::string name;
    MMRESULT openResult = MMSYSERR_NOERROR;
    bool stalled = false;
    MMRESULT addResult = MMSYSERR_NOERROR;
    std::deque<std::uint8_t> capture;
    WAVEFORMATEX lastFormat{};
    int opens = 0;
};

struct FakeSoundSystem::State {
    mutable std::mutex mutex;
    // Wakes writers blocked by SetBlockWrites and the capture threads when they must quit.
    std::condition_variable cv;
    std::vector<FakeOutDevice> outs;
    std::vector<FakeInDevice> ins;
    // Read again on every capture pass, so a change takes effect at the next period.
    unsigned periodUs = 300;
    // Raised by each successful open and lowered once by each stream's first Close.
    int openStreams = 0;
};

namespace {

using State = FakeSoundSystem::State;

// Example: 2 channels at 16 bits need nBlockAlign 4; any other value is refused.
bool Supported(const WAVEFORMATEX& f) {
    return f.wFormatTag == WAVE_FORMAT_PCM && (f.wBitsPerSample == 8 || f.wBitsPerSample == 16) &&
           f.nChannels >= 1 && f.nChannels <= 8 && f.nSamplesPerSec >= 1000 &&
           f.nSamplesPerSec <= 192000 && f.nBlockAlign == f.nChannels * f.wBitsPerSample / 8;
}

// DONE is set and INQUEUE cleared before the event, so a waiter woken by it sees the buffer
// finished.
void Complete(WAVEHDR& h, WaveEvent& event) {
    SetFlags(h, WHDR_DONE, WHDR_INQUEUE);
    event.Set();
}

class FakeWaveOut final : public WaveOutStream {
public:
    FakeWaveOut(std::shared_ptr<State> state, int device, WaveEvent& event)
        : m_state(std::move(state)), m_device(device), m_event(event) {}
    ~FakeWaveOut() override { Close(); }

    MMRESULT Write(WAVEHDR& h) override {
        if ((LoadFlags(h) & WHDR_PREPARED) == 0) return WAVERR_UNPREPARED;
        std::unique_lock<std::mutex> lock(m_state->mutex);
        if (m_closed) return MMSYSERR_INVALHANDLE;
        FakeOutDevice& d = m_state->outs[m_device];
        ++d.blocked;
        // The wait releases the mutex, and blocked lets a test see that a writer is stuck;
        // SetBlockWrites wakes it.
        m_state->cv.wait(lock, [&] { return !d.block; });
        --d.blocked;
        SetFlags(h, WHDR_INQUEUE, WHDR_DONE);
        d.written += h.dwBufferLength;
        // Only the header pointer is kept, so the caller's header and data must stay valid until
        // the header completes.
        if (d.hold) {
            d.held.emplace_back(&h, &m_event);
            return MMSYSERR_NOERROR;
        }
        d.played.insert(d.played.end(), h.lpData, h.lpData + h.dwBufferLength);
        Complete(h, m_event);
        return MMSYSERR_NOERROR;
    }

    MMRESULT Reset() override {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        DropHeld();
        return MMSYSERR_NOERROR;
    }

    // The timeout is ignored; any header still held on the device, from any stream, makes this
    // fail.
    MMRESULT Drain(unsigned) override {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        return m_state->outs[m_device].held.empty() ? MMSYSERR_NOERROR : MMSYSERR_ERROR;
    }

    MMRESULT Close() override {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        // A second Close does nothing, so the destructor after an explicit Close does not lower
        // the count again.
        if (m_closed) return MMSYSERR_NOERROR;
        DropHeld();
        m_closed = true;
        --m_state->openStreams;
        return MMSYSERR_NOERROR;
    }

private:
    // Completes this stream's held headers without playing them; the caller holds the mutex.
    void DropHeld() {
        auto& held = m_state->outs[m_device].held;
        for (auto it = held.begin(); it != held.end();) {
            if (it->second == &m_event) {
                Complete(*it->first, *it->second);
                it = held.erase(it);
            } else {
                ++it;
            }
        }
    }

    std::shared_ptr<State> m_state;
    int m_device;
    WaveEvent& m_event;
    bool m_closed = false;
};

class FakeWaveIn final : public WaveInStream {
public:
    FakeWaveIn(std::shared_ptr<State> state, int device, WaveEvent& event)
        : m_state(std::move(state)), m_device(device), m_event(event),
          m_thread([this] { Capture(); }) {}
    // Close completes queued buffers first; the quit flag is set under the lock and the thread is
    // joined before any member it uses is destroyed.
    ~FakeWaveIn() override {
        Close();
        {
            std::lock_guard<std::mutex> lock(m_state->mutex);
            m_quit = true;
        }
        m_state->cv.notify_all();
        m_thread.join();
    }

    MMRESULT AddBuffer(WAVEHDR& h) override {
        if ((LoadFlags(h) & WHDR_PREPARED) == 0) return WAVERR_UNPREPARED;
        std::lock_guard<std::mutex> lock(m_state->mutex);
        if (m_closed) return MMSYSERR_INVALHANDLE;
        // An injected refusal is returned before the buffer is queued.
        if (const MMRESULT r = m_state->ins[m_device].addResult; r != MMSYSERR_NOERROR) return r;
        // A buffer completed by Reset before it was filled reports 0 bytes recorded.
        StoreBytesRecorded(h, 0);
        SetFlags(h, WHDR_INQUEUE, WHDR_DONE);
        m_queue.push_back(&h);
        return MMSYSERR_NOERROR;
    }

    MMRESULT Start() override {
        {
            std::lock_guard<std::mutex> lock(m_state->mutex);
            if (m_closed) return MMSYSERR_INVALHANDLE;
            m_running = true;
        }
        m_state->cv.notify_all();
        return MMSYSERR_NOERROR;
    }

    MMRESULT Stop() override {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        // Stopping keeps queued buffers; only Reset or Close completes them.
        m_running = false;
        return MMSYSERR_NOERROR;
    }

    MMRESULT Reset() override {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_running = false;
        for (WAVEHDR* h : m_queue) Complete(*h, m_event);
        m_queue.clear();
        return MMSYSERR_NOERROR;
    }

    MMRESULT Close() override {
        // Reset takes and releases the mutex itself, so the lock below is taken only after it
        // returns.
        Reset();
        std::lock_guard<std::mutex> lock(m_state->mutex);
        if (!m_closed) {
            m_closed = true;
            --m_state->openStreams;
        }
        return MMSYSERR_NOERROR;
    }

private:
    // The device's clock: one full buffer per period while running and not stalled.
    void Capture() {
        // The thread holds the mutex except while it waits.
        std::unique_lock<std::mutex> lock(m_state->mutex);
        while (!m_quit) {
            const auto period = std::chrono::microseconds(m_state->periodUs);
            m_state->cv.wait_for(lock, period, [this] { return m_quit; });
            if (m_quit) break;
            FakeInDevice& d = m_state->ins[m_device];
            // While stopped, stalled or without a buffer, nothing is taken and fed bytes stay
            // pending.
            if (!m_running || d.stalled || m_queue.empty()) continue;
            WAVEHDR* h = m_queue.front();
            m_queue.pop_front();
            // Example: a 100-byte buffer with 30 bytes fed gets those 30, then 70 zeros, and still
            // reports 100 bytes recorded.
            const std::size_t n = std::min<std::size_t>(h->dwBufferLength, d.capture.size());
            std::copy_n(d.capture.begin(), n, h->lpData);
            d.capture.erase(d.capture.begin(), d.capture.begin() + static_cast<long>(n));
            std::memset(h->lpData + n, 0, h->dwBufferLength - n);
            StoreBytesRecorded(*h, h->dwBufferLength);
            Complete(*h, m_event);
        }
    }

    std::shared_ptr<State> m_state;
    int m_device;
    WaveEvent& m_event;
    std::deque<WAVEHDR*> m_queue;
    bool m_running = false;
    bool m_closed = false;
    bool m_quit = false;
    std::thread m_thread;  // last: starts once everything above exists
};

// WAVE_MAPPER picks device 0; with no devices every id gives MMSYSERR_NODRIVER.
MMRESULT Pick(std::size_t count, std::uint32_t id, int& device) {
    if (count == 0) return MMSYSERR_NODRIVER;
    if (id == WAVE_MAPPER) {
        device = 0;
        return MMSYSERR_NOERROR;
    }
    if (id >= count) return MMSYSERR_BADDEVICEID;
    device = static_cast<int>(id);
    return MMSYSERR_NOERROR;
}

// What every open goes through: the device's refusal switch, the format check, and the counts
// the tests read afterwards. The device's index on success.
template <typename Device>
MMRESULT AcceptOpen(State& state, std::vector<Device>& devices, std::uint32_t deviceId,
                    const WAVEFORMATEX& format, int& device) {
    if (const MMRESULT r = Pick(devices.size(), deviceId, device); r != 0) return r;
    Device& d = devices[device];
    // The refusal switch is checked before the format, and a refused open changes no counts.
    if (d.openResult != MMSYSERR_NOERROR) return d.openResult;
    if (!Supported(format)) return WAVERR_BADFORMAT;
    d.lastFormat = format;
    ++d.opens;
    ++state.openStreams;
    return MMSYSERR_NOERROR;
}

}  // namespace

FakeSoundSystem::FakeSoundSystem() : m_state(std::make_shared<State>()) {}

FakeSoundSystem::~FakeSoundSystem() = default;

int FakeSoundSystem::AddWaveOut(const std::string& productName) {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    FakeOutDevice d;
    d.name = productName;
    m_state->outs.push_back(std::move(d));
    // The returned index is the device id that the open calls and the other test methods use.
    return static_cast<int>(m_state->outs.size() - 1);
}

int FakeSoundSystem::AddWaveIn(const std::string& productName) {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    FakeInDevice d;
    d.name = productName;
    m_state->ins.push_back(std::move(d));
    return static_cast<int>(m_state->ins.size() - 1);
}

void FakeSoundSystem::SetWaveOutOpenResult(int device, MMRESULT result) {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    // An unknown device index makes at() throw std::out_of_range.
    m_state->outs.at(device).openResult = result;
}

void FakeSoundSystem::SetWaveInOpenResult(int device, MMRESULT result) {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->ins.at(device).openResult = result;
}

void FakeSoundSystem::SetHoldBuffers(int device, bool hold) {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->outs.at(device).hold = hold;
}

void FakeSoundSystem::ReleaseHeld(int device) {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    FakeOutDevice& d = m_state->outs.at(device);
    // Plays held headers in write order and completes each with its own writer's event.
    for (auto& [h, event] : d.held) {
        d.played.insert(d.played.end(), h->lpData, h->lpData + h->dwBufferLength);
        Complete(*h, *event);
    }
    d.held.clear();
}

void FakeSoundSystem::SetBlockWrites(int device, bool block) {
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->outs.at(device).block = block;
    }
    // Waking after unlocking lets blocked writers recheck the flag at once.
    m_state->cv.notify_all();
}

int FakeSoundSystem::BlockedWrites(int device) const {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->outs.at(device).blocked;
}

void FakeSoundSystem::Feed(int device, const std::vector<std::uint8_t>& bytes) {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    auto& capture = m_state->ins.at(device).capture;
    capture.insert(capture.end(), bytes.begin(), bytes.end());
}

void FakeSoundSystem::SetAddBufferResult(int device, MMRESULT result) {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->ins.at(device).addResult = result;
}

void FakeSoundSystem::SetStalled(int device, bool stalled) {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->ins.at(device).stalled = stalled;
}

void FakeSoundSystem::SetCapturePeriodUs(unsigned microseconds) {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->periodUs = microseconds;
}

std::vector<std::uint8_t> FakeSoundSystem::Played(int device) const {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->outs.at(device).played;
}

std::size_t FakeSoundSystem::WritesTo(int device) const {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->outs.at(device).written;
}

WAVEFORMATEX FakeSoundSystem::LastWaveOutFormat(int device) const {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->outs.at(device).lastFormat;
}

WAVEFORMATEX FakeSoundSystem::LastWaveInFormat(int device) const {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->ins.at(device).lastFormat;
}

int FakeSoundSystem::WaveOutOpens(int device) const {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->outs.at(device).opens;
}

int FakeSoundSystem::WaveInOpens(int device) const {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->ins.at(device).opens;
}

int FakeSoundSystem::OpenStreams() const {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->openStreams;
}

std::size_t FakeSoundSystem::PendingCapture(int device) const {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->ins.at(device).capture.size();
}

std::vector<WaveDeviceCaps> FakeSoundSystem::WaveOutDevices() {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    std::vector<WaveDeviceCaps> list;
    // Every device reports 2 channels and 48000, with its name in both name fields.
    for (const auto& d : m_state->outs) list.push_back({d.name, d.name, 2, 48000});
    return list;
}

std::vector<WaveDeviceCaps> FakeSoundSystem::WaveInDevices() {
    std::lock_guard<std::mutex> lock(m_state->mutex);
    std::vector<WaveDeviceCaps> list;
    for (const auto& d : m_state->ins) list.push_back({d.name, d.name, 2, 48000});
    return list;
}

MMRESULT FakeSoundSystem::OpenWaveOut(std::unique_ptr<WaveOutStream>& stream,
                                      std::uint32_t deviceId, const WAVEFORMATEX& format,
                                      WaveEvent& event) {
    // The old stream is destroyed before the lock is taken, because its destructor locks the same
    // mutex.
    stream.reset();
    std::lock_guard<std::mutex> lock(m_state->mutex);
    int device = 0;
    if (const MMRESULT r = AcceptOpen(*m_state, m_state->outs, deviceId, format, device); r != 0) return r;
    stream = std::make_unique<FakeWaveOut>(m_state, device, event);
    return MMSYSERR_NOERROR;
}

MMRESULT FakeSoundSystem::OpenWaveIn(std::unique_ptr<WaveInStream>& stream,
                                     std::uint32_t deviceId, const WAVEFORMATEX& format,
                                     WaveEvent& event) {
    stream.reset();
    std::lock_guard<std::mutex> lock(m_state->mutex);
    int device = 0;
    if (const MMRESULT r = AcceptOpen(*m_state, m_state->ins, deviceId, format, device); r != 0) return r;
    // The new capture thread waits for the mutex until this open returns.
    stream = std::make_unique<FakeWaveIn>(m_state, device, event);
    return MMSYSERR_NOERROR;
}

}  // namespace kv
