// Preparing and unpreparing are bookkeeping on the header alone, the same for every sound system.

#include "platform/sound/WaveHeaderFlags.h"
#include "platform/sound/WaveInStream.h"
#include "platform/sound/WaveOutStream.h"

namespace kv {

namespace {

MMRESULT PrepareHeader(WAVEHDR& h) {
    if (h.lpData == nullptr) return MMSYSERR_INVALPARAM;
    SetFlags(h, WHDR_PREPARED, 0);
    return MMSYSERR_NOERROR;
}

MMRESULT UnprepareHeader(WAVEHDR& h) {
    if ((LoadFlags(h) & WHDR_INQUEUE) != 0) return WAVERR_STILLPLAYING;
    SetFlags(h, 0, WHDR_PREPARED);
    return MMSYSERR_NOERROR;
}

}  // namespace

MMRESULT WaveOutStream::Prepare(WAVEHDR& header) { return PrepareHeader(header); }
MMRESULT WaveOutStream::Unprepare(WAVEHDR& header) { return UnprepareHeader(header); }
MMRESULT WaveInStream::Prepare(WAVEHDR& header) { return PrepareHeader(header); }
MMRESULT WaveInStream::Unprepare(WAVEHDR& header) { return UnprepareHeader(header); }

}  // namespace kv
