// Fuzz entry for the report-descriptor parser: whatever the bytes, its report lengths, button
// count, report-id use and completeness must be what a second, independent walk over the items
// finds. The walk first cuts the bytes into items, then plays them through the global state.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <span>
#include <utility>
#include <vector>

#include "platform/hid/ReportDescriptor.h"

namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

struct Item {
    bool isLong = false;
    unsigned type = 0;  // 0 main, 1 global, 2 local, 3 reserved
    unsigned tag = 0;
    std::uint32_t data = 0;
};

// The items of the descriptor; `whole` is false when it ends inside one.
std::vector<Item> CutIntoItems(std::span<const std::uint8_t> bytes, bool& whole) {
    std::vector<Item> items;
    whole = true;
    std::size_t at = 0;
    while (at < bytes.size()) {
        Item item;
        const std::uint8_t prefix = bytes[at];
        std::size_t length;  // the whole item, prefix included
        if (prefix == 0xFE) {
            item.isLong = true;
            length = at + 1 < bytes.size() ? 3 + std::size_t{bytes[at + 1]} : 3;
        } else {
            const std::size_t dataBytes[4] = {0, 1, 2, 4};
            length = 1 + dataBytes[prefix & 3];
            item.type = (prefix >> 2) & 3;
            item.tag = prefix >> 4;
        }
        if (bytes.size() - at < length) {
            whole = false;
            break;
        }
        if (!item.isLong) {
            for (std::size_t i = length - 1; i >= 1; --i) item.data = item.data << 8 | bytes[at + i];
        }
        items.push_back(item);
        at += length;
    }
    return items;
}

struct Globals {
    std::uint64_t size = 0;
    std::uint64_t count = 0;
    std::uint32_t id = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const kv::ReportDescriptorInfo info = kv::ParseReportDescriptor(bytes);

    bool whole = true;
    const std::vector<Item> items = CutIntoItems(bytes, whole);
    Globals globals;
    std::vector<Globals> pushed;
    bool ids = false;
    unsigned long buttons = 0;
    // Bits per report id for Input (tag 8), Output (9) and Feature (11), capped far above 0xFFFF bytes.
    constexpr std::uint64_t kCap = std::uint64_t{1} << 40;
    std::map<std::pair<unsigned, std::uint32_t>, std::uint64_t> bits;
    for (const Item& item : items) {
        if (item.isLong) continue;
        if (item.type == 1) {
            if (item.tag == 7) globals.size = item.data;
            if (item.tag == 9) globals.count = item.data;
            if (item.tag == 8) {
                globals.id = item.data;
                ids = true;
            }
            if (item.tag == 10 && pushed.size() < 64) pushed.push_back(globals);
            if (item.tag == 11 && !pushed.empty()) {
                globals = pushed.back();
                pushed.pop_back();
            }
        } else if (item.type == 0 && (item.tag == 8 || item.tag == 9 || item.tag == 11)) {
            std::uint64_t& total = bits[{item.tag, globals.id}];
            const std::uint64_t add = std::min(globals.size * globals.count, kCap);
            total = std::min(total + add, kCap);
            const bool constant = (item.data & 1) != 0;
            const bool array = (item.data & 2) == 0;
            if (item.tag == 8 && !constant && globals.count > 0 && (array || globals.size == 1)) ++buttons;
        }
    }
    const auto length = [&bits](unsigned tag) -> std::uint64_t {
        bool any = false;
        std::uint64_t largest = 0;
        for (const auto& [key, total] : bits) {
            if (key.first != tag) continue;
            any = true;
            largest = std::max(largest, total);
        }
        return any ? std::min<std::uint64_t>((largest + 7) / 8 + 1, 0xFFFF) : 0;
    };

    Require(info.complete == whole);
    Require(info.usesReportIds == ids);
    Require(info.caps.InputReportByteLength == length(8));
    Require(info.caps.OutputReportByteLength == length(9));
    Require(info.caps.FeatureReportByteLength == length(11));
    Require(info.caps.NumberInputButtonCaps == std::min<unsigned long>(buttons, 0xFFFF));
    return 0;
}
