#pragma once
// Writes firmware data files for the tests, valid and damaged, so that no test needs a data file
// from anywhere else. Records are added in order; Bytes() appends the end record.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "sim/SimulatedImageSignature.h"

namespace kv {

class FirmwareFileWriter {
public:
    explicit FirmwareFileWriter(std::uint32_t version, std::uint32_t headerWord = 0x00000001);

    // A record as given; `checksum` overrides the correct one.
    FirmwareFileWriter& Record(std::uint8_t type, std::uint16_t address, std::vector<std::uint8_t> data,
                               std::optional<std::uint8_t> checksum = std::nullopt);
    // A data record (type 0).
    FirmwareFileWriter& Data(std::uint16_t address, std::vector<std::uint8_t> data);
    // A segment record (type 4, data 00 segment).
    FirmwareFileWriter& Segment(std::uint8_t segment);
    // An image loaded at `start` (segment << 16 | address), cut into data records of at most
    // `perRecord` bytes that never cross a 64 KiB boundary, with a segment record before the
    // first record of each segment.
    FirmwareFileWriter& Image(std::uint32_t start, std::span<const std::uint8_t> image, std::size_t perRecord = 32);
    // An image as the simulated unit starts it after programming: the signature block (naming the
    // algorithm, version and level the unit then reports) followed by `body`, from segment 0
    // address 0 on, written as Image() writes it.
    FirmwareFileWriter& SignedImage(const SimulatedImageSignature& signature, std::span<const std::uint8_t> body,
                                    std::size_t perRecord = 32);
    // Raw bytes appended after the records written so far.
    FirmwareFileWriter& Raw(std::vector<std::uint8_t> bytes);

    // Header, records, and the end record unless `withEnd` is false.
    std::vector<std::uint8_t> Bytes(bool withEnd = true) const;
    // Writes Bytes() to `path`, creating its folder; false when that fails.
    bool WriteTo(const std::string& path) const;

    // One record's bytes as they stand in a file.
    static std::vector<std::uint8_t> EncodeRecord(std::uint8_t type, std::uint16_t address,
                                                  const std::vector<std::uint8_t>& data,
                                                  std::optional<std::uint8_t> checksum = std::nullopt);

private:
    std::uint32_t m_version;
    std::uint32_t m_headerWord;
    std::vector<std::uint8_t> m_records;
};

// The ways a data file can be damaged that programming must refuse before sending anything.
enum class FirmwareDamage {
    ShortHeader,       // fewer than 8 bytes
    TruncatedRecord,   // the file ends inside a record
    Length33,          // a record longer than a report can carry
    BadChecksum,
    NoEndRecord,
    DataAfterEnd,
    SegmentHighByte,   // a segment record whose first data byte is not 0
    SegmentNotTwoBytes,
    SegmentOverflow,   // segment 0xFF: damaged on boards with a boot offset only
};

struct DamagedFirmwareFile {
    const char* name;
    FirmwareDamage damage;
    std::vector<std::uint8_t> bytes;
};

// Every kind of damage, each in a file that is otherwise valid (version `version`).
std::vector<DamagedFirmwareFile> DamagedFirmwareFiles(std::uint32_t version = 2005);

}  // namespace kv
