#pragma once
// The log record the engine offers to the external viewer program: one per request sent, answer
// taken, foreign report seen, or text. 188 bytes, little-endian, no padding.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace kv {

struct ViewerRecord {
    enum Type : uint32_t {
        kRequestSent = 0,
        kAnswerTaken = 1,
        kText = 2,
        kRequestSentAgain = 3,
        kForeignReport = 4,
    };

    static constexpr size_t kSize = 188;
    static constexpr size_t kTypeOffset = 0;
    static constexpr size_t kTimeOffset = 4;
    static constexpr size_t kNameOffset = 20;
    static constexpr size_t kNameSize = 60;
    static constexpr size_t kTextOffset = 80;
    static constexpr size_t kTextSize = 100;
    static constexpr size_t kBytesOffset = 180;

    uint32_t type = 0;
    // Local time: year, month, day of week, day, hour, minute, second, milliseconds.
    std::array<uint16_t, 8> time{};
    std::array<char, kNameSize> exeName{};
    std::array<char, kTextSize> text{};
    std::array<uint8_t, 8> bytes{};

    // Stamps the current local time.
    void StampTime();
    // Copies at most 59 (name) or 99 (text) characters and terminates them.
    void SetExeName(std::string_view name);
    void SetText(std::string_view value);
    // The first min(size, 8) bytes, zero-filled to 8.
    void SetBytes(std::span<const uint8_t> source);

    std::array<uint8_t, kSize> ToBytes() const;
};

}  // namespace kv
