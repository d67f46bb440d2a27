/*
 * Fills a ViewerRecord field by field and lays it out in its fixed 188 bytes. The type takes 4
 * little-endian bytes at offset 0, then come eight 2-byte time words, and then the name, text and
 * byte arrays copied raw at their offsets.
 */
#include "link/ViewerRecord.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace kv {

namespace {
template <size_t N>
void CopyTerminated(std::array<char, N>& target, std::string_view source) {
    target.fill(0);
    std::copy_n(source.begin(), std::min(source.size(), N - 1), target.begin());
}

// Least significant byte first: 0x0102 with width 2 becomes 02 01.
void PutLittleEndian(std::array<uint8_t, ViewerRecord::kSize>& out, size_t at, uint32_t value, size_t width) {
    for (size_t i = 0; i < width; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}
}  // namespace

void ViewerRecord::StampTime() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    // std::tm counts years from 1900 and months from 0, hence the +1900 and +1. tm_wday is 0 for
    // Sunday.
    time = {static_cast<uint16_t>(local.tm_year + 1900), static_cast<uint16_t>(local.tm_mon + 1),
            static_cast<uint16_t>(local.tm_wday),        static_cast<uint16_t>(local.tm_mday),
            static_cast<uint16_t>(local.tm_hour),        static_cast<uint16_t>(local.tm_min),
            static_cast<uint16_t>(local.tm_sec),         static_cast<uint16_t>(millis)};
}

void ViewerRecord::SetExeName(std::string_view name) { CopyTerminated(exeName, name); }

void ViewerRecord::SetText(std::string_view value) { CopyTerminated(text, value); }

void ViewerRecord::SetBytes(std::span<const uint8_t> source) {
    bytes.fill(0);
    std::copy_n(source.begin(), std::min(source.size(), bytes.size()), bytes.begin());
}

std::array<uint8_t, ViewerRecord::kSize> ViewerRecord::ToBytes() const {
    std::array<uint8_t, kSize> out{};
    PutLittleEndian(out, kTypeOffset, type, 4);
    for (size_t i = 0; i < time.size(); ++i) PutLittleEndian(out, kTimeOffset + 2 * i, time[i], 2);
    // Whole arrays are copied, padding included, and they fill the record exactly: 20 + 60 = 80,
    // 80 + 100 = 180, 180 + 8 = 188.
    std::copy(exeName.begin(), exeName.end(), out.begin() + kNameOffset);
    std::copy(text.begin(), text.end(), out.begin() + kTextOffset);
    std::copy(bytes.begin(), bytes.end(), out.begin() + kBytesOffset);
    return out;
}

}  // namespace kv
