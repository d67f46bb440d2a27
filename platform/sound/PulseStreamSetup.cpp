/*
 * Holds the steps both wave-stream classes share, called in a fixed order. Under the main loop's
 * lock a stream is made with NewPulseStream and connected with ServerChosenBufferAttr and
 * StayOnDevice. AwaitPulseStream then waits without the lock. On teardown, HandBackQueued and
 * ReleasePulseStream run.
 */
#include "platform/sound/PulseStreamSetup.h"

#include <cstdint>

#include "platform/sound/WaveHeaderFlags.h"

namespace kv {

pa_stream* NewPulseStream(PulseConnection& connection, const char* name, const pa_sample_spec& spec) {
    pa_channel_map map;
    // The extend variant synthesises a layout for any count up to PA_CHANNELS_MAX instead of
    // failing where no standard mapping exists.
    pa_channel_map_init_extend(&map, spec.channels, PA_CHANNEL_MAP_DEFAULT);
    return pa_stream_new(connection.Context(), name, &spec, &map);
}

pa_stream_flags_t StayOnDevice(const std::string& device) {
    return device.empty() ? PA_STREAM_NOFLAGS : PA_STREAM_DONT_MOVE;
}

pa_buffer_attr ServerChosenBufferAttr() {
    pa_buffer_attr attr;
    // (uint32_t)-1 in each field tells libpulse to let the server choose.
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.tlength = static_cast<std::uint32_t>(-1);
    attr.prebuf = static_cast<std::uint32_t>(-1);
    attr.minreq = static_cast<std::uint32_t>(-1);
    attr.fragsize = static_cast<std::uint32_t>(-1);
    return attr;
}

MMRESULT AwaitPulseStream(PulseConnection& connection, pa_stream* stream) {
    // The wait runs without the lock so the main loop can deliver state callbacks; the streams'
    // OnState calls Notify to wake it.
    const bool settled = connection.WaitUntil(
        [stream] { return pa_stream_get_state(stream) != PA_STREAM_CREATING; });
    // The lock is taken before reading the stream state and context errno, which the main loop
    // thread updates.
    PulseConnection::Lock lock(connection);
    if (!settled) return MMSYSERR_NODRIVER;
    if (pa_stream_get_state(stream) != PA_STREAM_READY) {
        // PA_ERR_NOENTITY means the named sink or source no longer exists.
        return pa_context_errno(connection.Context()) == PA_ERR_NOENTITY ? MMSYSERR_BADDEVICEID
                                                                          : MMSYSERR_ERROR;
    }
    return MMSYSERR_NOERROR;
}

void HandBackQueued(std::deque<WAVEHDR*>& queue, WaveEvent& event) {
    for (WAVEHDR* h : queue) SetFlags(*h, WHDR_DONE, WHDR_INQUEUE);
    const bool any = !queue.empty();
    queue.clear();
    // The event is set once for the whole batch, and not at all for an empty queue.
    if (any) event.Set();
}

void ReleasePulseStream(pa_stream*& stream) {
    if (stream == nullptr) return;
    // Callbacks are cleared before disconnecting, so the state change the disconnect causes cannot
    // reach an owner that is being destroyed.
    pa_stream_set_state_callback(stream, nullptr, nullptr);
    pa_stream_set_read_callback(stream, nullptr, nullptr);
    pa_stream_set_write_callback(stream, nullptr, nullptr);
    pa_stream_set_overflow_callback(stream, nullptr, nullptr);
    pa_stream_set_underflow_callback(stream, nullptr, nullptr);
    // Only a creating or ready stream is disconnected; a failed or terminated one is just
    // unreferenced.
    if (PA_STREAM_IS_GOOD(pa_stream_get_state(stream))) pa_stream_disconnect(stream);
    pa_stream_unref(stream);
    stream = nullptr;
}

}  // namespace kv
