#pragma once
// An open wave-in stream: prepared buffers are added to a queue and come back in order, full,
// with WHDR_DONE and their byte count set (and the event signalled). Samples that arrive while no
// buffer is queued are lost a whole buffer's length at a time, so that every buffer starts at the
// same place of the stream's frame pattern as the first one.

#include <cstdint>

#include "platform/sound/WaveTypes.h"

namespace kv {

class WaveInStream {
public:
    virtual ~WaveInStream() = default;

    MMRESULT Prepare(WAVEHDR& header);
    MMRESULT Unprepare(WAVEHDR& header);
    virtual MMRESULT AddBuffer(WAVEHDR& header) = 0;
    virtual MMRESULT Start() = 0;
    // Stops capturing; a partly filled buffer comes back done, empty ones stay queued.
    virtual MMRESULT Stop() = 0;
    // Stops and hands every queued buffer back as done.
    virtual MMRESULT Reset() = 0;
    virtual MMRESULT Close() = 0;
};

}  // namespace kv
