#pragma once
// The program flash of a simulated unit: 24-bit addresses (segment << 16 | address), bytes that are
// either erased or written, and a boot area at the bottom that holds the boot loader itself. SPI
// boards keep their boot code in segment 0; a write there would leave a unit that cannot start,
// so the flash refuses it and counts it for the tests to see.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

namespace kv {

class SimulatedFlash {
public:
    static constexpr std::uint32_t kSegmentSize = 0x10000;

    // Segments below `bootSegments` are the boot area.
    void SetBootSegments(int bootSegments) { m_bootSegments = bootSegments; }
    int BootSegments() const { return m_bootSegments; }
    std::uint32_t ImageBase() const { return static_cast<std::uint32_t>(m_bootSegments) * kSegmentSize; }

    // Everything above the boot area becomes erased.
    void EraseProgram();
    // Stores bytes at a 24-bit address. False, with nothing stored, when any of them would land in
    // the boot area or beyond the last segment.
    bool Write(std::uint32_t address, std::span<const std::uint8_t> bytes);
    // The bytes at address, or nothing when any of them is erased.
    std::optional<std::vector<std::uint8_t>> Read(std::uint32_t address, std::size_t length) const;
    // The byte sum of what Read would give, without the copy.
    std::optional<std::uint32_t> Sum(std::uint32_t address, std::size_t length) const;

    int Erases() const { return m_erases; }
    int BootAreaWrites() const { return m_bootAreaWrites; }
    std::size_t WrittenBytes() const;

private:
    struct Segment {
        std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(kSegmentSize, 0xFF);
        std::vector<std::uint8_t> written = std::vector<std::uint8_t>(kSegmentSize, 0);  // 1: written
    };

    // Calls `take` with each run of bytes in [address, address + length) that lies in one segment;
    // false when any byte is erased.
    template <typename Take>
    bool Visit(std::uint32_t address, std::size_t length, Take take) const;

    std::map<std::uint32_t, Segment> m_segments;
    int m_bootSegments = 0;
    int m_erases = 0;
    int m_bootAreaWrites = 0;
};

}  // namespace kv
