#pragma once
// Firmware data files for the tests: the writer, and every way a file can be damaged.

#include <cstdint>
#include <vector>

#include "sim/FirmwareFileWriter.h"

namespace kv {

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
