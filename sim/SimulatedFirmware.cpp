/*
 * Plays a unit's running firmware and its boot loader on the simulated HID device. OnOutputReport
 * takes each output report, applies changes that have fallen due, picks an answer plan, and routes
 * the request to the failure word, the boot loader, a start from flash, or Answer. Commands answer
 * from per-word handlers; parameter requests answer from a store keyed by page and parameter.
 * Answers are queued as input reports after the plan's latency. Burning and resetting schedule an
 * absence from the bus, a new identity and a mode switch, all due at the same moment.
 */
#include "sim/SimulatedFirmware.h"

#include <algorithm>
#include <utility>

#include "link/WireFormat.h"
#include "sim/SimulatedImageSignature.h"

namespace kv {

namespace {
constexpr uint8_t kUnknownParameter = 255;
constexpr uint8_t kIndexOutOfRange = 253;

constexpr uint16_t kPrepareSerialRead = 0xB600;
constexpr uint16_t kPulse1Off = 0x2180;
constexpr uint16_t kPulse1On = 0x2080;
constexpr uint16_t kPulse2Off = 0x2610;
constexpr uint16_t kPulse2On = 0x2710;
constexpr uint8_t kSipPage = 6;
constexpr uint8_t kSipMailbox = 13;
constexpr uint16_t kBurnWord = 0xB5FE;
constexpr uint16_t kBurnWordBefore14 = 0xB5FF;
constexpr uint16_t kPrepareWords[] = {0xB140, 0xB141, 0xB142};

std::vector<uint8_t> WordBytes(uint16_t word) {
    return {static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word)};
}
}  // namespace

// The command words every profile answers are reset here. Identification words are set only when
// the profile answers them, otherwise any earlier handler for them stays.
void SimulatedFirmware::ApplyProfile(const FirmwareProfile& profile) {
    m_runningAlgorithm = profile.algorithmId;
    SetCommandData(CMD_QUERY_MODE, 0x0555);
    SetCommandData(CMD_RESUME, 0);
    SetCommandData(kPrepareSerialRead, 0);
    for (uint16_t word : {kPulse1On, kPulse1Off, kPulse2On, kPulse2Off}) SetCommandData(word, 0);
    for (uint16_t word : kPrepareWords) SetCommandData(word, 0);
    if (!profile.answersIdentification) return;
    // Ids above 31 go out with bit 0x400 set over their low ten bits, so 515 (0x203) becomes
    // 0x603; smaller ids go as they are.
    const uint16_t id = profile.algorithmId > 31 ? static_cast<uint16_t>(0x400 | (profile.algorithmId & 0x3FF))
                                                 : profile.algorithmId;
    SetCommandData(CMD_GET_ALGORITHM_ID, id);
    // Major goes above the low nibble and minor into it: 5.3 gives 0x53.
    SetCommandData(CMD_GET_FIRMWARE_VERSION, static_cast<uint16_t>(profile.firmwareMajor << 4 | profile.firmwareMinor));
    SetCommandData(CMD_GET_PROTOCOL_LEVEL, static_cast<uint16_t>(profile.protocolLevel & 0x3FF));
}

void SimulatedFirmware::SetPicVersion(int pic, uint16_t first, uint16_t second) {
    m_picVersions[pic] = {first, second};
    m_picVersionErrors.erase(pic);
}

void SimulatedFirmware::SetPicVersionError(int pic, uint8_t code) { m_picVersionErrors[pic] = code; }

void SimulatedFirmware::SetPicIdentity(int pic, uint8_t selector, uint8_t major, uint8_t minor, uint8_t id) {
    // Identities are keyed by board × 256 + selector, giving each board its own 256 selectors.
    m_picIdentities[pic * 256 + selector] = {major, minor, id};
}

void SimulatedFirmware::RelayToSlave() {
    // The outgoing mailbox, page 7 parameter 7, is padded to five words; words 1 to 4 go
    // big-endian to the slave as its 8-byte request.
    std::vector<uint16_t> outgoing = m_parameters[Key(7, 7)];
    outgoing.resize(5);
    std::array<uint8_t, 8> request{};
    for (size_t i = 0; i < 4; ++i) {
        request[2 * i] = static_cast<uint8_t>(outgoing[i + 1] >> 8);
        request[2 * i + 1] = static_cast<uint8_t>(outgoing[i + 1]);
    }
    std::optional<std::vector<uint8_t>> reply = m_slave->Answer(request);
    if (!reply) return;
    reply->resize(8);
    std::vector<uint16_t>& incoming = m_parameters[Key(7, 6)];
    incoming.assign(5, 0);
    // The reply lands in page 7 parameter 6. Word 0 carries the replying slave's number in bits 4
    // to 7 (slave 2 gives 0x332A), followed by the four reply words; bit 0x200 of page 7 parameter
    // 1 flags that it arrived.
    incoming[0] = static_cast<uint16_t>(0x3300 | (m_replyingSlave & 15) << 4 | 0x0A);
    for (size_t i = 0; i < 4; ++i) incoming[i + 1] = static_cast<uint16_t>((*reply)[2 * i] << 8 | (*reply)[2 * i + 1]);
    m_parameters[Key(7, 1)][0] |= 0x200;
}

bool SimulatedFirmware::LinePresent() const {
    // Relay 1 adds 1 and relay 2 adds 2, so with both relays on, entry 3 of the line table is
    // read.
    return m_lineTable && (*m_lineTable)[(m_relay1 ? 1 : 0) + (m_relay2 ? 2 : 0)];
}

SimulatedFirmware::SimulatedFirmware(Clock& clock, SimulatedIdentity identity)
    : SimulatedDevice(clock, std::move(identity)) {}

uint16_t SimulatedFirmware::ComposeAnswer(uint16_t word, uint16_t data) {
    // Bits under the word's answer mask come from the command word and the rest from data.
    const uint16_t mask = AnswerMaskOf(word);
    return static_cast<uint16_t>((word & mask) | (data & ~mask));
}

void SimulatedFirmware::SetCommand(uint16_t word, CommandHandler handler) { m_commands[word] = std::move(handler); }

void SimulatedFirmware::SetCommandData(uint16_t word, uint16_t data) {
    const uint16_t answer = ComposeAnswer(word, data);
    // The answer is composed once, when it is set, and not on every request.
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
    // A report is at least one byte long. Byte 0 stays 0 as the report id, and the payload, cut to
    // fit, follows from byte 1.
    std::vector<uint8_t> report(std::max<size_t>(Caps().InputReportByteLength, 1), 0);
    std::copy_n(payload.begin(), std::min(payload.size(), report.size() - 1), report.begin() + 1);
    SendInputReport(report, delay);
}

void SimulatedFirmware::ScheduleChange(Clock::Duration at, std::function<void()> change) {
    m_changes.emplace_back(at, std::move(change));
    // The stable sort keeps changes due at the same time in the order they were scheduled.
    std::stable_sort(m_changes.begin(), m_changes.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

void SimulatedFirmware::ApplyDueChanges() {
    // Each change is moved out and erased before it runs, so a running change may schedule further
    // ones.
    while (!m_changes.empty() && m_changes.front().first <= GetClock().Now()) {
        const std::function<void()> change = std::move(m_changes.front().second);
        m_changes.erase(m_changes.begin());
        change();
    }
}

bool SimulatedFirmware::InBootLoader() {
    ApplyDueChanges();
    return m_inBootLoader;
}

int SimulatedFirmware::BootSegments() const {
    // SPI boards (memory type above 0) keep their boot code in segment 0.
    const int memoryType = (m_hardwareConfiguration[0] >> 4) & 3;
    return memoryType != 0 ? 1 : 0;
}

std::optional<std::vector<uint8_t>> SimulatedFirmware::Burn(uint16_t word) {
    // A unit set not to answer burns sends no reply at all.
    if (!m_answersBurn) return std::nullopt;
    if (m_burn.leaves) {
        const Clock::Duration leave = GetClock().Now() + m_burn.leaveAfter;
        std::optional<Clock::Duration> back;
        if (m_burn.backAfter) back = leave + *m_burn.backAfter;
        ScheduleAbsence(leave, back, m_burn.newPath);
        // The identity running before the burn is kept for a later start from flash. The loader's
        // identity differs from it only in a vendor report descriptor sized to the loader's report
        // length.
        m_runningIdentity = Identity();
        SimulatedIdentity loader = m_runningIdentity;
        const uint8_t bytes = m_loader.Settings().reportBytes;
        loader.reportDescriptor = VendorReportDescriptor(bytes, bytes);
        ScheduleIdentity(leave, loader);
        ScheduleChange(leave, [this] {
            m_inBootLoader = true;
            m_loader.Enter(BootSegments());
        });
    }
    return WordBytes(ComposeAnswer(word, 0));
}

std::optional<std::vector<uint8_t>> SimulatedFirmware::StartFromFlash(uint16_t word) {
    const std::optional<SimulatedImageSignature> image = SimulatedImageSignature::FindIn(m_loader.Flash());
    const BootLoaderSettings& loader = m_loader.Settings();
    // Without a recognised image in flash, the unit restarts as the firmware the loader settings
    // describe. An image's product id replaces the kept one only when it is not 0.
    FirmwareProfile profile{loader.algorithmId, loader.versionMajor, loader.versionMinor, loader.protocolLevel, true};
    SimulatedIdentity identity = m_runningIdentity;
    if (image) {
        profile = FirmwareProfile{image->algorithmId, image->firmwareMajor, image->firmwareMinor,
                                  image->protocolLevel, true};
        if (image->productId != 0) identity.productId = image->productId;
    }
    // Only a reset set to leave the bus switches the mode and profile; otherwise the loader stays
    // in charge.
    if (m_reset.leaves) {
        const Clock::Duration leave = GetClock().Now() + m_reset.leaveAfter;
        std::optional<Clock::Duration> back;
        if (m_reset.backAfter) back = leave + *m_reset.backAfter;
        ScheduleAbsence(leave, back, m_reset.newPath);
        ScheduleIdentity(leave, identity);
        ScheduleChange(leave, [this, profile] {
            m_inBootLoader = false;
            ApplyProfile(profile);
        });
    }
    return WordBytes(ComposeAnswer(word, 0));
}

void SimulatedFirmware::OnOutputReport(std::span<const uint8_t> report) {
    ApplyDueChanges();
    AnswerPlan plan = m_defaultPlan;
    if (!m_plans.empty()) {
        plan = m_plans.front();
        m_plans.pop_front();
    }
    const Clock::Duration delay = plan.latency.value_or(m_latency);

    std::array<uint8_t, 8> request{};
    // Byte 0 of the report is skipped as its id. Up to 8 following bytes form the request, and the
    // first two of them form the command word.
    std::copy_n(report.begin() + 1, std::min<size_t>(report.size() - 1, 8), request.begin());
    const auto word = static_cast<uint16_t>(request[0] << 8 | request[1]);

    // Somebody else's answer: never matches this word's mask, never the failure word.
    const auto foreign = static_cast<uint16_t>(((word & 0xF000) ^ 0x8000) | 0x0123);
    // Foreign answers are queued before the real one, with the same delay, and are sent even when
    // the plan is silent.
    for (int i = 0; i < plan.foreign; ++i) {
        Queue({static_cast<uint8_t>(foreign >> 8), static_cast<uint8_t>(foreign), 0x5A, 0x5A}, delay);
    }
    if (plan.silent) return;

    std::optional<std::vector<uint8_t>> answer;
    Clock::Duration extra{0};
    if (plan.failureWord) {
        answer = std::vector<uint8_t>{0xFF, 0xFF};
    } else if (m_inBootLoader && word == CMD_RESET_DEVICE) {
        answer = StartFromFlash(word);
    } else if (m_inBootLoader) {
        if (std::optional<BootLoaderAnswer> loader = m_loader.Answer(report.subspan(1))) {
            answer = std::move(loader->payload);
            extra = loader->delay;
        }
    } else {
        answer = Answer(request);
    }
    if (!answer) return;
    Queue(*answer, delay + extra);
    if (plan.duplicate) Queue(*answer, delay + extra);
}

void SimulatedFirmware::SetSlave(std::shared_ptr<SimulatedFirmware> slave, int replyingSlave) {
    m_slave = std::move(slave);
    m_replyingSlave = replyingSlave;
}

std::optional<std::vector<uint8_t>> SimulatedFirmware::Answer(const std::array<uint8_t, 8>& request) {
    if (request[0] == kParameterRequestByte) return AnswerRequest(request);
    return AnswerCommand(static_cast<uint16_t>(request[0] << 8 | request[1]));
}

std::optional<std::vector<uint8_t>> SimulatedFirmware::AnswerCommand(uint16_t word) {
    // Either burn word goes to Burn, which decides whether to answer.
    if (word == kBurnWord || word == kBurnWordBefore14) return Burn(word);
    // A reset that leaves the bus schedules its absence, then still answers from the command table
    // below.
    if (word == CMD_RESET_DEVICE && m_reset.leaves) {
        const Clock::Duration leave = GetClock().Now() + m_reset.leaveAfter;
        std::optional<Clock::Duration> back;
        if (m_reset.backAfter) back = leave + *m_reset.backAfter;
        ScheduleAbsence(leave, back, m_reset.newPath);
    }
    // Only the off word of each pulse pair toggles its relay and counts a pulse; the on words
    // answer from the command table.
    if (word == kPulse1Off) {
        m_relay1 = !m_relay1;
        ++m_pulses1;
    }
    if (word == kPulse2Off) {
        m_relay2 = !m_relay2;
        ++m_pulses2;
    }
    // Serial nibble reads use words 0xB300 to 0xB370 in steps of 0x10. 0xB370 gives bits 28 to 31
    // of the serial and 0xB300 gives bits 0 to 3, placed in the answer's low bits.
    if ((word & 0xFF0F) == 0xB300 && word <= 0xB370) {
        const int nibble = 7 - ((word >> 4) & 0xF);  // 0xB370 is the most significant
        const auto value = static_cast<uint16_t>((m_serial >> (4 * (7 - nibble))) & 0xF);
        const uint16_t answer = ComposeAnswer(word, value);
        return std::vector<uint8_t>{static_cast<uint8_t>(answer >> 8), static_cast<uint8_t>(answer)};
    }
    if (const auto status = m_status.find(word); status != m_status.end()) {
        uint8_t low = status->second;
        // With a line table, bit 0x08 of status 40 and bit 0x02 of status 41 are cleared when a
        // line is present and set when not, whatever was stored.
        if (m_lineTable && word == CMD_READ_STATUS_40) low = LinePresent() ? (low & ~0x08) : (low | 0x08);
        if (m_lineTable && word == CMD_READ_STATUS_41) low = LinePresent() ? (low & ~0x02) : (low | 0x02);
        const uint16_t answer = ComposeAnswer(word, low);
        return std::vector<uint8_t>{static_cast<uint8_t>(answer >> 8), static_cast<uint8_t>(answer)};
    }
    // Words without a handler get the failure word; a handler returning nothing leaves the request
    // unanswered.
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

    switch (code) {
    case 0x05:  // serial number
        // The 32-bit serial goes big-endian into bytes 4 to 7.
        for (int i = 0; i < 4; ++i) answer[4 + i] = static_cast<uint8_t>(m_serial >> (24 - 8 * i));
        return answer;
    case 0x03:  // hardware configuration
        std::copy(m_hardwareConfiguration.begin(), m_hardwareConfiguration.end(), answer.begin() + 2);
        return answer;
    case 0x1A:  // serial text, four characters a chunk
        for (size_t i = 0; i < 4; ++i) {
            // Byte 2 selects the chunk: chunk 1 returns characters 4 to 7, padded with 0 past the
            // end of the text.
            const size_t at = static_cast<size_t>(request[2]) * 4 + i;
            answer[4 + i] = at < m_serialString.size() ? static_cast<uint8_t>(m_serialString[at]) : 0;
        }
        return answer;
    case 0x11:
    case 0x21: {
        const int pic = code == 0x11 ? 1 : 2;
        // Flag 0x0A asks for the version: a set error comes back in byte 3 with the error bit, and
        // a board without a version gets no answer. Other flags look up the identity by the
        // selector in byte 3.
        if (request[2] == 0x0A) {
            if (const auto error = m_picVersionErrors.find(pic); error != m_picVersionErrors.end()) {
                answer[2] |= kAnswerErrorBit;
                answer[3] = error->second;
                return answer;
            }
            const auto found = m_picVersions.find(pic);
            if (found == m_picVersions.end()) return std::nullopt;
            answer[4] = static_cast<uint8_t>(found->second[0] >> 8);
            answer[5] = static_cast<uint8_t>(found->second[0]);
            answer[6] = static_cast<uint8_t>(found->second[1] >> 8);
            answer[7] = static_cast<uint8_t>(found->second[1]);
            return answer;
        }
        const auto found = m_picIdentities.find(pic * 256 + request[3]);
        if (found == m_picIdentities.end()) return std::nullopt;
        answer[4] = found->second[0];
        answer[5] = found->second[1];
        answer[7] = found->second[2];
        return answer;
    }
    case 0x18:  // interface type
        answer[6] = static_cast<uint8_t>(m_interfaceType >> 8);
        answer[7] = static_cast<uint8_t>(m_interfaceType);
        return answer;
    default: break;
    }

    if (code == REQ_SET_BITS) {
        // Byte 2 is the page here, byte 3 the parameter, then mask and value.
        std::vector<uint16_t>& bits = m_parameters[Key(request[2], request[3])];
        if (bits.empty()) bits.push_back(0);
        const auto mask = static_cast<uint16_t>(request[4] << 8 | request[5]);
        // Only masked bits change: stored 0x00F0 with mask 0x0011 and value 0x0001 gives 0x00E1.
        bits[0] = static_cast<uint16_t>((bits[0] & ~mask) | (value & mask));
        // The SIP board's mailbox: the request word at index 0, the answer at indexes 1 to 4.
        if (request[2] == kSipPage && (mask & value & 0x2)) {
            // The canned words for the request word at index 0 are copied from index 1 onward. An
            // unknown request word leaves those indexes as they were.
            std::vector<uint16_t>& mailbox = m_parameters[Key(kSipPage, kSipMailbox)];
            mailbox.resize(5);
            if (const auto words = m_sipWords.find(mailbox[0]); words != m_sipWords.end()) {
                std::copy(words->second.begin(), words->second.end(), mailbox.begin() + 1);
            }
        }
        return answer;
    }
    if (code != REQ_SET_PARAM && code != REQ_GET_PARAM && code != REQ_SET_PARAM_INDEXED &&
        code != REQ_GET_PARAM_INDEXED) {
        // Any other request code is refused with the failure word.
        return std::vector<uint8_t>{0xFF, 0xFF};
    }

    if (const auto error = m_errors.find(Key(page, param)); error != m_errors.end()) {
        const bool indexed = code == REQ_SET_PARAM_INDEXED || code == REQ_GET_PARAM_INDEXED;
        // An error set without an index fails every request for the parameter. One set with an
        // index fails only indexed, non-block requests for that element.
        if (!error->second.index || (indexed && kind != kFlagBlock && *error->second.index == index)) {
            return fail(error->second.code);
        }
    }

    if (m_lineTable && page == 8 && param == 3) {
        std::vector<uint16_t>& line = m_parameters[Key(8, 3)];
        line.resize(std::max<size_t>(line.size(), 2));
        // Bit 15 of page 8 parameter 3 is forced to follow the line: set when no line is present,
        // cleared when one is.
        line[0] = LinePresent() ? (line[0] & 0x7FFF) : (line[0] | 0x8000);
    }
    const auto found = m_parameters.find(Key(page, param));
    switch (code) {
    case REQ_SET_PARAM: {
        std::vector<uint16_t>& values = m_parameters[Key(page, param)];
        if (values.empty()) values.push_back(0);
        values[0] = value;
        // A value with bit 0x2 written to page 7 parameter 1 relays the outgoing mailbox, but only
        // when a slave is attached.
        if (page == 7 && param == 1 && (value & 0x2) && m_slave) RelayToSlave();
        return answer;
    }
    case REQ_GET_PARAM:
        if (found == m_parameters.end() || found->second.empty()) return fail(kUnknownParameter);
        put(found->second[0]);
        return answer;
    case REQ_SET_PARAM_INDEXED: {
        std::vector<uint16_t>& values = m_parameters[Key(page, param)];
        if (kind == kFlagBlock) {
            // A block header truncates the table, or extends it with zeros, to the count in byte
            // 5.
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
            // A block read returns the element count in byte 5, capped at 255, with a value of 0.
            answer[5] = static_cast<uint8_t>(std::min<size_t>(found->second.size(), 255));
            put(0);
            return answer;
        }
        if (index >= found->second.size()) {
            // Character reads past the end answer 0 instead of failing; other kinds fail with 253.
            if (kind == kFlagChar) {
                put(0);
                return answer;
            }
            return fail(kIndexOutOfRange);
        }
        // Character reads return only the low byte of the stored element.
        put(kind == kFlagChar ? static_cast<uint16_t>(found->second[index] & 0xFF) : found->second[index]);
        return answer;
    }
}

}  // namespace kv
