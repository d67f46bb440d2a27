#pragma once
// The audio of a unit that routes test points: USB record channels 9 and 10 carry whatever point
// the routes feed them, a point carries the USB playback when 1 or 2 is routed to it, and a
// point nothing is routed to carries its own signal, from the unit's paths: an output follows its
// input, a microphone hears its speaker, any other point is silent. Unrouted record channels are
// silent. The routes are asked for once per block, so a route request takes effect within one
// block, as it would on the unit.

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "sim/UnitAudioModel.h"
#include "sim/UnitSignalPaths.h"

namespace kv {

class RoutedUnitAudio final : public UnitAudioModel {
public:
    // The point whose signal `point` carries (`point` itself when nothing is routed to it); called
    // from the unit's clock thread.
    using SourceOf = std::function<int(int point)>;

    explicit RoutedUnitAudio(SourceOf sourceOf, UnitSignalPaths paths = UnitSignalPaths::EchoCanceller());

    void SetPaths(UnitSignalPaths paths);
    void Process(const std::int16_t* played, std::int16_t* recorded, std::size_t frames,
                 unsigned rate) override;

private:
    static constexpr int kPoints = 15;  // test points 1 to 14

    struct Echo {
        AcousticPath path;
        std::vector<std::int32_t> line;  // what the speaker sent, the last `line.size()` frames
        std::size_t next = 0;
    };

    std::int32_t Value(int point, int depth);
    void PrepareEchoes(unsigned rate);

    SourceOf m_sourceOf;
    std::mutex m_mutex;  // the paths may be changed while the clock runs
    UnitSignalPaths m_paths;
    std::vector<Echo> m_echoes;
    unsigned m_rate = 0;

    // One frame's work: the routes of the block, the USB playback frame and the values found.
    std::array<int, kPoints> m_source{};
    std::int32_t m_usb[2] = {};
    std::array<std::int32_t, kPoints> m_value{};
    std::array<std::uint8_t, kPoints> m_known{};  // 0 not yet, 1 being found, 2 found
};

}  // namespace kv
