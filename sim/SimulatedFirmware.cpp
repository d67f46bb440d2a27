#include "sim/SimulatedFirmware.h"

#include <algorithm>
#include <utility>

#include "link/WireFormat.h"

namespace kv {

namespace {
constexpr uint8_t kUnknownParameter = 255;
constexpr uint8_t kIndexOutOfRange = 253;
}  // namespace

SimulatedFirmware::SimulatedFirmware(Clock& clock, SimulatedIdentity identity)
    : SimulatedDevice(clock, std::move(identity)) {}

uint16_t SimulatedFirmware::ComposeAnswer(uint16_t word, uint16_t data) {
    const uint16_t mask = AnswerMaskOf(word);
    return static_cast<uint16_t>((word & mask) | (data & ~mask));
}

void SimulatedFirmware::SetCommand(uint16_t word, CommandHandler handler) { m_commands[word] = std::move(handler); }

void SimulatedFirmware::SetCommandData(uint16_t word, uint16_t data) {
    const uint16_t answer = ComposeAnswer(word, data);
    m_commands[word] = [answer](uint16_t) { return std::optional<uint16_t>(answer); };
}

void SimulatedFirmware::SetParameterValues(uint8_t page, uint8_t param, std::vector<uint16_t> values) {
    m_parameters[Key(page, param)] = std::move(values);
}

void SimulatedFirmware::SetStringParameter(uint8_t page, uint8_t param, const std::string& text) {
    std::vector<uint16_t> chars(text.begin(), text.end());
    for (uint16_t& c : chars) c &= 0xFF;
    m_parameters[Key(page, param)] = std::move(chars);
}

bool SimulatedFirmware::HasParameter(uint8_t page, uint8_t param) const {
    return m_parameters.count(Key(page, param)) != 0;
}

std::vector<uint16_t> SimulatedFirmware::ParameterValues(uint8_t page, uint8_t param) const {
    const auto found = m_parameters.find(Key(page, param));
    return found == m_parameters.end() ? std::vector<uint16_t>{} : found->second;
}

void SimulatedFirmware::SetParameterError(uint8_t page, uint8_t param, uint8_t code, std::optional<uint8_t> index) {
    m_errors[Key(page, param)] = ErrorSwitch{code, index};
}

void SimulatedFirmware::Queue(const std::vector<uint8_t>& payload, Clock::Duration delay) {
    std::vector<uint8_t> report(std::max<size_t>(Caps().InputReportByteLength, 1), 0);
    std::copy_n(payload.begin(), std::min(payload.size(), report.size() - 1), report.begin() + 1);
    SendInputReport(report, delay);
}

void SimulatedFirmware::OnOutputReport(std::span<const uint8_t> report) {
    AnswerPlan plan = m_defaultPlan;
    if (!m_plans.empty()) {
        plan = m_plans.front();
        m_plans.pop_front();
    }
    const Clock::Duration delay = plan.latency.value_or(m_latency);

    std::array<uint8_t, 8> request{};
    std::copy_n(report.begin() + 1, std::min<size_t>(report.size() - 1, 8), request.begin());
    const auto word = static_cast<uint16_t>(request[0] << 8 | request[1]);

    // Somebody else's answer: never matches this word's mask, never the failure word.
    const auto foreign = static_cast<uint16_t>(((word & 0xF000) ^ 0x8000) | 0x0123);
    for (int i = 0; i < plan.foreign; ++i) {
        Queue({static_cast<uint8_t>(foreign >> 8), static_cast<uint8_t>(foreign), 0x5A, 0x5A}, delay);
    }
    if (plan.silent) return;

    std::optional<std::vector<uint8_t>> answer;
    if (plan.failureWord) {
        answer = std::vector<uint8_t>{0xFF, 0xFF};
    } else if (request[0] == kParameterRequestByte) {
        answer = AnswerRequest(request);
    } else {
        answer = AnswerCommand(word);
    }
    if (!answer) return;
    Queue(*answer, delay);
    if (plan.duplicate) Queue(*answer, delay);
}

std::optional<std::vector<uint8_t>> SimulatedFirmware::AnswerCommand(uint16_t word) {
    uint16_t answer = kFailureWord;
    const auto found = m_commands.find(word);
    if (found != m_commands.end()) {
        const std::optional<uint16_t> handled = found->second(word);
        if (!handled) return std::nullopt;
        answer = *handled;
    }
    return std::vector<uint8_t>{static_cast<uint8_t>(answer >> 8), static_cast<uint8_t>(answer)};
}

std::optional<std::vector<uint8_t>> SimulatedFirmware::AnswerRequest(const std::array<uint8_t, 8>& request) {
    std::vector<uint8_t> answer(request.begin(), request.end());
    const uint8_t code = request[1];
    const uint8_t kind = request[2] & 0x3;
    const uint8_t page = request[3];
    const uint8_t param = request[4];
    const uint8_t index = request[5];
    const auto value = static_cast<uint16_t>(request[6] << 8 | request[7]);
    auto fail = [&answer](uint8_t errorCode) {
        answer[2] |= kAnswerErrorBit;
        answer[7] = errorCode;
        return answer;
    };
    auto put = [&answer](uint16_t v) {
        answer[6] = static_cast<uint8_t>(v >> 8);
        answer[7] = static_cast<uint8_t>(v);
    };

    if (code == REQ_SET_BITS) {
        // Byte 2 is the page here, byte 3 the parameter, then mask and value.
        std::vector<uint16_t>& bits = m_parameters[Key(request[2], request[3])];
        if (bits.empty()) bits.push_back(0);
        const auto mask = static_cast<uint16_t>(request[4] << 8 | request[5]);
        bits[0] = static_cast<uint16_t>((bits[0] & ~mask) | (value & mask));
        return answer;
    }
    if (code != REQ_SET_PARAM && code != REQ_GET_PARAM && code != REQ_SET_PARAM_INDEXED &&
        code != REQ_GET_PARAM_INDEXED) {
        return std::vector<uint8_t>{0xFF, 0xFF};
    }

    if (const auto error = m_errors.find(Key(page, param)); error != m_errors.end()) {
        const bool indexed = code == REQ_SET_PARAM_INDEXED || code == REQ_GET_PARAM_INDEXED;
        if (!error->second.index || (indexed && kind != kFlagBlock && *error->second.index == index)) {
            return fail(error->second.code);
        }
    }

    const auto found = m_parameters.find(Key(page, param));
    switch (code) {
    case REQ_SET_PARAM: {
        std::vector<uint16_t>& values = m_parameters[Key(page, param)];
        if (values.empty()) values.push_back(0);
        values[0] = value;
        return answer;
    }
    case REQ_GET_PARAM:
        if (found == m_parameters.end() || found->second.empty()) return fail(kUnknownParameter);
        put(found->second[0]);
        return answer;
    case REQ_SET_PARAM_INDEXED: {
        std::vector<uint16_t>& values = m_parameters[Key(page, param)];
        if (kind == kFlagBlock) {
            values.resize(index);
        } else {
            if (values.size() <= index) values.resize(static_cast<size_t>(index) + 1);
            values[index] = value;
        }
        return answer;
    }
    default:  // REQ_GET_PARAM_INDEXED
        if (found == m_parameters.end()) return fail(kUnknownParameter);
        if (kind == kFlagBlock) {
            answer[5] = static_cast<uint8_t>(std::min<size_t>(found->second.size(), 255));
            put(0);
            return answer;
        }
        if (index >= found->second.size()) {
            if (kind == kFlagChar) {
                put(0);
                return answer;
            }
            return fail(kIndexOutOfRange);
        }
        put(kind == kFlagChar ? static_cast<uint16_t>(found->second[index] & 0xFF) : found->second[index]);
        return answer;
    }
}

}  // namespace kv
