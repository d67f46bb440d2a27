#pragma once
// The 39-byte report that carries one record of a firmware data file to the device's boot
// loader, and the check of the loader's echo.

#include <array>
#include <cstdint>
#include <span>

#include "app/FirmwareDataFile.h"

namespace kv {

class FirmwareProgrammingReport {
public:
    static constexpr std::size_t kSize = 39;
    using Bytes = std::array<std::uint8_t, kSize>;

    // B5 00, length, address high and low, type, data, checksum, zeros. A segment record goes out
    // with address 0, data 00 and (segment + boot offset), and a checksum for those bytes.
    static Bytes ForRecord(const FirmwareRecord& record, int bootOffset);
    // Sent first in every pass on boards with a boot offset: segment 1, past the boot code.
    static Bytes PassStart();
    // True when the answer repeats the report's length, address, type, data and checksum.
    static bool EchoMatches(std::span<const std::uint8_t> report, std::span<const std::uint8_t> answer);
};

}  // namespace kv
