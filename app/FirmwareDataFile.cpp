/*
 * Turns a data file on disk into a checked FirmwareDataFile. Load reads the bytes under a size cap
 * and hands them to Parse, which returns Valid with its records only when every record passes.
 * Parse walks the records twice with one walker: the first walk only counts, so a damaged file is
 * refused before any record memory is reserved, and the second fills the reserved list. Refused
 * builds the failed results, which keep the state, size and reason but no records. ReadVersion
 * looks at the header alone and is independent of these checks.
 */
#include "app/FirmwareDataFile.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <utility>

namespace kv {

namespace {

// Little-endian 32-bit word from the four bytes starting at `at`, so at + 3 must be in range; the
// 8-byte header check covers offsets 0 and 4. Example: bytes 01 02 03 04 give 0x04030201.
std::uint32_t Word(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 | std::uint32_t{bytes[at + 2]} << 16 |
           std::uint32_t{bytes[at + 3]} << 24;
}

// Sum modulo 256. A record is correct when its bytes, checksum included, sum to zero: 02 00 00 04
// 00 01 sums to 7, so checksum F9 brings the total to 0x100, which truncates to 0.
std::uint8_t ByteSum(std::span<const std::uint8_t> bytes) {
    unsigned sum = 0;
    for (std::uint8_t b : bytes) sum += b;
    return static_cast<std::uint8_t>(sum);
}

// Problem texts name the offset of the failing record's length byte.
std::string At(std::size_t offset) { return " at byte " + std::to_string(offset); }

}  // namespace

// The id is zero-padded to three digits: variant 2 and id 7 under directory d give
// d/DATA2/007_2.dat.
std::string FirmwareDataFile::PathFor(const std::string& installDirectory, int variant, int algorithmId) {
    char name[64];
    std::snprintf(name, sizeof name, "/DATA%d/%03d_%d.dat", variant, algorithmId, variant);
    return installDirectory + name;
}

// Reads only the first 8 bytes and returns the second word (bytes 4 to 7), so a file whose records
// are damaged can still report a version.
std::optional<std::uint32_t> FirmwareDataFile::ReadVersion(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::array<char, kHeaderSize> header{};
    file.read(header.data(), header.size());
    // A file shorter than the header gives nothing rather than a partly read word.
    if (file.gcount() != static_cast<std::streamsize>(header.size())) return std::nullopt;
    return Word(std::span(reinterpret_cast<const std::uint8_t*>(header.data()), header.size()), 4);
}

FirmwareDataFile FirmwareDataFile::Refused(FirmwareFileState state, std::size_t fileSize, std::string problem) {
    FirmwareDataFile file;
    file.m_state = state;
    file.m_fileSize = fileSize;
    file.m_problem = std::move(problem);
    return file;
}

FirmwareDataFile FirmwareDataFile::Load(const std::string& path, int bootOffset) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return Refused(FirmwareFileState::Missing, 0, "cannot open " + path);
    // Read straight into the bytes: at once when the size is known, else in blocks. Reading stops
    // once the file is known to be too large.
    std::vector<std::uint8_t> bytes;
    // When tellg gives the size, one block of size + 1 (capped at kMaxFileSize + 1) reads
    // everything, and the extra byte makes the read reach end of file. For a 1000-byte file the
    // block is 1001, gcount is 1000 and the loop ends. When the size is unknown, 1 MiB blocks are
    // read until end of file.
    file.seekg(0, std::ios::end);
    const std::streamoff known = file.tellg();
    file.seekg(0, std::ios::beg);
    std::size_t block = 1 << 20;
    if (known >= 0 && file) block = std::min<std::size_t>(static_cast<std::size_t>(known), kMaxFileSize) + 1;
    // Clears any failure the seeks left, so the read loop still starts.
    file.clear();
    while (file) {
        const std::size_t have = bytes.size();
        bytes.resize(have + block);
        file.read(reinterpret_cast<char*>(bytes.data() + have), static_cast<std::streamsize>(block));
        // Shrinks to what was actually read, so a short last block leaves no zero padding.
        bytes.resize(have + static_cast<std::size_t>(file.gcount()));
        // Checked after every block, so a file over the cap is refused after at most one block
        // beyond it.
        if (bytes.size() > kMaxFileSize) {
            return Refused(FirmwareFileState::Damaged, bytes.size(), "the file is too large for a data file");
        }
    }
    // bad() marks a failed read; reaching end of file only sets eof and fail, and those end the
    // loop normally.
    if (file.bad()) return Refused(FirmwareFileState::Damaged, bytes.size(), "cannot read " + path);
    return Parse(bytes, bootOffset);
}

namespace {

// Walks the records after the header and checks each, handing every good one to `take`; what is
// wrong with the file, or nothing when it is a complete and correct data file.
template <typename Take>
std::optional<std::string> WalkRecords(std::span<const std::uint8_t> bytes, int bootOffset, Take take) {
    const std::size_t size = bytes.size();
    std::size_t at = FirmwareDataFile::kHeaderSize;
    for (;;) {
        // Running out of bytes before a zero length byte means there is no end record.
        if (at >= size) return "the end record is missing";
        const std::uint8_t length = bytes[at];
        if (length == 0) {
            // The end record: its length byte alone, or the complete record, then nothing.
            const std::size_t rest = size - at - 1;
            // A bare end byte leaves nothing after it. The full form adds two address bytes, type
            // 1 and a checksum, which is 4 more bytes, and its five bytes must sum to zero.
            if (rest == 0) return std::nullopt;
            if (rest == 4 && bytes[at + 3] == 1 && ByteSum(bytes.subspan(at, 5)) == 0) return std::nullopt;
            return "data follows the end record" + At(at);
        }
        // Longer data would not fit one programming report.
        if (length > FirmwareRecord::kMaxData) return "a record is longer than 32 bytes" + At(at);
        // Length byte, two address bytes, type, data and checksum: a 16-byte record takes 21
        // bytes.
        const std::size_t recordSize = 1 + 2 + 1 + std::size_t{length} + 1;
        // at < size here, so size - at cannot underflow.
        if (size - at < recordSize) return "the last record is incomplete" + At(at);
        const auto raw = bytes.subspan(at, recordSize);
        if (ByteSum(raw) != 0) return "a record's checksum is wrong" + At(at);
        // The segment byte plus the boot offset must fit in the single byte the report sends, so
        // segment 0xFF with boot offset 1 is refused.
        if (raw[3] == FirmwareRecord::kExtendedAddressType) {
            if (length != 2) return "a segment record does not hold two bytes" + At(at);
            if (raw[4] != 0) return "a segment number is above 0xFF" + At(at);
            if (raw[5] + bootOffset > 0xFF) return "a segment number leaves the flash after the boot offset" + At(at);
        }
        // take gets the whole raw record and the offset just past it, which later becomes the
        // progress position.
        take(raw, at + recordSize);
        at += recordSize;
    }
}

}  // namespace

FirmwareDataFile FirmwareDataFile::Parse(std::span<const std::uint8_t> bytes, int bootOffset) {
    const std::size_t size = bytes.size();
    const auto damaged = [size](std::string problem) {
        return Refused(FirmwareFileState::Damaged, size, std::move(problem));
    };
    // Checked again here because Parse can be called directly on bytes, without Load.
    if (size > kMaxFileSize) return damaged("the file is too large for a data file");
    if (size < kHeaderSize) return damaged("the header is shorter than 8 bytes");

    // The whole file is checked before the record list takes any memory: a damaged file costs
    // nothing beyond its bytes, however many records its length bytes announce.
    std::size_t records = 0;
    // First walk: it only validates and counts.
    if (auto problem = WalkRecords(bytes, bootOffset, [&records](auto, std::size_t) { ++records; })) {
        return damaged(std::move(*problem));
    }

    FirmwareDataFile file;
    file.m_state = FirmwareFileState::Valid;
    file.m_fileSize = size;
    file.m_headerWord = Word(bytes, 0);
    file.m_version = Word(bytes, 4);
    file.m_records.reserve(records);
    // The same bytes already passed the first walk, so this walk finds no problem and its result
    // is not used.
    WalkRecords(bytes, bootOffset, [&file](std::span<const std::uint8_t> raw, std::size_t endOffset) {
        FirmwareRecord& record = file.m_records.emplace_back();
        record.length = raw[0];
        // The file stores the address low byte first.
        record.address = static_cast<std::uint16_t>(raw[1] | raw[2] << 8);
        record.type = raw[3];
        // Copies exactly length data bytes; the rest of the 32-byte array stays zero.
        std::copy(raw.begin() + 4, raw.begin() + 4 + raw[0], record.data.begin());
        record.checksum = raw.back();
        record.endOffset = endOffset;
    });
    return file;
}

}  // namespace kv
