/*
 * Layers the DSP's rules over the firmware's parameter store. Tables, steps and tail lengths live
 * in SimulatedFirmware and are read or rewritten through it. This class keeps only its knobs, the
 * step-block counter and the allocation result, which HotRestart sets and which stands until the
 * next HotRestart.
 */
#include "sim/SimulatedDspParameters.h"

#include <algorithm>

#include "link/WireFormat.h"
#include "sim/SimulatedFirmware.h"

namespace kv {

namespace {

constexpr std::uint8_t kAecPage = 3;
constexpr std::uint8_t kBandsParam = 0;
constexpr std::uint8_t kMemoryParam = 1;
constexpr std::uint8_t kW1Param = 2;
constexpr std::uint8_t kW2Param = 4;
constexpr std::uint8_t kW3Param = 6;
constexpr std::uint8_t kStepParam = 8;
constexpr std::uint8_t kColorFilterPage = 1;
constexpr std::uint8_t kLineEchoPage = 4;
constexpr std::uint8_t kLineEchoTailParam = 0;
constexpr std::size_t kMaxColorFilterTaps = 65;
constexpr std::uint8_t kIndexOutOfRange = 253;

std::int16_t Signed(std::uint16_t v) { return static_cast<std::int16_t>(v); }

}  // namespace

// A missing or non-positive band count clamps to 1, so MemoryPerBand never divides by zero: a
// stored 0 gives 1 band, 100 gives 64.
int SimulatedDspParameters::Bands() const {
    const std::vector<std::uint16_t> bands = m_store.ParameterValues(kAecPage, kBandsParam);
    const int n = bands.empty() ? 0 : Signed(bands[0]);
    return std::clamp(n, 1, 64);
}

int SimulatedDspParameters::MemoryPerBand() const {
    const std::vector<std::uint16_t> memory = m_store.ParameterValues(kAecPage, kMemoryParam);
    // The memory word is read as signed and divided with truncation: 1000 over 3 bands gives 333.
    return (memory.empty() ? 0 : Signed(memory[0])) / Bands();
}

void SimulatedDspParameters::SetSectionAvailable(int section, bool available) {
    (section == 3 ? m_section3 : m_section2) = available;
}

void SimulatedDspParameters::HotRestart() {
    // The one-shot knob is consumed here, so a forced failure lasts only until the following
    // restart.
    m_allocationFailed = m_failNextAllocation;
    m_failNextAllocation = false;
    const int room = MemoryPerBand();
    const std::vector<std::uint16_t> w1 = m_store.ParameterValues(kAecPage, kW1Param);
    const std::vector<std::uint16_t> w2 = m_store.ParameterValues(kAecPage, kW2Param);
    const std::vector<std::uint16_t> w3 = m_store.ParameterValues(kAecPage, kW3Param);
    // Bands beyond a table's length count as 0, the same as negative entries.
    auto at = [](const std::vector<std::uint16_t>& table, int b) {
        // A section that is not used (length 0, or -1 where the program has only two) takes no room.
        return static_cast<std::size_t>(b) < table.size() ? std::max<int>(0, Signed(table[b])) : 0;
    };
    // With 300 per band, lengths 200, 100 and -1 fit exactly (200 + 100 + 0), while 200, 101 and 0
    // fail.
    for (int b = 0; b < Bands(); ++b) {
        if (at(w1, b) + at(w2, b) + at(w3, b) > room) m_allocationFailed = true;
    }
    const std::vector<std::uint16_t> tail = m_store.ParameterValues(kLineEchoPage, kLineEchoTailParam);
    // The tail is checked only once a room of 0 or more has been set, and it is read as signed.
    if (m_lineEchoRoom >= 0 && !tail.empty() && Signed(tail[0]) > m_lineEchoRoom) m_allocationFailed = true;
}

std::optional<std::vector<std::uint8_t>> SimulatedDspParameters::AnswerRequest(
    const std::array<std::uint8_t, 8>& request) {
    std::vector<std::uint8_t> answer(request.begin(), request.end());
    const std::uint8_t code = request[1];
    const std::uint8_t flags = request[2];
    const std::uint8_t page = request[3];
    const std::uint8_t param = request[4];
    const std::uint8_t index = request[5];

    if (page == kAecPage && code == REQ_GET_PARAM_INDEXED && (flags & kFlagAlt) != 0 &&
        (flags & kFlagBlock) == kFlagInteger && (param == kW2Param || param == kW3Param)) {
        const bool available = param == kW2Param ? m_section2 : m_section3;
        const auto room = static_cast<std::uint16_t>(available ? MemoryPerBand() : 0);
        answer[6] = static_cast<std::uint8_t>(room >> 8);
        answer[7] = static_cast<std::uint8_t>(room);
        return answer;
    }

    if (page == kAecPage && param == kStepParam && code == REQ_SET_PARAM_INDEXED &&
        (flags & kFlagBlock) == kFlagFloat) {
        if ((flags & kFlagAlt) != 0) return answer;  // the alternate copy is the DSP's own business
        std::vector<std::uint16_t> steps = m_store.ParameterValues(kAecPage, kStepParam);
        // While the counter is 0 the next write is a header, which replaces the stored steps with
        // that many zeros; a header announcing 0 elements leaves the next write a header again.
        if (m_stepElementsDue == 0) {
            // A header: the block's element count in byte 5, nothing in the value bytes.
            steps.assign(index, 0);
            m_stepElementsDue = index;
        } else {
            // Indexes past the announced count still land and grow the table. The counter stops at
            // 0, so the write after the last element starts a new block.
            if (steps.size() <= index) steps.resize(static_cast<std::size_t>(index) + 1);
            steps[index] = static_cast<std::uint16_t>(request[6] << 8 | request[7]);
            if (m_stepElementsDue > 0) --m_stepElementsDue;
        }
        m_store.SetParameterValues(kAecPage, kStepParam, std::move(steps));
        return answer;
    }

    // Block headers may announce up to 65 taps and element writes may address indexes 0 to 64;
    // anything beyond fails with 253.
    if (page == kColorFilterPage && code == REQ_SET_PARAM_INDEXED &&
        ((flags & kFlagBlock) == kFlagBlock ? index > kMaxColorFilterTaps : index >= kMaxColorFilterTaps)) {
        answer[2] |= kAnswerErrorBit;
        answer[7] = kIndexOutOfRange;
        return answer;
    }
    return std::nullopt;
}

}  // namespace kv
