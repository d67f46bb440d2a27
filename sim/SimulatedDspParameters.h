#pragma once
// The DSP's own rules over its parameter pages, beyond storing values: the echo canceller's
// section tables (page 3) with the alternate copies that tell which sections the program has, its
// float step-size block, the restart that allocates the filters from the section lengths (and the
// line echo canceller's from its tail length, page 4), and the colour filters' room for 65 taps
// per path (page 1).

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace kv {

class SimulatedFirmware;

class SimulatedDspParameters {
public:
    explicit SimulatedDspParameters(SimulatedFirmware& store) : m_store(store) {}

    // The answer to a parameter request when a rule of the DSP decides it, else nothing (the
    // plain parameter store answers).
    std::optional<std::vector<std::uint8_t>> AnswerRequest(const std::array<std::uint8_t, 8>& request);

    // The hot restart: the filters are allocated anew from the section tables and the line echo
    // canceller's tail. Fails (mode 0x696 until the next restart) when W1 + W2 + W3 of a band
    // exceeds the memory per band, when the tail exceeds the line echo canceller's room, or when
    // the knob says so.
    void HotRestart();
    bool AllocationFailed() const { return m_allocationFailed; }

    // Knobs.
    // Whether the program has section 2 (3): the alternate copy of page 3 parameter 4 (6) tells
    // the room per band when it has, 0 when it has not.
    void SetSectionAvailable(int section, bool available);
    void FailNextAllocation() { m_failNextAllocation = true; }
    // The taps the line echo canceller's filter can have; below 0 (as made) no limit.
    void SetLineEchoRoom(int taps) { m_lineEchoRoom = taps; }

    // The memory per band the program has: AECMemory / NumAECBands (bands 1-64).
    int MemoryPerBand() const;
    int Bands() const;

private:
    SimulatedFirmware& m_store;
    bool m_section2 = true;
    bool m_section3 = true;
    bool m_allocationFailed = false;
    bool m_failNextAllocation = false;
    int m_lineEchoRoom = -1;
    // Elements still due of the step-size block; its header and its elements share one form.
    int m_stepElementsDue = 0;
};

}  // namespace kv
