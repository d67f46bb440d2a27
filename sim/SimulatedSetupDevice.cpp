/*
 * Answers the link's command words and 8-byte requests for a unit that holds a whole setup, and
 * passes anything it does not decode on to SimulatedFirmware. The constructor writes the power-on
 * setup and then takes it as the stored snapshot. Take and Restore copy the public setup fields
 * and the listed parameters between the live setup and a Snapshot: a store word copies live to
 * stored, and a power cycle or the reset word copies stored back to live and resets the routes.
 * Each command and request first reports the current block count to the load model. Requests the
 * load model or m_dsp claim never reach this device's own cases.
 */
#include "sim/SimulatedSetupDevice.h"

#include "link/DeviceIds.h"
#include "link/WireFormat.h"

namespace kv {

namespace {

// The parameters a setup consists of: page << 8 | parameter.
constexpr std::uint16_t kSpeakerColorFilter = 0x0100;
constexpr std::uint16_t kMicrophoneColorFilter = 0x0103;

// Take walks this list in order, so a snapshot holds exactly these parameters. A parameter left
// out here is neither saved by the store words nor brought back by a power cycle. Each key carries
// the page in its high byte and the parameter in its low byte: 0x030E is page 3, parameter 14.
constexpr std::uint16_t kSetupParameters[] = {
    0x000D,                                          // far-end delay
    kSpeakerColorFilter, kMicrophoneColorFilter,     // colour filters
    0x0201, 0x0206, 0x020B, 0x0210, 0x0215,          // noise-reduction levels
    0x0300, 0x0301, 0x0302, 0x0303, 0x0304, 0x0305,  // bands, memory, W1 and W2 with inverses
    0x0306, 0x0307, 0x0308, 0x030E, 0x0311,          // W3 and inverse, steps, delay constant, NR level
    0x0400, 0x0401,                                  // line echo canceller tail and inverse
};

// The query-mode answer whenever m_dsp reports a failed allocation; it takes precedence over the
// value SetQueryModeAnswer set.
constexpr std::uint16_t kAllocationFailedMode = 0x0696;

// Splits a word into two bytes, high byte first: 0x34FF becomes {0x34, 0xFF}. Echoed words,
// composed answers and the failure word all leave through it.
std::vector<std::uint8_t> Word(std::uint16_t w) {
    return {static_cast<std::uint8_t>(w >> 8), static_cast<std::uint8_t>(w)};
}

}  // namespace

SimulatedSetupDevice::SimulatedSetupDevice(Clock& clock, const FirmwareProfile& profile, std::uint16_t productId)
    : SimulatedFirmware(clock, SimulatedIdentity{kVendorB, productId, 0x0100, VendorReportDescriptor(32, 32)}) {
    ApplyProfile(profile);
    SetBoard(0, 0);
    // Back from a reset at once, so a reset costs only the link's own polls.
    SetResetBehaviour(ResetBehaviour{true, std::chrono::milliseconds(300), std::chrono::milliseconds(200), false});
    // Every channel volume starts at 12 and every mixer weight at 24.
    volumes.fill(12);
    mixWeights.fill(24);
    SetParameterValues(0, 13, {0});
    // Both colour filters start empty; SetColorFilters fills them in the live setup and the stored
    // one.
    SetParameterValues(1, 0, {});
    SetParameterValues(1, 3, {});
    for (std::uint8_t p : {1, 6, 11, 16, 21}) SetParameterValues(2, p, {9830});
    SetParameterValues(3, 0, {32});
    SetParameterValues(3, 1, {6912});
    // Page 3 parameters 2 to 8 each hold 32 zero words.
    for (std::uint8_t p = 2; p <= 7; ++p) SetParameterValues(3, p, std::vector<std::uint16_t>(32, 0));
    SetParameterValues(3, 8, std::vector<std::uint16_t>(32, 0));
    SetParameterValues(3, 14, {31785});
    SetParameterValues(3, 17, {9830});
    SetParameterValues(4, 0, {200});
    SetParameterValues(4, 1, {164});
    SetConnectorInfo(true);
    // Taken last, so a power cycle restores exactly this power-on state. The connector status set
    // just above is not part of a snapshot and is not restored.
    m_stored = Take();
}

// The status answer becomes 0x10 (bit 4) on the connector and 0 otherwise.
void SimulatedSetupDevice::SetConnectorInfo(bool onConnector) { SetStatus(CMD_READ_STATUS_41, onConnector ? 0x10 : 0x00); }

// Counts the clear bits among bits 0 to 31 of switchesOff. With switchesOff = 0x0000000F, 28
// blocks are on.
int SimulatedSetupDevice::BlocksOn() const {
    int on = 0;
    for (int n = 0; n < 32; ++n) on += SwitchOn(n) ? 1 : 0;
    return on;
}

// The second argument is true while bit 7 of channel 1's volume is clear. The power-on volume 12
// leaves it true.
void SimulatedSetupDevice::ObserveLoad() { m_dspLoad.Observe(BlocksOn(), (volumes[1] & 0x80) == 0); }

// Only the low two bits of each code count. Clock 1 with memory 1 gives first byte 0x02 | 0x04 |
// 0x10 = 0x16.
void SimulatedSetupDevice::SetBoard(int clockCode, int memoryType) {
    // DSP type 2, then the clock and memory codes, as the configuration request answers them.
    SetHardwareConfiguration({static_cast<std::uint8_t>(0x02 | (clockCode & 3) << 2 | (memoryType & 3) << 4), 0x00,
                              0x00, 0x02, 0x00, 0x00});
}

// Also overwrites the matching entries of m_stored, so a later power cycle keeps the taps without
// a store word. Both keys are in kSetupParameters, so both are always found there.
void SimulatedSetupDevice::SetColorFilters(const std::vector<std::uint16_t>& taps) {
    for (const std::uint16_t key : {kSpeakerColorFilter, kMicrophoneColorFilter}) {
        SetParameterValues(static_cast<std::uint8_t>(key >> 8), static_cast<std::uint8_t>(key), taps);
        for (auto& [stored, values] : m_stored.parameters) {
            if (stored == key) values = taps;
        }
    }
}

// n must lie in 0 to 31 for the shift to be defined. The command path checks this before calling.
void SimulatedSetupDevice::SetSwitch(int n, bool on) {
    if (on) {
        switchesOff &= ~(1u << n);
    } else {
        switchesOff |= 1u << n;
    }
}

// Reads each listed parameter from the live pages in list order, after copying the public setup
// fields.
SimulatedSetupDevice::Snapshot SimulatedSetupDevice::Take() const {
    Snapshot s{switchesOff, volumes, micAmpBits, outAmpBits, mixWeights, {}};
    for (std::uint16_t key : kSetupParameters) {
        s.parameters.emplace_back(key, ParameterValues(static_cast<std::uint8_t>(key >> 8),
                                                       static_cast<std::uint8_t>(key)));
    }
    return s;
}

// Parameters outside the snapshot keep their live values. Routes, counters and knobs are not
// touched here.
void SimulatedSetupDevice::Restore(const Snapshot& s) {
    switchesOff = s.switchesOff;
    volumes = s.volumes;
    micAmpBits = s.micAmpBits;
    outAmpBits = s.outAmpBits;
    mixWeights = s.mixWeights;
    for (const auto& [key, values] : s.parameters) {
        SetParameterValues(static_cast<std::uint8_t>(key >> 8), static_cast<std::uint8_t>(key), values);
    }
}

// The routes are not in the snapshot, so this last step alone sets every point back to its own
// signal.
void SimulatedSetupDevice::PowerCycle() {
    ++resets;
    Restore(m_stored);
    m_routes->ResetAll();
}

// Order matters: a word in m_failWords answers the failure word even when it is the silent status
// word or the reset word. The load model is updated even for failing words.
std::optional<std::vector<std::uint8_t>> SimulatedSetupDevice::AnswerCommand(std::uint16_t word) {
    ObserveLoad();
    if (m_failWords.count(word) != 0) return Word(kFailureWord);
    if (word == CMD_READ_STATUS_41 && m_status41Silent) return std::nullopt;
    if (word == CMD_RESET_DEVICE) {
        // Restarts from the stored setup; leaving and coming back is the firmware's part.
        PowerCycle();
        // The base class answers the reset word after the stored setup is back in place.
        return SimulatedFirmware::AnswerCommand(word);
    }
    // The channel is bits 8 to 10 of the word. For 0x5A0C the channel is 0x5A & 7 = 2 and the low
    // byte is 0x0C, so volumes[2] becomes 0x0C.
    const int high = word >> 8;
    const int low = word & 0xFF;
    const int channel = (word >> 8) & 0x7;
    switch (word >> 12) {
    case 0x5:
        volumes[channel] = static_cast<std::uint8_t>(low);
        return Word(word);
    // Only a low byte of 0 reads a volume; 0x6300 reads volumes[3]. Other 0x6 words go on to the
    // checks below.
    case 0x6:
        if (low == 0) return Word(ComposeAnswer(word, volumes[channel]));
        break;
    default:
        break;
    }
    // Block n reads as 0x80nn and, with bit 7 of the low byte set, as 0x80(80 + n).
    if (high == 0x80 && (low & 0x7F) < 32) return Word(ComposeAnswer(word, SwitchOn(low & 0x7F) ? 0 : 0x200));
    // 0x84nn switches block nn on and 0x86nn switches it off. Words whose nn is 32 or more go on
    // to the later cases.
    if ((high == 0x84 || high == 0x86) && low < 32) {
        SetSwitch(low, high == 0x84);
        return Word(word);
    }
    switch (high) {
    // Amplifier register bits: 0x25bb / 0x27bb set the bits bb, 0x24bb / 0x26bb clear them. Bit 7
    // of the output register is the jumper, not a setting.
    case 0x25: micAmpBits = static_cast<std::uint8_t>(micAmpBits | low); return Word(word);
    case 0x24: micAmpBits = static_cast<std::uint8_t>(micAmpBits & ~low); return Word(word);
    case 0x27: outAmpBits = static_cast<std::uint8_t>(outAmpBits | (low & 0x7F)); return Word(word);
    case 0x26: outAmpBits = static_cast<std::uint8_t>(outAmpBits & ~(low & 0x7F)); return Word(word);
    default: break;
    }
    switch (word) {
    // 0x34FF and 0x36FF read the amplifier bits back. With outAmpBits 0x05 and J5 fitted, 0x36FF
    // reads 0x85.
    case 0x34FF: return Word(ComposeAnswer(word, micAmpBits));
    case 0x36FF: return Word(ComposeAnswer(word, static_cast<std::uint8_t>(outAmpBits | (m_jumperJ5 ? 0x80 : 0))));
    // Echoed, with no state changed.
    case 0x02AA: return Word(word);
    case CMD_HOT_RESTART:
        ++hotRestarts;
        // Stays set until the resume word, and only the query-mode failure below reads it.
        m_restarting = true;
        m_dsp.HotRestart();
        return Word(word);
    case CMD_QUERY_MODE:
        // Fails only between a hot restart and the resume, and only while that knob is set.
        if (m_restarting && m_queryFailsAfterRestart) return Word(kFailureWord);
        return Word(ComposeAnswer(word, m_dsp.AllocationFailed() ? kAllocationFailedMode : m_queryMode));
    case CMD_RESUME:
        ++resumes;
        m_restarting = false;
        return Word(word);
    // The three store words. While stores fail, the answer carries low byte 0xFF, no snapshot is
    // taken and the counter does not move.
    case 0xB100:
    case 0xB101:
    case 0xB102:
        if (m_storeFails) return Word(ComposeAnswer(word, 0xFF));
        ++stores;
        m_stored = Take();
        return Word(word);
    // Echoed, with no effect on the setup.
    case 0xB140:
    case 0xB141:
    case 0xB142: return Word(word);
    default: return SimulatedFirmware::AnswerCommand(word);
    }
}

std::optional<std::vector<std::uint8_t>> SimulatedSetupDevice::AnswerRequest(
    const std::array<std::uint8_t, 8>& request) {
    // The load model sees every request before deciding whether the request is its own. m_dsp then
    // gets the next chance at it.
    ObserveLoad();
    if (SimulatedDspLoad::IsFor(request)) return m_dspLoad.Answer(request);
    if (auto ruled = m_dsp.AnswerRequest(request)) return ruled;
    // The answer starts as the request's own bytes, so each case overwrites only the bytes it
    // reports.
    std::vector<std::uint8_t> answer(request.begin(), request.end());
    const int input = request[2];
    switch (request[1]) {
    case SimulatedRoutes::kRouteRequest:
        return m_routes->Answer(request);
    case 0x0B:  // read the switches: a set bit is a block that is off
        if (m_switchReadFails) return Word(kFailureWord);
        // The switch bits go out high byte first in bytes 4 to 7. switchesOff 0x00000105 reads 00
        // 00 01 05.
        answer[4] = static_cast<std::uint8_t>(switchesOff >> 24);
        answer[5] = static_cast<std::uint8_t>(switchesOff >> 16);
        answer[6] = static_cast<std::uint8_t>(switchesOff >> 8);
        answer[7] = static_cast<std::uint8_t>(switchesOff);
        return answer;
    case 0x0A: {  // switch the blocks of the mask off (0x80) or on (0x00)
        // The mask is read high byte first from bytes 4 to 7, and bit 7 of byte 2 chooses off.
        // Bytes 00 00 00 03 with byte 2 = 0x80 switch blocks 0 and 1 off in one request.
        const std::uint32_t mask = static_cast<std::uint32_t>(request[4]) << 24 |
                                   static_cast<std::uint32_t>(request[5]) << 16 |
                                   static_cast<std::uint32_t>(request[6]) << 8 | request[7];
        if (request[2] & 0x80) {
            switchesOff |= mask;
        } else {
            switchesOff &= ~mask;
        }
        return answer;
    }
    case 0x00:  // set a mixer weight
        // Inputs 1 to 4 map to mixWeights[0] to [3]; any other input gets the failure word. The
        // stored byte takes bit 7 from byte 4 and the low 7 bits from byte 5: bytes 0x80 and 0x18
        // store 0x98.
        if (input < 1 || input > 4) return Word(kFailureWord);
        mixWeights[input - 1] = static_cast<std::uint8_t>((request[4] & 0x80) | (request[5] & 0x7F));
        return answer;
    case 0x01:  // read a mixer weight
        if (input < 1 || input > 4) return Word(kFailureWord);
        // A weight of 0x98 reads back as bytes 0x81 and 0x18. The power-on weight 24 reads back as
        // 0x01 and 0x18.
        answer[4] = static_cast<std::uint8_t>(0x01 | (mixWeights[input - 1] & 0x80));
        answer[5] = static_cast<std::uint8_t>(mixWeights[input - 1] & 0x7F);
        return answer;
    default:
        return SimulatedFirmware::AnswerRequest(request);
    }
}

}  // namespace kv
