/*
 * Passes each wave call to the shared core with the handle's stream, and answers
 * MMSYSERR_INVALHANDLE once the stream is gone.
 */
#include "sim/SimulatedWaveStreams.h"

namespace kv {

MMRESULT SimulatedWaveOut::Write(WAVEHDR& header) {
    return m_stream ? m_core->Write(*m_stream, header) : MMSYSERR_INVALHANDLE;
}

MMRESULT SimulatedWaveOut::Reset() {
    return m_stream ? m_core->ResetPlayback(*m_stream) : MMSYSERR_INVALHANDLE;
}

MMRESULT SimulatedWaveOut::Drain(unsigned milliseconds) {
    return m_stream ? m_core->Drain(*m_stream, milliseconds) : MMSYSERR_INVALHANDLE;
}

// Hands the stream to the core only the first time. A later Close, such as the destructor's, finds
// no stream and still reports MMSYSERR_NOERROR.
MMRESULT SimulatedWaveOut::Close() {
    if (m_stream) m_core->Close(*m_stream);
    m_stream.reset();
    return MMSYSERR_NOERROR;
}

MMRESULT SimulatedWaveIn::AddBuffer(WAVEHDR& header) {
    return m_stream ? m_core->AddBuffer(*m_stream, header) : MMSYSERR_INVALHANDLE;
}

MMRESULT SimulatedWaveIn::Start() { return m_stream ? m_core->Start(*m_stream) : MMSYSERR_INVALHANDLE; }

MMRESULT SimulatedWaveIn::Stop() { return m_stream ? m_core->Stop(*m_stream) : MMSYSERR_INVALHANDLE; }

MMRESULT SimulatedWaveIn::Reset() {
    return m_stream ? m_core->ResetCapture(*m_stream) : MMSYSERR_INVALHANDLE;
}

MMRESULT SimulatedWaveIn::Close() {
    if (m_stream) m_core->Close(*m_stream);
    m_stream.reset();
    return MMSYSERR_NOERROR;
}

}  // namespace kv
