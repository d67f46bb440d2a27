#pragma once
// The simulated unit's wave streams: thin handles on the unit's audio core. A stream keeps the
// core alive, so it may outlive the device object that opened it.

#include <memory>

#include "platform/sound/WaveInStream.h"
#include "platform/sound/WaveOutStream.h"
#include "sim/SimulatedAudioCore.h"

namespace kv {

class SimulatedWaveOut final : public WaveOutStream {
public:
    SimulatedWaveOut(std::shared_ptr<SimulatedAudioCore> core, std::shared_ptr<SimulatedAudioCore::Stream> stream)
        : m_core(std::move(core)), m_stream(std::move(stream)) {}
    ~SimulatedWaveOut() override { Close(); }

    MMRESULT Write(WAVEHDR& header) override;
    MMRESULT Reset() override;
    MMRESULT Drain(unsigned milliseconds) override;
    MMRESULT Close() override;

private:
    std::shared_ptr<SimulatedAudioCore> m_core;
    std::shared_ptr<SimulatedAudioCore::Stream> m_stream;  // none once closed
};

class SimulatedWaveIn final : public WaveInStream {
public:
    SimulatedWaveIn(std::shared_ptr<SimulatedAudioCore> core, std::shared_ptr<SimulatedAudioCore::Stream> stream)
        : m_core(std::move(core)), m_stream(std::move(stream)) {}
    ~SimulatedWaveIn() override { Close(); }

    MMRESULT AddBuffer(WAVEHDR& header) override;
    MMRESULT Start() override;
    MMRESULT Stop() override;
    MMRESULT Reset() override;
    MMRESULT Close() override;

private:
    std::shared_ptr<SimulatedAudioCore> m_core;
    std::shared_ptr<SimulatedAudioCore::Stream> m_stream;
};

}  // namespace kv
