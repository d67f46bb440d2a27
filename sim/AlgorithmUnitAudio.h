#pragma once
// The unit's audio as the algorithm it runs makes it: the sound-card algorithms (526 to 529)
// carry their channels in the stream, every other algorithm follows its routes. The algorithm is
// asked once per block, so a unit programmed with another one changes its audio within a block.

#include <functional>
#include <memory>

#include "sim/SoundCardUnitAudio.h"
#include "sim/UnitAudioModel.h"

namespace kv {

class AlgorithmUnitAudio final : public UnitAudioModel {
public:
    // The algorithm the unit runs now; called from the unit's clock thread.
    using RunningAlgorithm = std::function<int()>;

    AlgorithmUnitAudio(std::shared_ptr<UnitAudioModel> routed, RunningAlgorithm algorithm);

    // The inputs of a sound-card algorithm (2 for 526 and 527, 6 for 528 and 529), else 0.
    static int SoundCardInputs(int algorithm);
    // The sound-card model of 2 inputs, or of 6 for any other count.
    SoundCardUnitAudio& SoundCard(int inputs) { return inputs == 2 ? m_twoInputs : m_sixInputs; }

    void Process(const std::int16_t* played, std::int16_t* recorded, std::size_t frames,
                 unsigned rate) override;
    void CaptureStarted() override;

private:
    std::shared_ptr<UnitAudioModel> m_routed;
    RunningAlgorithm m_algorithm;
    SoundCardUnitAudio m_twoInputs{2};
    SoundCardUnitAudio m_sixInputs{6};
};

}  // namespace kv
