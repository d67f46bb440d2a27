#pragma once
// An open wave-out stream: buffers are prepared, written in order, and handed back with WHDR_DONE
// set (and the event signalled) once the sound system has taken their samples.

#include <cstdint>

#include "platform/sound/WaveTypes.h"

namespace kv {

class WaveOutStream {
public:
    virtual ~WaveOutStream() = default;

    MMRESULT Prepare(WAVEHDR& header);
    // WAVERR_STILLPLAYING while the stream still holds the buffer.
    MMRESULT Unprepare(WAVEHDR& header);
    // Queues a prepared buffer behind the ones already queued. Once the stream has failed (its
    // device or sound system went away) every queued buffer has come back done and Write and
    // Drain fail.
    virtual MMRESULT Write(WAVEHDR& header) = 0;
    // Hands every queued buffer back as done and drops what was not played.
    virtual MMRESULT Reset() = 0;
    // Waits, at most the given time, until everything written has been played.
    virtual MMRESULT Drain(unsigned milliseconds) = 0;
    // Resets and closes; the object is unusable afterwards.
    virtual MMRESULT Close() = 0;
};

}  // namespace kv
