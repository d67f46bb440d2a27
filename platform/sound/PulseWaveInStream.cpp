#include "platform/sound/PulseWaveInStream.h"

#include <algorithm>
#include <cstring>

#include "platform/sound/PulseStreamSetup.h"
#include "platform/sound/WaveHeaderFlags.h"

namespace kv {

namespace {
// How often the server hands over captured samples.
constexpr pa_usec_t kFragmentUs = 20 * 1000;
}  // namespace

PulseWaveInStream::PulseWaveInStream(PulseConnection& connection, WaveEvent& event,
                                     std::atomic<std::uint64_t>& overruns)
    : m_connection(connection), m_event(event), m_overruns(overruns) {}

PulseWaveInStream::~PulseWaveInStream() { Close(); }

void PulseWaveInStream::OnState(pa_stream*, void* self) {
    static_cast<PulseWaveInStream*>(self)->m_connection.Notify();
}

void PulseWaveInStream::OnOverflow(pa_stream*, void* self) {
    ++static_cast<PulseWaveInStream*>(self)->m_overruns;
}

void PulseWaveInStream::OnReadable(pa_stream* s, std::size_t, void* self) {
    auto* me = static_cast<PulseWaveInStream*>(self);
    while (pa_stream_readable_size(s) > 0) {
        const void* data = nullptr;
        std::size_t n = 0;
        if (pa_stream_peek(s, &data, &n) < 0 || n == 0) return;
        // A hole (data == nullptr) is time that passed without samples: it is kept as silence,
        // or everything after it would land one hole early.
        me->Take(static_cast<const std::uint8_t*>(data), n);
        pa_stream_drop(s);
    }
}

void PulseWaveInStream::Complete(WAVEHDR* h) {
    SetFlags(*h, WHDR_DONE, WHDR_INQUEUE);
    m_event.Set();
}

void PulseWaveInStream::Take(const std::uint8_t* data, std::size_t n) {
    if (!m_bRunning) return;
    while (n > 0) {
        if (m_skip > 0) {
            const std::size_t skipped = std::min<std::size_t>(m_skip, n);
            if (data != nullptr) data += skipped;
            n -= skipped;
            m_skip -= skipped;
            continue;
        }
        if (m_queue.empty()) {
            // Every buffer is with the caller: these samples have nowhere to go. They are
            // counted, and the drop is made up to whole buffers once one comes back (AddBuffer).
            ++m_overruns;
            m_dropped += n;
            return;
        }
        WAVEHDR* h = m_queue.front();
        const std::uint32_t have = h->dwBytesRecorded;
        const auto chunk =
            static_cast<std::uint32_t>(std::min<std::size_t>(h->dwBufferLength - have, n));
        if (data != nullptr) {
            std::memcpy(h->lpData + have, data, chunk);
            data += chunk;
        } else {
            std::memset(h->lpData + have, 0, chunk);
        }
        n -= chunk;
        StoreBytesRecorded(*h, have + chunk);
        if (have + chunk == h->dwBufferLength) {
            m_queue.pop_front();
            Complete(h);
        }
    }
}

MMRESULT PulseWaveInStream::Connect(const std::string& source, const pa_sample_spec& spec) {
    {
        PulseConnection::Lock lock(m_connection);
        m_stream = NewPulseStream(m_connection, "kv210control capture", spec);
        if (m_stream == nullptr) return WAVERR_BADFORMAT;
        pa_stream_set_state_callback(m_stream, &OnState, this);
        pa_stream_set_read_callback(m_stream, &OnReadable, this);
        pa_stream_set_overflow_callback(m_stream, &OnOverflow, this);
        pa_buffer_attr attr = ServerChosenBufferAttr();
        attr.fragsize = static_cast<std::uint32_t>(pa_usec_to_bytes(kFragmentUs, &spec));
        if (pa_stream_connect_record(m_stream, source.empty() ? nullptr : source.c_str(), &attr,
                                     static_cast<pa_stream_flags_t>(PA_STREAM_START_CORKED | PA_STREAM_ADJUST_LATENCY |
                                                                    StayOnDevice(source))) < 0) {
            return MMSYSERR_ERROR;
        }
    }
    return AwaitPulseStream(m_connection, m_stream);
}

MMRESULT PulseWaveInStream::AddBuffer(WAVEHDR& header) {
    if ((LoadFlags(header) & WHDR_PREPARED) == 0) return WAVERR_UNPREPARED;
    if (header.dwBufferLength == 0) return MMSYSERR_INVALPARAM;
    PulseConnection::Lock lock(m_connection);
    if (m_stream == nullptr) return MMSYSERR_INVALHANDLE;
    StoreBytesRecorded(header, 0);
    SetFlags(header, WHDR_INQUEUE, WHDR_DONE);
    m_queue.push_back(&header);
    if (m_dropped > 0) {
        // Samples were dropped while no buffer was queued. The stream's data is a repeating
        // pattern whose period divides the buffer length (the channels of a frame, or the mono
        // channels carried in it), so the drop is made up to whole buffers: every buffer then
        // starts at the pattern's start again, as the first one did.
        const std::uint64_t unit = header.dwBufferLength;
        m_skip = (unit - m_dropped % unit) % unit;
        m_dropped = 0;
    }
    return MMSYSERR_NOERROR;
}

void PulseWaveInStream::Cork(bool cork) {
    if (m_stream == nullptr || pa_stream_get_state(m_stream) != PA_STREAM_READY) return;
    if (pa_operation* op = pa_stream_cork(m_stream, cork ? 1 : 0, nullptr, nullptr)) {
        pa_operation_unref(op);
    }
    if (cork) {
        if (pa_operation* op = pa_stream_flush(m_stream, nullptr, nullptr)) pa_operation_unref(op);
    }
}

MMRESULT PulseWaveInStream::Start() {
    PulseConnection::Lock lock(m_connection);
    if (m_stream == nullptr || pa_stream_get_state(m_stream) != PA_STREAM_READY) {
        return MMSYSERR_NODRIVER;
    }
    m_bRunning = true;
    m_dropped = 0;
    m_skip = 0;
    Cork(false);
    return MMSYSERR_NOERROR;
}

MMRESULT PulseWaveInStream::Stop() {
    PulseConnection::Lock lock(m_connection);
    if (m_bRunning) {
        m_bRunning = false;
        Cork(true);
    }
    if (!m_queue.empty() && m_queue.front()->dwBytesRecorded > 0) {
        WAVEHDR* h = m_queue.front();
        m_queue.pop_front();
        Complete(h);
    }
    return MMSYSERR_NOERROR;
}

MMRESULT PulseWaveInStream::Reset() {
    PulseConnection::Lock lock(m_connection);
    if (m_bRunning) {
        m_bRunning = false;
        Cork(true);
    }
    HandBackQueued(m_queue, m_event);
    m_dropped = 0;
    m_skip = 0;
    return MMSYSERR_NOERROR;
}

MMRESULT PulseWaveInStream::Close() {
    Reset();
    PulseConnection::Lock lock(m_connection);
    ReleasePulseStream(m_stream);
    return MMSYSERR_NOERROR;
}

}  // namespace kv
