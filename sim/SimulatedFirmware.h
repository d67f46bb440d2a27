#pragma once
// The device's firmware as the tool meets it: command words answered by words, parameter requests
// answered from a parameter store, and switches for every way an exchange can go wrong. Each
// output report is answered according to a plan; the next queued plan is used, or the default.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "sim/SimulatedDevice.h"

namespace kv {

// How the device answers one output report.
struct AnswerPlan {
    int foreign = 0;            // reports meant for somebody else, before the answer
    bool silent = false;        // no answer after them
    bool failureWord = false;   // answer with the failure word instead
    bool duplicate = false;     // the answer twice
    std::optional<Clock::Duration> latency;  // the device's latency unless set
};

class SimulatedFirmware : public SimulatedDevice {
public:
    SimulatedFirmware(Clock& clock, SimulatedIdentity identity);

    // A command word answers with its own bits under its mask and data elsewhere. Words nobody
    // taught the device answer with the failure word, so gaps show.
    using CommandHandler = std::function<std::optional<uint16_t>(uint16_t word)>;
    void SetCommand(uint16_t word, CommandHandler handler);
    void SetCommandData(uint16_t word, uint16_t data);
    static uint16_t ComposeAnswer(uint16_t word, uint16_t data);

    void SetLatency(Clock::Duration latency) { m_latency = latency; }
    void SetDefaultPlan(const AnswerPlan& plan) { m_defaultPlan = plan; }
    void QueuePlan(const AnswerPlan& plan) { m_plans.push_back(plan); }

    // The parameter store: page x parameter -> 16-bit values. A string is one character per
    // value; a float element is mantissa (high byte) and exponent (low byte).
    void SetParameterValues(uint8_t page, uint8_t param, std::vector<uint16_t> values);
    void SetStringParameter(uint8_t page, uint8_t param, const std::string& text);
    bool HasParameter(uint8_t page, uint8_t param) const;
    std::vector<uint16_t> ParameterValues(uint8_t page, uint8_t param) const;
    // Requests on this parameter answer with the error bit and code (at one index, or at all).
    void SetParameterError(uint8_t page, uint8_t param, uint8_t code, std::optional<uint8_t> index = std::nullopt);

protected:
    void OnOutputReport(std::span<const uint8_t> report) override;
    // The answer payload (after the id byte) for a command word, or nothing to stay silent.
    virtual std::optional<std::vector<uint8_t>> AnswerCommand(uint16_t word);
    // The answer payload for an F0 request (its first 8 bytes).
    virtual std::optional<std::vector<uint8_t>> AnswerRequest(const std::array<uint8_t, 8>& request);

private:
    struct ErrorSwitch {
        uint8_t code;
        std::optional<uint8_t> index;
    };
    static uint16_t Key(uint8_t page, uint8_t param) { return static_cast<uint16_t>(page << 8 | param); }
    void Queue(const std::vector<uint8_t>& payload, Clock::Duration delay);

    std::map<uint16_t, CommandHandler> m_commands;
    std::map<uint16_t, std::vector<uint16_t>> m_parameters;
    std::map<uint16_t, ErrorSwitch> m_errors;
    Clock::Duration m_latency = std::chrono::milliseconds(1);
    AnswerPlan m_defaultPlan;
    std::deque<AnswerPlan> m_plans;
};

}  // namespace kv
