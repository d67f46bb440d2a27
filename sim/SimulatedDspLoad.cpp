/*
 * Answers page 0 parameter 6 from a small load model. A read returns one element big-endian in
 * bytes 6 and 7: the full scale, 0, or the peak capped at 32767. A write sets the full scale
 * (element 0) or the peak (element 2). Observe raises the peak between reads.
 */
#include "sim/SimulatedDspLoad.h"

#include <algorithm>

#include "link/WireFormat.h"

namespace kv {

namespace {
constexpr std::uint8_t kPeakElement = 2;
constexpr std::uint8_t kIndexOutOfRange = 253;
}  // namespace

// With the defaults, 5 blocks on and playback reaching the speaker give 4000 + 5 × 300 + 2000 =
// 7500.
int SimulatedDspLoad::LoadFor(int blocksOn, bool usbToSpeakerOpen) const {
    return baseLoad + perBlock * blocksOn + (usbToSpeakerOpen ? usbToSpeakerExtra : 0);
}

void SimulatedDspLoad::Observe(int blocksOn, bool usbToSpeakerOpen) {
    m_peak = std::max(m_peak, LoadFor(blocksOn, usbToSpeakerOpen));
}

bool SimulatedDspLoad::IsFor(const std::array<std::uint8_t, 8>& request) {
    return (request[1] == REQ_GET_PARAM_INDEXED || request[1] == REQ_SET_PARAM_INDEXED) && request[3] == kPage &&
           request[4] == kParameter;
}

std::vector<std::uint8_t> SimulatedDspLoad::Answer(const std::array<std::uint8_t, 8>& request) {
    std::vector<std::uint8_t> answer(request.begin(), request.end());
    const std::uint8_t index = request[5];
    const bool write = request[1] == REQ_SET_PARAM_INDEXED;
    // A refused write gets the bare failure word, not an echo of the request, and this check comes
    // before the index check.
    if (write && refuseWrites) return {0xFF, 0xFF};
    if (index > kPeakElement || (!write && refuseReads)) {
        answer[2] |= kAnswerErrorBit;
        answer[7] = kIndexOutOfRange;
        return answer;
    }
    if (write) {
        const auto value = static_cast<std::int16_t>(request[6] << 8 | request[7]);
        if (index == 0) fullScale = value;
        if (index == kPeakElement) m_peak = value;
        return answer;
    }
    const std::int16_t values[3] = {fullScale, 0, static_cast<std::int16_t>(std::min(m_peak, 32767))};
    const auto value = static_cast<std::uint16_t>(values[index]);
    answer[6] = static_cast<std::uint8_t>(value >> 8);
    answer[7] = static_cast<std::uint8_t>(value);
    return answer;
}

}  // namespace kv
