#pragma once
// Writes firmware data files as the simulated unit's boot loader takes them: the tests build valid
// and damaged ones with it, and a simulated run fills its own data folder with it. Records are
// added in order; Bytes() appends the end record.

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

}  // namespace kv
