// Fuzz entry for the firmware data-file check: whatever the bytes, a file that passes the check
// must be exactly the records it reports, each of which builds a report the device's loader can
// take, and a refused file must offer nothing to send.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "app/FirmwareDataFile.h"
#include "app/FirmwareProgrammingReport.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

void CheckValid(const kv::FirmwareDataFile& file, std::span<const std::uint8_t> bytes, int bootOffset) {
    Require(bytes.size() >= kv::FirmwareDataFile::kHeaderSize);
    Require(file.FileSize() == bytes.size());
    Require(file.Version() == (std::uint32_t{bytes[4]} | std::uint32_t{bytes[5]} << 8 |
                               std::uint32_t{bytes[6]} << 16 | std::uint32_t{bytes[7]} << 24));
    std::size_t at = kv::FirmwareDataFile::kHeaderSize;
    for (const kv::FirmwareRecord& record : file.Records()) {
        Require(record.length >= 1 && record.length <= kv::FirmwareRecord::kMaxData);
        // The record is exactly the bytes at its place in the file.
        Require(record.endOffset == at + 5 + record.length && record.endOffset <= bytes.size());
        Require(bytes[at] == record.length);
        Require(bytes[at + 1] == (record.address & 0xFF) && bytes[at + 2] == record.address >> 8);
        Require(bytes[at + 3] == record.type);
        for (std::size_t i = 0; i < record.length; ++i) Require(bytes[at + 4 + i] == record.data[i]);
        Require(bytes[record.endOffset - 1] == record.checksum);
        at = record.endOffset;

        const auto report = kv::FirmwareProgrammingReport::ForRecord(record, bootOffset);
        Require(report[0] == 0xB5 && report[1] == 0x00);
        unsigned sum = 0;
        for (std::size_t i = 2; i <= 6u + report[2]; ++i) sum += report[i];
        Require((sum & 0xFF) == 0);
        for (std::size_t i = 7u + report[2]; i < report.size(); ++i) Require(report[i] == 0);
        Require(kv::FirmwareProgrammingReport::EchoMatches(report, report));
        if (record.type == kv::FirmwareRecord::kExtendedAddressType) {
            Require(record.length == 2 && report[6] == 0 && report[7] == record.data[1] + bootOffset);
        }
    }
    // Only the end record remains: its length byte, or the complete end record.
    Require(at < bytes.size() && bytes[at] == 0);
    Require(bytes.size() - at == 1 || bytes.size() - at == 5);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    bool validWithOffset[2] = {false, false};
    for (int bootOffset : {0, 1}) {
        const auto file = kv::FirmwareDataFile::Parse(bytes, bootOffset);
        validWithOffset[bootOffset] = file.Valid();
        if (file.Valid()) {
            Require(file.Problem().empty());
            CheckValid(file, bytes, bootOffset);
        } else {
            Require(file.State() == kv::FirmwareFileState::Damaged);
            Require(file.Records().empty() && !file.Problem().empty());
        }
    }
    // The boot offset can only make a file unusable, never rescue one.
    Require(!validWithOffset[1] || validWithOffset[0]);
    return 0;
}
