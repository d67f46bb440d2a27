/*
 * Answers what the tool sends to the boot loader. Two-byte command words get identification words;
 * the erase word gets an erase of program flash and a delayed answer. Reports that begin B5 00 are
 * programming records: each is checked for length and checksum, data records are written to the
 * simulated flash, and the record is echoed back. Enter, identification and erase all reset the
 * segment and mark a new pass, so the next record starts counting from 1. The pass number and the
 * report number then pick the wrong-echo and hang knobs.
 */
#include "sim/SimulatedBootLoader.h"

#include <algorithm>

#include "link/WireFormat.h"

namespace kv {

namespace {

// The echo carries at most this many bytes of the record report.
constexpr std::size_t kRecordReport = 39;
constexpr std::size_t kMaxRecordData = 32;
constexpr std::uint8_t kDataRecord = 0;
constexpr std::uint8_t kSegmentRecord = 4;

// Bits set in the mask come from the command word, the rest from data. If the mask were 0xF000,
// word 0x1234 with data 0x0555 would answer 0x1555, sent high byte first.
BootLoaderAnswer Word(std::uint16_t word, std::uint16_t data, Clock::Duration delay = {}) {
    const std::uint16_t mask = AnswerMaskOf(word);
    const auto answer = static_cast<std::uint16_t>((word & mask) | (data & ~mask));
    return {{static_cast<std::uint8_t>(answer >> 8), static_cast<std::uint8_t>(answer)}, delay};
}

// A record the loader cannot take: B5 00 and no echo, which never matches what was sent.
BootLoaderAnswer Refusal() { return {{0xB5, 0x00}, {}}; }

}  // namespace

void SimulatedBootLoader::Enter(int bootSegments) {
    m_flash.SetBootSegments(bootSegments);
    // A loader below level 14 erases when it starts, since the tool sends it no erase word.
    if (m_settings.protocolLevel < 14) m_flash.EraseProgram();
    m_newPass = true;
    m_segment = 0;
    m_hung = false;
}

std::optional<BootLoaderAnswer> SimulatedBootLoader::Answer(std::span<const std::uint8_t> report) {
    // Reports shorter than two bytes get no answer.
    if (report.size() < 2) return std::nullopt;
    if (report[0] == 0xB5 && report[1] == 0x00) return Record(report);
    return Command(static_cast<std::uint16_t>(report[0] << 8 | report[1]));
}

std::optional<BootLoaderAnswer> SimulatedBootLoader::Command(std::uint16_t word) {
    const BootLoaderSettings& s = m_settings;
    switch (word) {
    case CMD_QUERY_MODE: return Word(word, 0x0555);
    case CMD_GET_ALGORITHM_ID:
        // The tool connects before every pass.
        m_newPass = true;
        m_segment = 0;
        // Ids above 31 are sent as 0x400 plus their low ten bits, so the default 1023 answers
        // 0x7FF; ids up to 31 are sent as they are.
        return Word(word, s.algorithmId > 31 ? static_cast<std::uint16_t>(0x400 | (s.algorithmId & 0x3FF))
                                             : s.algorithmId);
    case CMD_GET_FIRMWARE_VERSION:
        // The major version goes in bits 4 and up and the minor in the low four bits, so version
        // 1.2 answers 0x12.
        return Word(word, static_cast<std::uint16_t>((s.versionMajor & 127) << 4 | (s.versionMinor & 15)));
    case CMD_GET_PROTOCOL_LEVEL: return Word(word, static_cast<std::uint16_t>(s.protocolLevel & 0x3FF));
    case kEraseWord:
        // A loader that ignores the erase word leaves the flash as it was.
        if (!s.answersErase) return std::nullopt;
        m_flash.EraseProgram();
        m_newPass = true;
        m_segment = 0;
        return Word(word, 0, s.eraseTime);
    default: return BootLoaderAnswer{{0xFF, 0xFF}, {}};  // the failure word
    }
}

std::optional<BootLoaderAnswer> SimulatedBootLoader::Record(std::span<const std::uint8_t> report) {
    // Once hung, every record stays unanswered until Enter clears the flag; command words are
    // still answered.
    if (m_hung) return std::nullopt;
    if (m_newPass) {
        ++m_pass;
        m_reportInPass = 0;
        m_newPass = false;
    }
    ++m_reportInPass;
    ++m_reports;
    // The hanging report is counted before the check, so ProgrammingReports includes it.
    if (m_hangAt == std::pair{m_pass, m_reportInPass}) {
        m_hung = true;
        return std::nullopt;
    }

    // Record layout: B5 00, length, address high, address low, type, data, checksum. The record
    // therefore needs 7 + length bytes.
    const std::size_t length = report.size() > 2 ? report[2] : 0;
    if (length > kMaxRecordData || report.size() < 7 + length) {
        ++m_refused;
        return Refusal();
    }
    unsigned sum = 0;
    // The length, address, type, data and checksum bytes must add to 0 modulo 256. For example, 00
    // 00 00 01 FF sums to 0x100, which passes.
    for (std::size_t i = 2; i < 7 + length; ++i) sum += report[i];
    if ((sum & 0xFF) != 0) {
        ++m_refused;
        return Refusal();
    }
    const auto address = static_cast<std::uint16_t>(report[3] << 8 | report[4]);
    const std::uint8_t type = report[5];
    const auto data = report.subspan(6, length);
    // A two-byte segment record sets the upper address bits for the data records after it: segment
    // 0x0001 with address 0x2000 writes at 0x12000. Other record types are echoed without effect.
    if (type == kSegmentRecord && length == 2) {
        m_segment = static_cast<std::uint32_t>(data[0] << 8 | data[1]);
    } else if (type == kDataRecord && !m_flash.Write(m_segment << 16 | address, data)) {
        ++m_refused;
        return Refusal();
    }

    BootLoaderAnswer answer;
    answer.payload.assign(report.begin(), report.begin() + static_cast<std::ptrdiff_t>(std::min(report.size(), kRecordReport)));
    // Flipping the checksum byte makes the echo differ from the record.
    if (m_wrongEchoes.count({m_pass, m_reportInPass}) != 0) answer.payload[6 + length] ^= 0xFF;
    return answer;
}

}  // namespace kv
