#pragma once
// The audio of a unit running a sound-card algorithm: its N mono inputs travel in the stereo USB
// record stream as one sequence of samples, sample k belonging to input k mod N, so that each
// input runs at 2 × the stream's rate / N samples per second; the playback stream carries the
// outputs the same way (2 slots with two inputs, else 6; output j in slot j). Each input hears a
// tone of its own (input n: 250 × n Hz), so a recording shows which input it came from. With the
// loop back on, inputs 1 to 4 hear outputs 1 to 4 instead, sample for sample. As the PC starts
// recording, the stream starts again with input 1, so that the PC knows which sample is whose.

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "sim/UnitAudioModel.h"

namespace kv {

class SoundCardUnitAudio final : public UnitAudioModel {
public:
    static constexpr int kMaxInputs = 6;
    static constexpr double kToneAmplitude = 8000;
    static constexpr std::size_t kLoopedInputs = 4;

    // `inputs`: 2 or 6 (anything else is taken as 6).
    explicit SoundCardUnitAudio(int inputs);

    int Inputs() const { return m_inputs; }
    // The frequency of input `input`'s tone (1 to 6), in Hz.
    static double ToneOf(int input);
    // Safe from any thread; takes effect with the next block.
    void SetLoopback(bool on) { m_loopback = on; }

    void Process(const std::int16_t* played, std::int16_t* recorded, std::size_t frames,
                 unsigned rate) override;
    void CaptureStarted() override { m_restart = true; }

private:
    int m_inputs;
    std::atomic<bool> m_loopback{false};
    std::atomic<bool> m_restart{false};
    // Runs on the unit's clock thread only.
    std::uint64_t m_sample = 0;               // the stream's next sample
    std::array<double, kMaxInputs> m_phase{};  // each tone's phase, in turns
};

}  // namespace kv
