/*
 * Builds the 39-byte programming reports from checked records and compares the boot loader's
 * echoes with them. Report lays out the fixed header, the fields and a two's-complement checksum.
 * ForRecord rewrites segment records for the board's boot offset and keeps the file's own checksum
 * for every other record. EchoMatches compares from the length byte through the checksum.
 */
#include "app/FirmwareProgrammingReport.h"

#include <algorithm>

namespace kv {

namespace {

// The address goes out high byte first, unlike the file. The checksum is the negated sum of the
// bytes from the length through the last data byte, so all of them together sum to zero modulo
// 256. With at most 32 data bytes, the report fills at most 39 bytes, and the unused bytes stay
// zero.
FirmwareProgrammingReport::Bytes Report(std::uint8_t length, std::uint16_t address, std::uint8_t type,
                                        std::span<const std::uint8_t> data) {
    FirmwareProgrammingReport::Bytes report{};
    report[0] = 0xB5;
    report[1] = 0x00;
    report[2] = length;
    report[3] = static_cast<std::uint8_t>(address >> 8);
    report[4] = static_cast<std::uint8_t>(address);
    report[5] = type;
    std::copy(data.begin(), data.end(), report.begin() + 6);
    unsigned sum = 0;
    for (std::size_t i = 2; i < 6 + data.size(); ++i) sum += report[i];
    report[6 + data.size()] = static_cast<std::uint8_t>(-sum);
    return report;
}

}  // namespace

FirmwareProgrammingReport::Bytes FirmwareProgrammingReport::ForRecord(const FirmwareRecord& record,
                                                                      int bootOffset) {
    if (record.IsExtendedAddress()) {
        // The segment is the second data byte plus the boot offset, so segment 3 on a board with
        // offset 1 goes out as 00 04 with a recomputed checksum. Parse has already ensured the sum
        // fits in one byte.
        const std::array<std::uint8_t, 2> segment{0x00, static_cast<std::uint8_t>(record.data[1] + bootOffset)};
        return Report(2, 0x0000, FirmwareRecord::kExtendedAddressType, segment);
    }
    // Any other record goes out as the file holds it; its checksum was checked when the file was read.
    Bytes report = Report(record.length, record.address, record.type, record.Data());
    report[6 + record.Data().size()] = record.checksum;
    return report;
}

FirmwareProgrammingReport::Bytes FirmwareProgrammingReport::PassStart() {
    const std::array<std::uint8_t, 2> segment{0x00, 0x01};
    return Report(2, 0x0000, FirmwareRecord::kExtendedAddressType, segment);
}

bool FirmwareProgrammingReport::EchoMatches(std::span<const std::uint8_t> report,
                                            std::span<const std::uint8_t> answer) {
    if (report.size() < 3) return false;
    // Length 16 gives end 23, so bytes 2 to 22 are compared.
    const std::size_t end = 7 + std::size_t{report[2]};  // bytes 2 … 6 + length
    // A report or answer too short for its length byte fails the match instead of being read past
    // its end.
    if (report.size() < end || answer.size() < end) return false;
    return std::equal(report.begin() + 2, report.begin() + end, answer.begin() + 2);
}

}  // namespace kv
