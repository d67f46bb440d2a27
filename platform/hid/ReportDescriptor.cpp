/*
 * Walks a HID report descriptor item by item. For each report type and report id it sums the bits
 * that Input, Output and Feature items declare, using the Report Size and Report Count in force;
 * Push and Pop save and restore them. Each type's length is its largest sum in bytes plus one for
 * the id byte. A descriptor cut off inside an item stops the walk with complete false and keeps
 * what was counted so far.
 */
#include "platform/hid/ReportDescriptor.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace kv {

namespace {

enum ItemType : uint8_t { kMain = 0, kGlobal = 1, kLocal = 2 };

// Main item tags.
constexpr uint8_t kTagInput = 0x8;
constexpr uint8_t kTagOutput = 0x9;
constexpr uint8_t kTagFeature = 0xB;
// Global item tags.
constexpr uint8_t kTagReportSize = 0x7;
constexpr uint8_t kTagReportId = 0x8;
constexpr uint8_t kTagReportCount = 0x9;
constexpr uint8_t kTagPush = 0xA;
constexpr uint8_t kTagPop = 0xB;

constexpr uint8_t kLongItemPrefix = 0xFE;
// Input/Output/Feature data bits.
constexpr uint32_t kConstant = 0x01;
constexpr uint32_t kVariable = 0x02;
// Deeper nesting than this is a broken descriptor, not a real device.
constexpr size_t kMaxPushDepth = 64;

struct GlobalState {
    uint32_t reportSize = 0;
    uint32_t reportCount = 0;
    uint32_t reportId = 0;
};

enum ReportKind { kInputReport = 0, kOutputReport = 1, kFeatureReport = 2 };

// Example: a largest report of 12 bits gives 12/8 = 1, plus 1 for the leftover 4 bits, plus 1 for
// the id byte, so 3. An empty map gives 0 instead of 1, and results cap at 0xFFFF.
uint16_t LengthOf(const std::map<uint32_t, uint64_t>& bitsById) {
    if (bitsById.empty()) return 0;
    uint64_t largest = 0;
    for (const auto& [id, bits] : bitsById) largest = std::max(largest, bits);
    const uint64_t bytes = largest / 8 + (largest % 8 != 0) + 1;
    return static_cast<uint16_t>(std::min<uint64_t>(bytes, 0xFFFF));
}

}  // namespace

ReportDescriptorInfo ParseReportDescriptor(std::span<const uint8_t> descriptor) {
    ReportDescriptorInfo info;
    GlobalState global;
    std::vector<GlobalState> stack;
    // Indexed by ReportKind, then by report id; items before any Report ID item count under id 0.
    std::array<std::map<uint32_t, uint64_t>, 3> bits;
    uint32_t buttonCaps = 0;

    size_t pos = 0;
    while (pos < descriptor.size()) {
        const uint8_t prefix = descriptor[pos];
        if (prefix == kLongItemPrefix) {
            // Long items carry no report layout; skip the size byte, the tag byte and the data.
            if (pos + 3 > descriptor.size()) {
                info.complete = false;
                break;
            }
            const size_t size = descriptor[pos + 1];
            if (pos + 3 + size > descriptor.size()) {
                info.complete = false;
                break;
            }
            pos += 3 + size;
            continue;
        }

        // Size code 3 means 4 data bytes. Prefix 0x75 gives size 1, type 1 (global) and tag 7,
        // which is Report Size.
        const size_t size = (prefix & 0x3) == 3 ? 4 : (prefix & 0x3);
        if (pos + 1 + size > descriptor.size()) {
            info.complete = false;
            break;
        }
        uint32_t data = 0;
        // Data is little-endian and read unsigned; signed values are not sign-extended.
        for (size_t i = 0; i < size; ++i) data |= static_cast<uint32_t>(descriptor[pos + 1 + i]) << (8 * i);
        const auto type = static_cast<uint8_t>((prefix >> 2) & 0x3);
        const auto tag = static_cast<uint8_t>(prefix >> 4);
        pos += 1 + size;

        if (type == kGlobal) {
            switch (tag) {
            case kTagReportSize: global.reportSize = data; break;
            case kTagReportCount: global.reportCount = data; break;
            case kTagReportId:
                global.reportId = data;
                info.usesReportIds = true;
                break;
            case kTagPush:
                // A Push beyond the depth limit is ignored, so a later Pop restores an older saved
                // state.
                if (stack.size() < kMaxPushDepth) stack.push_back(global);
                break;
            case kTagPop:
                // A Pop with nothing saved leaves the current state as it is.
                if (!stack.empty()) {
                    global = stack.back();
                    stack.pop_back();
                }
                break;
            default: break;
            }
        } else if (type == kMain) {
            int kind = -1;
            if (tag == kTagInput) kind = kInputReport;
            if (tag == kTagOutput) kind = kOutputReport;
            if (tag == kTagFeature) kind = kFeatureReport;
            // Other main items, such as collections, add nothing to the layout.
            if (kind < 0) continue;
            // A hostile descriptor cannot wrap the sum round to a small report.
            uint64_t& sum = bits[static_cast<size_t>(kind)][global.reportId];
            const uint64_t add = static_cast<uint64_t>(global.reportSize) * global.reportCount;
            // The sum stops at UINT64_MAX, and LengthOf then caps the length at 0xFFFF.
            sum = add > UINT64_MAX - sum ? UINT64_MAX : sum + add;
            // Only non-constant Input items with a nonzero count can add a button cap.
            if (kind == kInputReport && (data & kConstant) == 0 && global.reportCount > 0) {
                const bool array = (data & kVariable) == 0;
                if (array || global.reportSize == 1) ++buttonCaps;
            }
        }
        // Local items (usages, designators, strings) do not change the report layout.
    }

    // Lengths are filled in even when the walk stopped early.
    info.caps.InputReportByteLength = LengthOf(bits[kInputReport]);
    info.caps.OutputReportByteLength = LengthOf(bits[kOutputReport]);
    info.caps.FeatureReportByteLength = LengthOf(bits[kFeatureReport]);
    info.caps.NumberInputButtonCaps = static_cast<uint16_t>(std::min<uint32_t>(buttonCaps, 0xFFFF));
    return info;
}

}  // namespace kv
