#pragma once
// The device's firmware as the tool meets it: command words answered by words, parameter requests
// answered from a parameter store, and switches for every way an exchange can go wrong. Each
// output report is answered according to a plan; the next queued plan is used, or the default.

#include <cstdint>
#include <deque>
#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sim/SimulatedBootLoader.h"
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

// What a unit's firmware tells of itself.
struct FirmwareProfile {
    uint16_t algorithmId = 515;
    int firmwareMajor = 5;
    int firmwareMinor = 3;
    int protocolLevel = 22;
    bool answersIdentification = true;  // algorithm id, firmware version, protocol level
};

// What the unit does after the reset word.
struct ResetBehaviour {
    bool leaves = true;
    Clock::Duration leaveAfter = std::chrono::milliseconds(300);
    std::optional<Clock::Duration> backAfter = std::chrono::seconds(3);  // never back when empty
    bool newPath = false;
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

    // Identification.
    void ApplyProfile(const FirmwareProfile& profile);
    // The algorithm of the profile applied last; safe from any thread (the unit's audio asks
    // from its own clock).
    uint16_t RunningAlgorithm() const { return m_runningAlgorithm.load(); }
    // What the reset word does, in normal running and in the boot loader alike.
    void SetResetBehaviour(const ResetBehaviour& behaviour) { m_reset = behaviour; }

    // Flash programming. The burn word (0xB5FE, or 0xB5FF for older tools) makes the unit leave as
    // `burn` says and come back in its boot loader: same product, the loader's report lengths and
    // identification. There the reset word starts the image in flash when it is complete (see
    // SimulatedImageSignature), else the backup firmware, and the unit comes back in normal running.
    SimulatedBootLoader& BootLoader() { return m_loader; }
    void SetBurnBehaviour(const ResetBehaviour& burn) { m_burn = burn; }
    void SetAnswersBurn(bool answers) { m_answersBurn = answers; }
    bool InBootLoader();
    void SetSerialNumber(uint32_t serial) { m_serial = serial; }
    // Answer bytes 2 to 7 of the hardware configuration request.
    void SetHardwareConfiguration(const std::array<uint8_t, 6>& bytes) { m_hardwareConfiguration = bytes; }
    void SetSerialString(const std::string& text) { m_serialString = text; }
    // A PIC's version words, or (absent) an error answer with this code.
    void SetPicVersion(int pic, uint16_t first, uint16_t second);
    void SetPicVersionError(int pic, uint8_t code);
    // The identity answer to a selector: bytes 4 (major), 5 (minor) and 7 (id).
    void SetPicIdentity(int pic, uint8_t selector, uint8_t major, uint8_t minor, uint8_t id);
    void SetInterfaceType(uint16_t type) { m_interfaceType = type; }
    // Low bytes of the status words 0x34FF, 0x36FF, 0x40FF, 0x41FF.
    void SetStatus(uint16_t word, uint8_t low) { m_status[word] = low; }
    // Whether a telephone line is sensed, by relay states (index relay 1 + 2 x relay 2). Each
    // completed pulse toggles its relay. The line shows in 0x40FF bit 3, 0x41FF bit 1 and page 8
    // parameter 3 word 0 bit 15, all clear when present.
    void SetLineTable(const std::array<bool, 4>& present) { m_lineTable = present; }
    int Pulses(int relay) const { return relay == 1 ? m_pulses1 : m_pulses2; }
    // The SIP board's answers to mailbox requests 4 (MAC), 6 (SIP version), 8 (IP address).
    void SetSipWords(uint16_t request, const std::array<uint16_t, 4>& words) { m_sipWords[request] = words; }

    // A unit behind this controller, reached through PIC 1's mailbox on page 7; the reply header
    // names replyingSlave. A slave that stays silent never sets the reply bit.
    void SetSlave(std::shared_ptr<SimulatedFirmware> slave, int replyingSlave = 16);
    // This unit's answer payload to a request or command word (its first 8 bytes), without
    // timing or plans: nothing when it stays silent.
    std::optional<std::vector<uint8_t>> Answer(const std::array<uint8_t, 8>& request);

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
    // Changes of the firmware's state that happen while the unit is off the bus (entering or
    // leaving the boot loader) take effect from the moment it left; nothing can reach the unit in
    // between, so they are made when the next report arrives.
    void ScheduleChange(Clock::Duration at, std::function<void()> change);
    void ApplyDueChanges();
    std::optional<std::vector<uint8_t>> Burn(uint16_t word);
    std::optional<std::vector<uint8_t>> StartFromFlash(uint16_t word);
    int BootSegments() const;

    std::map<uint16_t, CommandHandler> m_commands;
    std::map<uint16_t, std::vector<uint16_t>> m_parameters;
    std::map<uint16_t, ErrorSwitch> m_errors;
    bool LinePresent() const;
    void RelayToSlave();

    Clock::Duration m_latency = std::chrono::milliseconds(1);
    ResetBehaviour m_reset;
    uint32_t m_serial = 0x26A12345;
    std::array<uint8_t, 6> m_hardwareConfiguration{0x06, 0x00, 0x00, 0x02, 0x00, 0x00};
    std::string m_serialString;
    std::map<int, std::array<uint16_t, 2>> m_picVersions;
    std::map<int, uint8_t> m_picVersionErrors;
    std::map<int, std::array<uint8_t, 3>> m_picIdentities;  // pic * 256 + selector
    uint16_t m_interfaceType = 0xFFFF;
    std::map<uint16_t, uint8_t> m_status;
    std::optional<std::array<bool, 4>> m_lineTable;
    bool m_relay1 = false;
    bool m_relay2 = false;
    int m_pulses1 = 0;
    int m_pulses2 = 0;
    std::map<uint16_t, std::array<uint16_t, 4>> m_sipWords;
    std::shared_ptr<SimulatedFirmware> m_slave;
    int m_replyingSlave = 16;
    AnswerPlan m_defaultPlan;
    std::deque<AnswerPlan> m_plans;

    SimulatedBootLoader m_loader;
    bool m_inBootLoader = false;
    bool m_answersBurn = true;
    ResetBehaviour m_burn{true, std::chrono::milliseconds(300), std::chrono::milliseconds(1500), false};
    SimulatedIdentity m_runningIdentity;  // what the unit enumerates as outside its loader
    std::vector<std::pair<Clock::Duration, std::function<void()>>> m_changes;
    std::atomic<uint16_t> m_runningAlgorithm{0};
};

}  // namespace kv
