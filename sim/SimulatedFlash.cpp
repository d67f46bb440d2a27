#include "sim/SimulatedFlash.h"

#include <algorithm>

namespace kv {

namespace {
constexpr std::uint32_t kSegments = 0x100;
}  // namespace

void SimulatedFlash::EraseProgram() {
    ++m_erases;
    std::erase_if(m_segments, [this](const auto& entry) {
        return entry.first >= static_cast<std::uint32_t>(m_bootSegments);
    });
}

bool SimulatedFlash::Write(std::uint32_t address, std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return true;
    const std::uint64_t last = std::uint64_t{address} + bytes.size() - 1;
    if (address < ImageBase()) {
        ++m_bootAreaWrites;
        return false;
    }
    if (last >= std::uint64_t{kSegments} * kSegmentSize) return false;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::uint32_t at = address + static_cast<std::uint32_t>(i);
        Segment& segment = m_segments[at / kSegmentSize];
        const std::uint32_t offset = at % kSegmentSize;
        const std::size_t n = std::min<std::size_t>(bytes.size() - i, kSegmentSize - offset);
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(i), n, segment.bytes.begin() + offset);
        std::fill_n(segment.written.begin() + offset, n, true);
        i += n;
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> SimulatedFlash::Read(std::uint32_t address, std::size_t length) const {
    std::vector<std::uint8_t> out;
    out.reserve(length);
    for (std::size_t i = 0; i < length;) {
        const std::uint64_t at = std::uint64_t{address} + i;
        const auto found = m_segments.find(static_cast<std::uint32_t>(at / kSegmentSize));
        if (found == m_segments.end()) return std::nullopt;
        const auto offset = static_cast<std::size_t>(at % kSegmentSize);
        const std::size_t n = std::min<std::size_t>(length - i, kSegmentSize - offset);
        const auto& written = found->second.written;
        if (std::find(written.begin() + static_cast<std::ptrdiff_t>(offset),
                      written.begin() + static_cast<std::ptrdiff_t>(offset + n), false) !=
            written.begin() + static_cast<std::ptrdiff_t>(offset + n)) {
            return std::nullopt;
        }
        out.insert(out.end(), found->second.bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                   found->second.bytes.begin() + static_cast<std::ptrdiff_t>(offset + n));
        i += n;
    }
    return out;
}

std::size_t SimulatedFlash::WrittenBytes() const {
    std::size_t count = 0;
    for (const auto& [index, segment] : m_segments) {
        count += static_cast<std::size_t>(std::count(segment.written.begin(), segment.written.end(), true));
    }
    return count;
}

}  // namespace kv
