#pragma once
// What the tool knows of one HID interface before and after opening it: the attributes and report
// capabilities the device layer works with, and the outcomes of opening and waiting.

#include <cstdint>
#include <string>

namespace kv {

// Report lengths count the leading report-id byte, whether or not the device uses report ids.
struct HidCaps {
    uint16_t InputReportByteLength = 0;
    uint16_t OutputReportByteLength = 0;
    uint16_t FeatureReportByteLength = 0;
    uint16_t NumberInputButtonCaps = 0;
};

struct HidAttributes {
    uint16_t VendorID = 0;
    uint16_t ProductID = 0;
    uint16_t VersionNumber = 0;
};

// One present interface as the backend lists it. When its information could not be read the path
// is empty and the numbers are zero; it still takes its place in the list.
struct HidInterfaceInfo {
    std::string path;
    HidAttributes attributes;
    HidCaps caps;
    bool usesReportIds = false;
};

enum class HidOpenError { None, AccessDenied, NotFound, Other };

enum class HidWaitResult {
    Report,   // one input report was placed in the buffer
    Timeout,  // nothing came within the time
    Gone,     // the device hung up or failed; waiting again will not help
};

}  // namespace kv
