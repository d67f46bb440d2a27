#pragma once
// A device that holds a whole setup: DSP block switches (command words and the 32-bit switch
// requests), channel volumes, amplifier bits, mixer weights, and the parameter pages of the noise
// reducers, colour filters, echo canceller and line echo canceller. It keeps a stored copy that
// the store words write and a power cycle brings back, runs the DSP restart sequence with its
// failure knobs, and carries the identity the link reads (algorithm, levels, firmware number).

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "sim/SimulatedDspLoad.h"
#include "sim/SimulatedDspParameters.h"
#include "sim/SimulatedFirmware.h"
#include "sim/SimulatedRoutes.h"

namespace kv {

class SimulatedSetupDevice : public SimulatedFirmware {
public:
    // A unit of the main family running `profile` (an echo canceller at level 13 unless told), or
    // of the product given. Its reports are short (32 bytes) as in normal running; its boot
    // loader's are longer.
    explicit SimulatedSetupDevice(Clock& clock, const FirmwareProfile& profile = DefaultProfile(),
                                  std::uint16_t productId = 24);
    static FirmwareProfile DefaultProfile() { return FirmwareProfile{514, 2, 3, 13, true}; }
    // The board: clock 0 = 108 MHz, 1 = 192 MHz; memory type 0 parallel, 1 SPI.
    void SetBoard(int clockCode, int memoryType);
    // Both colour filters (page 1, parameters 0 and 3) hold these taps, in the live setup and in
    // the stored one: what a unit carries from the box.
    void SetColorFilters(const std::vector<std::uint16_t>& taps);

    // The live setup, device form: a set bit in switchesOff is a block that is off.
    std::uint32_t switchesOff = 0;
    std::array<std::uint8_t, 8> volumes{};
    std::uint8_t micAmpBits = 0x70;
    std::uint8_t outAmpBits = 0;
    std::array<std::uint8_t, 4> mixWeights{};

    bool SwitchOn(int n) const { return (switchesOff & (1u << n)) == 0; }
    void SetSwitch(int n, bool on);

    // Knobs.
    void FailWord(std::uint16_t word) { m_failWords.insert(word); }     // answers 0xFFFF
    void SetQueryModeAnswer(std::uint16_t data) { m_queryMode = data; }  // 0x696: memory failed
    // The query-mode word goes unanswered between a hot restart and the resume.
    void SetQueryModeFailsAfterRestart(bool fails) { m_queryFailsAfterRestart = fails; }
    void SetStoreFails(bool fails) { m_storeFails = fails; }             // low byte 0xFF
    // The protection jumper J5 on the board: bit 7 of the 0x36FF status, which no bit word changes.
    void SetJumperJ5(bool fitted) { m_jumperJ5 = fitted; }
    void FailSwitchRead(bool fails) { m_switchReadFails = fails; }       // F0 0B: failure word

    // What happened.
    int stores = 0;       // store words answered
    int resets = 0;       // power cycles (the reset word included)
    int hotRestarts = 0;  // 0x0636 answered
    int resumes = 0;      // 0x071C answered

    // The DSP's rules over its parameter pages: sections, restart, colour-filter room.
    SimulatedDspParameters& Dsp() { return m_dsp; }

    // Turns the power off and on: the live setup becomes the stored one.
    void PowerCycle();

    // The jacks are pins of connector J1 (bit 4 of the 0x41FF status), or on an extension box.
    void SetConnectorInfo(bool onConnector);
    // 0x41FF goes unanswered.
    void SetStatus41Silent(bool silent) { m_status41Silent = silent; }
    // The DSP-load model and its knobs.
    SimulatedDspLoad& DspLoad() { return m_dspLoad; }
    int BlocksOn() const;

    // The audio routes the F0 06 requests set; shared with the unit's audio.
    SimulatedRoutes& Routes() { return *m_routes; }
    std::shared_ptr<SimulatedRoutes> SharedRoutes() const { return m_routes; }

protected:
    std::optional<std::vector<std::uint8_t>> AnswerCommand(std::uint16_t word) override;
    std::optional<std::vector<std::uint8_t>> AnswerRequest(const std::array<std::uint8_t, 8>& request) override;

private:
    struct Snapshot {
        std::uint32_t switchesOff = 0;
        std::array<std::uint8_t, 8> volumes{};
        std::uint8_t micAmpBits = 0;
        std::uint8_t outAmpBits = 0;
        std::array<std::uint8_t, 4> mixWeights{};
        std::vector<std::pair<std::uint16_t, std::vector<std::uint16_t>>> parameters;
    };
    Snapshot Take() const;
    void Restore(const Snapshot& s);

    SimulatedDspParameters m_dsp{*this};
    Snapshot m_stored;
    std::shared_ptr<SimulatedRoutes> m_routes = std::make_shared<SimulatedRoutes>();
    SimulatedDspLoad m_dspLoad;
    bool m_status41Silent = false;
    // Tells the load model the state the DSP ran in since the last report.
    void ObserveLoad();
    std::set<std::uint16_t> m_failWords;
    std::uint16_t m_queryMode = 0x0100;
    bool m_storeFails = false;
    bool m_queryFailsAfterRestart = false;
    bool m_switchReadFails = false;
    bool m_restarting = false;
    bool m_jumperJ5 = false;
};

}  // namespace kv
