#pragma once
// A firmware data file, read whole and checked before programming touches the device: a device
// left half-programmed by a damaged file boots only its backup, so nothing is sent until every
// record is known to be good.
//
// Layout (little-endian): a header word the tool does not use, the firmware version, then
// records in binary Intel HEX form (length, 16-bit address least significant byte first, type,
// data, checksum) up to the end record. The end record may be its length byte alone, or a full
// end record (length 0, address, type 1, checksum); nothing may follow it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kv {

struct FirmwareRecord {
    static constexpr std::size_t kMaxData = 32;  // what one programming report can carry
    static constexpr std::uint8_t kExtendedAddressType = 4;

    std::uint8_t length = 0;
    std::uint16_t address = 0;
    std::uint8_t type = 0;
    std::array<std::uint8_t, kMaxData> data{};
    std::uint8_t checksum = 0;
    // File position right after this record: where the progress bar stands once it is read.
    std::size_t endOffset = 0;

    std::span<const std::uint8_t> Data() const {
        return {data.data(), length < kMaxData ? std::size_t{length} : kMaxData};
    }
    // A segment record: its second data byte (plus the board's boot offset) selects the segment.
    bool IsExtendedAddress() const { return type == kExtendedAddressType && length == 2; }
};

enum class FirmwareFileState {
    Valid,
    Missing,  // could not be opened
    Damaged,  // opened, but not a complete and correct data file
};

class FirmwareDataFile {
public:
    static constexpr std::size_t kHeaderSize = 8;
    // Far above any image the device's flash can hold; a larger file is not a data file.
    static constexpr std::size_t kMaxFileSize = 64u << 20;

    // "<install>/DATA<variant>/<id, three digits>_<variant>.dat"
    static std::string PathFor(const std::string& installDirectory, int variant, int algorithmId);
    // Board variant of the file name: 1 for parallel flash (memory type 0), 2 for SPI flash.
    static int VariantFor(int memoryType) { return memoryType != 0 ? 2 : 1; }
    // Added to every segment number sent: SPI boards keep their boot code in segment 0.
    static int BootOffsetFor(int memoryType) { return memoryType != 0 ? 1 : 0; }

    // The firmware version in the header; nothing when the file cannot be opened or its header is
    // shorter than 8 bytes (then there is no usable file).
    static std::optional<std::uint32_t> ReadVersion(const std::string& path);

    // Reads the whole file and checks it for a board with the given boot offset.
    static FirmwareDataFile Load(const std::string& path, int bootOffset);
    // Checks the bytes of a data file.
    static FirmwareDataFile Parse(std::span<const std::uint8_t> bytes, int bootOffset);

    FirmwareFileState State() const { return m_state; }
    bool Valid() const { return m_state == FirmwareFileState::Valid; }
    // Why the file was refused, for the log and the tests; empty when valid.
    const std::string& Problem() const { return m_problem; }

    std::uint32_t HeaderWord() const { return m_headerWord; }
    std::uint32_t Version() const { return m_version; }
    std::size_t FileSize() const { return m_fileSize; }
    // The records before the end record, in file order; empty unless valid.
    const std::vector<FirmwareRecord>& Records() const { return m_records; }

private:
    FirmwareDataFile() = default;
    static FirmwareDataFile Refused(FirmwareFileState state, std::size_t fileSize, std::string problem);

    FirmwareFileState m_state = FirmwareFileState::Missing;
    std::string m_problem;
    std::uint32_t m_headerWord = 0;
    std::uint32_t m_version = 0;
    std::size_t m_fileSize = 0;
    std::vector<FirmwareRecord> m_records;
};

}  // namespace kv
