/*
 * Builds a firmware file in memory: each record call encodes one record and appends its bytes to
 * m_records, Image cuts a larger image into segment and data records, and Bytes puts two
 * little-endian header words before the records and can add a closing zero byte. WriteTo writes
 * that buffer to disk.
 */
#include "sim/FirmwareFileWriter.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace kv {

namespace {

// Low byte first, so 0x00000001 becomes 01 00 00 00.
void PutWord(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

FirmwareFileWriter::FirmwareFileWriter(std::uint32_t version, std::uint32_t headerWord)
    : m_version(version), m_headerWord(headerWord) {}

std::vector<std::uint8_t> FirmwareFileWriter::EncodeRecord(std::uint8_t type, std::uint16_t address,
                                                           const std::vector<std::uint8_t>& data,
                                                           std::optional<std::uint8_t> checksum) {
    // Sized once and filled in place: growing a four-byte vector by the data trips the release
    // build's array-bounds analysis.
    std::vector<std::uint8_t> out;
    out.reserve(data.size() + 5);
    // Layout: length, address low byte, address high byte, type, data, then checksum.
    out.push_back(static_cast<std::uint8_t>(data.size()));
    out.push_back(static_cast<std::uint8_t>(address));
    out.push_back(static_cast<std::uint8_t>(address >> 8));
    out.push_back(type);
    out.insert(out.end(), data.begin(), data.end());
    unsigned sum = 0;
    for (std::uint8_t b : out) sum += b;
    // The default checksum makes the byte sum of the whole record zero modulo 256: length 2,
    // address 0x0010, type 0 and data 01 02 sum to 21, so the checksum is 0xEB (256 - 21).
    out.push_back(checksum.value_or(static_cast<std::uint8_t>(-sum)));
    return out;
}

FirmwareFileWriter& FirmwareFileWriter::Record(std::uint8_t type, std::uint16_t address,
                                               std::vector<std::uint8_t> data,
                                               std::optional<std::uint8_t> checksum) {
    const auto bytes = EncodeRecord(type, address, data, checksum);
    m_records.insert(m_records.end(), bytes.begin(), bytes.end());
    return *this;
}

FirmwareFileWriter& FirmwareFileWriter::Data(std::uint16_t address, std::vector<std::uint8_t> data) {
    return Record(0, address, std::move(data));
}

FirmwareFileWriter& FirmwareFileWriter::Segment(std::uint8_t segment) { return Record(4, 0, {0x00, segment}); }

FirmwareFileWriter& FirmwareFileWriter::Image(std::uint32_t start, std::span<const std::uint8_t> image,
                                              std::size_t perRecord) {
    std::optional<std::uint32_t> segment;
    std::size_t done = 0;
    while (done < image.size()) {
        const std::uint32_t at = start + static_cast<std::uint32_t>(done);
        // An empty optional never equals a value, so a non-empty image always starts with a
        // segment record, and later records get one only when the upper 16 bits change; an empty
        // image writes nothing.
        if (segment != at >> 16) {
            segment = at >> 16;
            Segment(static_cast<std::uint8_t>(*segment));
        }
        // Example: at = 0x1FFF0 with perRecord 32 leaves 0x10 bytes before 0x20000, so this record
        // takes 16 bytes and the next one follows a segment record for segment 2.
        const std::size_t toBoundary = 0x10000 - (at & 0xFFFF);
        const std::size_t n = std::min({perRecord, image.size() - done, toBoundary});
        // The address field keeps only the low 16 bits of `at`; the segment record before it
        // carries the rest.
        Data(static_cast<std::uint16_t>(at), std::vector<std::uint8_t>(image.begin() + done, image.begin() + done + n));
        done += n;
    }
    return *this;
}

FirmwareFileWriter& FirmwareFileWriter::SignedImage(const SimulatedImageSignature& signature,
                                                    std::span<const std::uint8_t> body, std::size_t perRecord) {
    const std::vector<std::uint8_t> image = signature.Image(body);
    return Image(0, image, perRecord);
}

FirmwareFileWriter& FirmwareFileWriter::Raw(std::vector<std::uint8_t> bytes) {
    m_records.insert(m_records.end(), bytes.begin(), bytes.end());
    return *this;
}

std::vector<std::uint8_t> FirmwareFileWriter::Bytes(bool withEnd) const {
    std::vector<std::uint8_t> out;
    PutWord(out, m_headerWord);
    PutWord(out, m_version);
    out.insert(out.end(), m_records.begin(), m_records.end());
    // The end record is the single zero byte.
    if (withEnd) out.push_back(0);
    return out;
}

bool FirmwareFileWriter::WriteTo(const std::string& path) const {
    std::error_code error;
    // A folder that cannot be made is reported through `error` rather than thrown; the result
    // comes only from the stream's state after writing and flushing.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    const auto bytes = Bytes();
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file.flush());
}

}  // namespace kv
