#pragma once
// Report capabilities from a HID report descriptor, as the device layer needs them. Pure: no
// device, no kernel, just the descriptor's bytes.

#include <cstdint>
#include <span>

#include "platform/hid/HidTypes.h"

namespace kv {

struct ReportDescriptorInfo {
    HidCaps caps;
    bool usesReportIds = false;
    bool complete = true;  // false when the descriptor ended inside an item
};

// Each report length is the largest report of its type in bytes plus the report-id byte, 0 when
// the type has no reports. Input button caps count the Input data items that are arrays or 1-bit
// variables; constant padding is not counted.
ReportDescriptorInfo ParseReportDescriptor(std::span<const uint8_t> descriptor);

}  // namespace kv
