/*
 * Keeps written bytes per 64 KiB segment in a map, creating a segment on its first write and
 * dropping it on erase, so an absent segment reads as fully erased. Write marks each stored byte
 * in the segment's written array, and Read and Sum share Visit, which fails on the first unwritten
 * byte.
 */
#include "sim/SimulatedFlash.h"

#include <algorithm>

namespace kv {

namespace {
// 0x100 segments of 0x10000 bytes cover the whole 24-bit address space, 16 MiB.
constexpr std::uint32_t kSegments = 0x100;
}  // namespace

void SimulatedFlash::EraseProgram() {
    ++m_erases;
    // Dropping a segment erases all of it at once; the boot segments below m_bootSegments stay as
    // they are.
    std::erase_if(m_segments, [this](const auto& entry) {
        return entry.first >= static_cast<std::uint32_t>(m_bootSegments);
    });
}

bool SimulatedFlash::Write(std::uint32_t address, std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return true;
    // Computed in 64 bits so a write ending past 0xFFFFFFFF cannot wrap around and pass the limit
    // check.
    const std::uint64_t last = std::uint64_t{address} + bytes.size() - 1;
    // Both checks run before anything is stored, so a refused write leaves the flash unchanged;
    // only the first byte needs the boot test, as the rest lie above it.
    if (address < ImageBase()) {
        ++m_bootAreaWrites;
        return false;
    }
    if (last >= std::uint64_t{kSegments} * kSegmentSize) return false;
    // Each pass copies up to the end of one segment: 3 bytes at 0x1FFFF store 1 byte in segment 1
    // at offset 0xFFFF, then 2 bytes in segment 2 from offset 0.
    for (std::size_t i = 0; i < bytes.size();) {
        const std::uint32_t at = address + static_cast<std::uint32_t>(i);
        Segment& segment = m_segments[at / kSegmentSize];
        const std::uint32_t offset = at % kSegmentSize;
        const std::size_t n = std::min<std::size_t>(bytes.size() - i, kSegmentSize - offset);
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(i), n, segment.bytes.begin() + offset);
        std::fill_n(segment.written.begin() + offset, n, std::uint8_t{1});
        i += n;
    }
    return true;
}

template <typename Take>
bool SimulatedFlash::Visit(std::uint32_t address, std::size_t length, Take take) const {
    for (std::size_t i = 0; i < length;) {
        const std::uint64_t at = std::uint64_t{address} + i;
        const auto found = m_segments.find(static_cast<std::uint32_t>(at / kSegmentSize));
        // By now `take` may already have received earlier runs, so Read and Sum throw their
        // partial result away on false.
        if (found == m_segments.end()) return false;
        const auto offset = static_cast<std::ptrdiff_t>(at % kSegmentSize);
        const auto n = static_cast<std::ptrdiff_t>(std::min<std::size_t>(length - i, kSegmentSize - static_cast<std::size_t>(offset)));
        const auto& written = found->second.written;
        if (std::find(written.begin() + offset, written.begin() + offset + n, std::uint8_t{0}) != written.begin() + offset + n) {
            return false;
        }
        take(found->second.bytes.begin() + offset, found->second.bytes.begin() + offset + n);
        i += static_cast<std::size_t>(n);
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> SimulatedFlash::Read(std::uint32_t address, std::size_t length) const {
    std::vector<std::uint8_t> out;
    const bool complete = Visit(address, length, [&out](auto first, auto last) { out.insert(out.end(), first, last); });
    if (!complete) return std::nullopt;
    return out;
}

std::optional<std::uint32_t> SimulatedFlash::Sum(std::uint32_t address, std::size_t length) const {
    std::uint32_t sum = 0;
    const bool complete = Visit(address, length, [&sum](auto first, auto last) {
        for (auto it = first; it != last; ++it) sum += *it;
    });
    if (!complete) return std::nullopt;
    return sum;
}

std::size_t SimulatedFlash::WrittenBytes() const {
    std::size_t count = 0;
    for (const auto& [index, segment] : m_segments) {
        count += static_cast<std::size_t>(std::count(segment.written.begin(), segment.written.end(), std::uint8_t{1}));
    }
    return count;
}

}  // namespace kv
