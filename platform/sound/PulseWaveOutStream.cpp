/*
 * Plays queued wave buffers through a libpulse playback stream. Write queues a header and pushes
 * as much as the server takes at once. Later, OnWritable callbacks on the main loop thread pull
 * more through Fill, with m_frontOffset recording how far into the front buffer it has written. A
 * buffer is marked done once its last byte is handed to the server, not when it is heard. The
 * queue and offset are touched under the main loop's lock. Reset, Close and a stream that fails
 * return whatever is still queued.
 */
#include "platform/sound/PulseWaveOutStream.h"

#include <algorithm>

#include "platform/sound/PulseStreamSetup.h"
#include "platform/sound/WaveHeaderFlags.h"

namespace kv {

namespace {
// How much the server keeps queued ahead of the speaker: enough to ride out a sink that takes
// its data in large blocks (as a null sink does) without running dry.
constexpr pa_usec_t kTargetLatencyUs = 250 * 1000;
}  // namespace

PulseWaveOutStream::PulseWaveOutStream(PulseConnection& connection, WaveEvent& event,
                                       std::atomic<std::uint64_t>& underruns)
    : m_connection(connection), m_event(event), m_underruns(underruns) {}

// Close returns queued buffers and clears the callbacks before the object goes.
PulseWaveOutStream::~PulseWaveOutStream() { Close(); }

void PulseWaveOutStream::OnState(pa_stream* s, void* self) {
    auto* me = static_cast<PulseWaveOutStream*>(self);
    // A stream that failed (the server went away, the sink was removed) or was ended will take
    // nothing more: what waits in the queue comes back, and Write and Drain fail from now on.
    if (!PA_STREAM_IS_GOOD(pa_stream_get_state(s))) me->CompleteAll();
    // Notify wakes the waits in AwaitPulseStream and Drain, which check the state themselves.
    me->m_connection.Notify();
}

void PulseWaveOutStream::OnWritable(pa_stream*, std::size_t n, void* self) {
    static_cast<PulseWaveOutStream*>(self)->Fill(n);
}

void PulseWaveOutStream::OnUnderflow(pa_stream*, void* self) {
    // The counter is shared by every stream of the sound system, and Counters reads it from other
    // threads.
    ++static_cast<PulseWaveOutStream*>(self)->m_underruns;
}

MMRESULT PulseWaveOutStream::Connect(const std::string& sink, const pa_sample_spec& spec) {
    {
        PulseConnection::Lock lock(m_connection);
        m_stream = NewPulseStream(m_connection, "kv210control playback", spec);
        if (m_stream == nullptr) return WAVERR_BADFORMAT;
        pa_stream_set_state_callback(m_stream, &OnState, this);
        pa_stream_set_write_callback(m_stream, &OnWritable, this);
        pa_stream_set_underflow_callback(m_stream, &OnUnderflow, this);
        pa_buffer_attr attr = ServerChosenBufferAttr();
        // The target length is 250 ms in bytes: for 44100 Hz stereo 16-bit that is 44100 * 4 / 4 =
        // 44100.
        attr.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(kTargetLatencyUs, &spec));
        // Unlike capture, the stream is not started corked, so it plays as data arrives.
        if (pa_stream_connect_playback(m_stream, sink.empty() ? nullptr : sink.c_str(), &attr,
                                       static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | StayOnDevice(sink)),
                                       nullptr, nullptr) < 0) {
            return MMSYSERR_ERROR;
        }
    }
    return AwaitPulseStream(m_connection, m_stream);
}

// n is how many bytes the server takes now. For example, with two 4000-byte buffers and n = 6000,
// the first is written whole and completed, and the second gets 2000, leaving m_frontOffset at
// 2000.
void PulseWaveOutStream::Fill(std::size_t n) {
    while (n > 0 && !m_queue.empty()) {
        WAVEHDR* h = m_queue.front();
        const std::uint32_t left = h->dwBufferLength - m_frontOffset;
        const auto chunk = static_cast<std::uint32_t>(std::min<std::size_t>(left, n));
        // chunk is 0 only for a zero-length buffer, which is completed without a write.
        if (chunk > 0 &&
            pa_stream_write(m_stream, h->lpData + m_frontOffset, chunk, nullptr, 0,
                            PA_SEEK_RELATIVE) < 0) {
            // After a failed write, the buffer stays at the front with its offset unchanged.
            return;
        }
        m_frontOffset += chunk;
        n -= chunk;
        if (m_frontOffset == h->dwBufferLength) {
            m_queue.pop_front();
            m_frontOffset = 0;
            SetFlags(*h, WHDR_DONE, WHDR_INQUEUE);
            m_event.Set();
        }
    }
}

void PulseWaveOutStream::CompleteAll() {
    // The offset is cleared so the next buffer queued starts from its first byte.
    m_frontOffset = 0;
    HandBackQueued(m_queue, m_event);
}

MMRESULT PulseWaveOutStream::Write(WAVEHDR& header) {
    if ((LoadFlags(header) & WHDR_PREPARED) == 0) return WAVERR_UNPREPARED;
    PulseConnection::Lock lock(m_connection);
    if (m_stream == nullptr || pa_stream_get_state(m_stream) != PA_STREAM_READY) {
        return MMSYSERR_NODRIVER;
    }
    SetFlags(header, WHDR_INQUEUE, WHDR_DONE);
    m_queue.push_back(&header);
    // libpulse returns (size_t)-1 on error, and then nothing is written now.
    const std::size_t writable = pa_stream_writable_size(m_stream);
    if (writable != static_cast<std::size_t>(-1)) Fill(writable);
    return MMSYSERR_NOERROR;
}

MMRESULT PulseWaveOutStream::Reset() {
    PulseConnection::Lock lock(m_connection);
    CompleteAll();
    if (m_stream != nullptr && pa_stream_get_state(m_stream) == PA_STREAM_READY) {
        // The flush discards what the server already holds. The operation is released without
        // waiting for it.
        if (pa_operation* op = pa_stream_flush(m_stream, nullptr, nullptr)) pa_operation_unref(op);
    }
    return MMSYSERR_NOERROR;
}

namespace {
// Lives on Drain's stack. OnDrained writes done and ok on the main loop thread, and Drain reads
// them after the wait.
struct DrainRequest {
    PulseConnection* connection;
    bool done = false;
    bool ok = false;
};
void OnDrained(pa_stream*, int success, void* user) {
    auto* req = static_cast<DrainRequest*>(user);
    req->ok = success != 0;
    req->done = true;
    req->connection->Notify();
}
}  // namespace

MMRESULT PulseWaveOutStream::Drain(unsigned milliseconds) {
    DrainRequest req{&m_connection};
    pa_operation* op = nullptr;
    {
        PulseConnection::Lock lock(m_connection);
        if (m_stream == nullptr || pa_stream_get_state(m_stream) != PA_STREAM_READY) {
            return MMSYSERR_NODRIVER;
        }
        // The lock is released before waiting so the main loop can deliver the drain's answer.
        op = pa_stream_drain(m_stream, &OnDrained, &req);
        if (op == nullptr) return MMSYSERR_ERROR;
    }
    // A stream that dies while it drains never answers the drain: its state ends the wait.
    const bool settled = m_connection.WaitUntil(
        [&] { return req.done || !PA_STREAM_IS_GOOD(pa_stream_get_state(m_stream)); }, milliseconds);
    PulseConnection::Lock lock(m_connection);
    // An unanswered drain is cancelled so OnDrained never runs and touches req after Drain
    // returns.
    if (!req.done) pa_operation_cancel(op);
    pa_operation_unref(op);
    if (settled && req.done && req.ok) return MMSYSERR_NOERROR;
    // A stream that is still ready but timed out or failed the drain gives an error; a dead stream
    // gives no driver.
    return pa_stream_get_state(m_stream) == PA_STREAM_READY ? MMSYSERR_ERROR : MMSYSERR_NODRIVER;
}

MMRESULT PulseWaveOutStream::Close() {
    PulseConnection::Lock lock(m_connection);
    CompleteAll();
    // Buffers are returned before the stream is released, under the same lock.
    ReleasePulseStream(m_stream);
    return MMSYSERR_NOERROR;
}

}  // namespace kv
