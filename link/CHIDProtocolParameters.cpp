// Parameter access of CHIDProtocol: the 8-byte F0 requests that read and write the DSP's
// parameters, with their error codes.

#include <algorithm>
#include <cmath>

#include "link/CHIDProtocol.h"

namespace kv {

namespace {

// The lowest m_protocolLevel at which ParameterAccessAllowed lets any F0 request out.
constexpr int32_t kMinimumParameterLevel = 13;
// Block headers and indexes are single bytes.
constexpr int32_t kMaxSetCount = 255;
// Reads send no count, only an index per element, so indexes 0 to 255 give 256 elements; a set
// sends its count in a byte, which caps it at 255.
constexpr int32_t kMaxGetCount = 256;
// GetStringParameter keeps at most this many characters and drops the rest, while still reading
// them from the device.
constexpr size_t kMaxStringLength = 119;
// |values[0]| from here on is no symmetric filter; the block goes out plainly.
constexpr int32_t kPlainBlockThreshold = 20001;

// Follows Checked's -2 to -6; GetParameterBlock returns it when the device's block is longer than
// the caller's buffer.
constexpr int32_t kBlockTooLong = -7;

// Words travel high byte first: 0x1234 goes out as 0x12 in byte 6, then 0x34 in byte 7.
uint8_t High(uint16_t value) { return static_cast<uint8_t>(value >> 8); }
uint8_t Low(uint16_t value) { return static_cast<uint8_t>(value); }
uint16_t ValueOf(const std::array<uint8_t, 8>& answer) { return static_cast<uint16_t>(answer[6] << 8 | answer[7]); }
// The device answers with byte 2 (the request's flags) and sets the error bit there; the error
// code is then in byte 7.
bool HasError(const std::array<uint8_t, 8>& answer) { return (answer[2] & kAnswerErrorBit) != 0; }

}  // namespace

bool CHIDProtocol::ParameterAccessAllowed() const {
    // The answer's eight bytes must fit in the device's input report after the id byte.
    return m_protocolLevel >= kMinimumParameterLevel && InputLength() >= kParameterAnswerBytes + 1;
}

// Zeroing the answer first means that, if SendReceive writes nothing, no byte of an earlier answer
// is read as this one's value or error bit.
int32_t CHIDProtocol::Request(std::array<uint8_t, 8>& answer, uint8_t code, uint8_t flags, uint8_t page,
                              uint8_t param, uint8_t byte5, uint8_t byte6, uint8_t byte7) {
    const std::array<uint8_t, 8> request{0xF0, code, flags, page, param, byte5, byte6, byte7};
    answer.fill(0);
    return SendReceive(request, answer, kDefaultTimeoutMs);
}

// A transport failure becomes -1. A device error maps byte 7 onto -2 to -6: an answer with byte 2
// = 0x83 and byte 7 = 253 gives -4. Otherwise the transport result passes through.
int32_t CHIDProtocol::Checked(int32_t result, const std::array<uint8_t, 8>& answer) {
    if (result < 0) return -1;
    if (!HasError(answer)) return result;
    switch (answer[7]) {
    case 255: return -2;
    case 254: return -3;
    case 253: return -4;
    case 252: return -5;
    case 251: return -6;
    default: return -1;  // an error the tool does not know is still an error
    }
}

// Block and Alt are OR-ed, so the flags byte is 3 or 7. The length comes from byte 5 and is 0 to
// 255. On failure, *count is left untouched.
int32_t CHIDProtocol::RequestBlockLength(uint8_t page, uint8_t param, bool alt, int32_t* count) {
    std::array<uint8_t, 8> answer{};
    const int32_t result = Checked(
        Request(answer, REQ_GET_PARAM_INDEXED, alt ? kFlagAlt | kFlagBlock : kFlagBlock, page, param, 0, 0, 0),
        answer);
    if (result >= 0) *count = answer[5];
    return result;
}

// A single value takes one plain get; more take one indexed get each, stopping at the first error
// with the earlier elements already in out. A count of zero or less reads nothing and returns 0.
int32_t CHIDProtocol::GetParameter(uint8_t page, uint8_t param, uint16_t* out, int32_t count, bool alt) {
    if (!ParameterAccessAllowed() || count > kMaxGetCount) return -1;
    const uint8_t a = alt ? kFlagAlt : 0;
    std::array<uint8_t, 8> answer{};
    if (count == 1) {
        const int32_t result = Checked(Request(answer, REQ_GET_PARAM, a, page, param, 0, 0, 0), answer);
        if (result >= 0) out[0] = ValueOf(answer);
        return result;
    }
    int32_t result = 0;
    for (int32_t i = 0; i < count; ++i) {
        result = Checked(Request(answer, REQ_GET_PARAM_INDEXED, a, page, param, static_cast<uint8_t>(i), 0, 0), answer);
        if (result < 0) return result;
        out[i] = ValueOf(answer);
    }
    return result;
}

// A single value goes in one plain set, checked only without alt. More values send a header
// carrying the count, checked, then one indexed set per element with flags 0; the element answers
// are tested only for transport failure.
int32_t CHIDProtocol::SetParameter(uint8_t page, uint8_t param, const uint16_t* values, int32_t count, bool alt) {
    if (!ParameterAccessAllowed() || count < 0 || count > kMaxSetCount) return -1;
    std::array<uint8_t, 8> answer{};
    if (count == 1) {
        const int32_t result = Request(answer, REQ_SET_PARAM, alt ? kFlagAlt : 0, page, param, 0, High(values[0]),
                                       Low(values[0]));
        if (result < 0) return -1;
        return alt ? result : Checked(result, answer);
    }
    // Header for count 3: F0 0E 03 page param 03 00 00.
    int32_t result = Request(answer, REQ_SET_PARAM_INDEXED, alt ? kFlagAlt : kFlagBlock, page, param,
                             static_cast<uint8_t>(count), 0, 0);
    if (result < 0) return -1;
    if (alt) return result;
    result = Checked(result, answer);
    if (result < 0) return result;
    for (int32_t i = 0; i < count; ++i) {
        result = Request(answer, REQ_SET_PARAM_INDEXED, 0, page, param, static_cast<uint8_t>(i), High(values[i]),
                         Low(values[i]));
        if (result < 0) return -1;
    }
    return result;
}

// One indexed write with flags 0. The answer's error bit is not examined, so only transport
// failures show up in the result.
int32_t CHIDProtocol::SetParameterWord(uint8_t page, uint8_t param, uint8_t index, uint16_t value) {
    if (!ParameterAccessAllowed()) return -1;
    std::array<uint8_t, 8> answer{};
    return Request(answer, REQ_SET_PARAM_INDEXED, 0, page, param, index, High(value), Low(value));
}

int32_t CHIDProtocol::GetParameterWord(uint8_t page, uint8_t param, uint8_t index, uint16_t* out, bool alt) {
    if (!ParameterAccessAllowed()) return -1;
    std::array<uint8_t, 8> answer{};
    const int32_t result =
        Checked(Request(answer, REQ_GET_PARAM_INDEXED, alt ? kFlagAlt : 0, page, param, index, 0, 0), answer);
    if (result >= 0) *out = ValueOf(answer);
    return result;
}

// *outCount is set before the size check. A block that is too long still reports its length with
// -7, so the caller can size out and call again. A transport failure aborts with -1. Device errors
// on elements are recorded but reading goes on.
int32_t CHIDProtocol::GetParameterBlock(uint8_t page, uint8_t param, uint16_t* out, uint16_t* outCount,
                                        int32_t maxCount, bool alt) {
    if (!ParameterAccessAllowed()) return -1;
    int32_t n = 0;
    int32_t result = RequestBlockLength(page, param, alt, &n);
    if (result < 0) return result;
    *outCount = static_cast<uint16_t>(n);
    if (n > maxCount) return kBlockTooLong;

    std::array<uint8_t, 8> answer{};
    int32_t firstError = 0;
    for (int32_t i = 0; i < n; ++i) {
        result = Request(answer, REQ_GET_PARAM_INDEXED, alt ? kFlagAlt : 0, page, param, static_cast<uint8_t>(i), 0, 0);
        if (result < 0) return -1;
        // Element errors do not stop the block; the first one is the block's result.
        const int32_t checked = Checked(result, answer);
        if (checked < 0 && firstError == 0) firstError = checked;
        out[i] = ValueOf(answer);
    }
    // With n == 0, this returns the length request's own result.
    return firstError < 0 ? firstError : result;
}

// Reads one character per index, from byte 7, under the char flag. It stops early at a NUL. Any
// error returns before *out is touched; n == 0 yields an empty string.
int32_t CHIDProtocol::GetStringParameter(uint8_t page, uint8_t param, std::string* out, bool alt) {
    if (!ParameterAccessAllowed()) return -1;
    int32_t n = 0;
    int32_t result = RequestBlockLength(page, param, alt, &n);
    if (result < 0) return result;
    std::array<uint8_t, 8> answer{};
    std::string text;
    for (int32_t i = 0; i < n; ++i) {
        result = Checked(Request(answer, REQ_GET_PARAM_INDEXED, alt ? kFlagAlt | kFlagChar : kFlagChar, page, param,
                                 static_cast<uint8_t>(i), 0, 0),
                         answer);
        if (result < 0) return result;
        const char c = static_cast<char>(answer[7]);
        if (c == 0) break;
        if (text.size() < kMaxStringLength) text.push_back(c);
    }
    *out = std::move(text);
    return result;
}

// Starts at the centre and alternates right and left outward. For count 5, c = 2 gives 2, 3, 1, 4,
// 0. For count 4 it gives 2, 3, 1, 0. For count 1 it gives just 0.
std::vector<int32_t> CHIDProtocol::SymmetricOrder(int32_t count) {
    std::vector<int32_t> order;
    if (count < 1) return order;
    const int32_t c = count / 2;
    order.push_back(c);
    for (int32_t k = 1; k <= c; ++k) {
        // An even block has no element at c + c; every index is still sent once.
        if (c + k < count) order.push_back(c + k);
        order.push_back(c - k);
    }
    return order;
}

int32_t CHIDProtocol::SetSymmetricBlock(uint8_t page, uint8_t param, const int16_t* values, int32_t count) {
    if (!ParameterAccessAllowed() || count < 1 || count > kMaxSetCount) return -1;
    // The check looks only at the first value. For example, values[0] = -20001 sends the whole
    // block through SetParameter in index order.
    if (std::abs(static_cast<int32_t>(values[0])) >= kPlainBlockThreshold) {
        std::vector<uint16_t> plain(values, values + count);
        return SetParameter(page, param, plain.data(), count, false);
    }
    std::array<uint8_t, 8> answer{};
    // int16 to uint16 keeps the bit pattern: -1 goes out as 0xFFFF.
    auto word = [&](int32_t i) { return static_cast<uint16_t>(values[i]); };
    if (count == 1) return Request(answer, REQ_SET_PARAM, 0, page, param, 0, High(word(0)), Low(word(0)));

    int32_t result =
        Checked(Request(answer, REQ_SET_PARAM_INDEXED, kFlagBlock, page, param, static_cast<uint8_t>(count), 0, 0),
                answer);
    if (result < 0) return result;
    for (const int32_t i : SymmetricOrder(count)) {
        result = Request(answer, REQ_SET_PARAM_INDEXED, 0, page, param, static_cast<uint8_t>(i), High(word(i)),
                         Low(word(i)));
        if (result < 0) return -1;
    }
    return result;
}

// Halves or doubles |x| into [0.5, 1) while counting e, so that |x| = v * 2^e. For x = 3: v =
// 0.75, e = 2, and 0.75 * 32768 = 24576, whose top byte gives mantissa 96. For -3 the mantissa is
// -96. Only NaN and infinity return false.
bool CHIDProtocol::EncodeFloat(float x, int8_t* exponent, int8_t* mantissa) {
    if (!std::isfinite(x)) return false;
    *exponent = 0;
    *mantissa = 0;
    if (x == 0.0f) return true;
    const float sign = x < 0 ? -1.0f : 1.0f;
    float v = std::fabs(x);
    int32_t e = 0;
    while (v >= 1.0f) {
        v = v * 0.5f;
        ++e;
    }
    while (v < 0.5f) {
        v = v * 2.0f;
        --e;
    }
    if (e < -128) return true;  // too small to show: zero
    if (e > 127) {              // too large: the largest value of that sign
        *exponent = 127;
        *mantissa = sign > 0 ? 127 : -128;
        return true;
    }
    // v * 32768 lies in [16384, 32768), so after the shift the mantissa lies in 64 to 127, or -128
    // to -64 for negatives, and fits in int8.
    const auto scaled = static_cast<int32_t>(v * 32768.0f * sign);
    *mantissa = static_cast<int8_t>(scaled >> 8);
    *exponent = static_cast<int8_t>(e);
    return true;
}

// Rebuilds a 16-bit word from the mantissa and scales it by 2^exponent. Mantissa 96 with exponent
// 2 gives 24576 * 4 / 32767 ≈ 3.0001. Mantissa 64 with exponent -1 gives 8192 / 32767 ≈ 0.25.
// Exponent 0 takes the shift branch with a shift of 0.
float CHIDProtocol::DecodeFloat(int8_t mantissa, int8_t exponent) {
    const auto w = static_cast<int16_t>(mantissa * 256);
    if (exponent >= 1) {
        // Widened far enough that no exponent overflows; within 16 shifts this is the plain shift.
        const int64_t shifted = static_cast<int64_t>(w) * (int64_t{1} << std::min<int32_t>(exponent, 40));
        return static_cast<float>(shifted) / 32767.0f;
    }
    const auto shifted = static_cast<int16_t>(w >> std::min<int32_t>(-exponent, 15));
    return static_cast<float>(shifted) / 32767.0f;
}

int32_t CHIDProtocol::GetFloatParameter(uint8_t page, uint8_t param, uint8_t index, float* out, bool alt) {
    if (!ParameterAccessAllowed()) return -1;
    std::array<uint8_t, 8> answer{};
    const int32_t result = Checked(
        Request(answer, REQ_GET_PARAM_INDEXED, alt ? kFlagAlt | kFlagFloat : kFlagFloat, page, param, index, 0, 0),
        answer);
    // Byte 6 carries the mantissa and byte 7 the exponent, the same order SetFloatParameter sends.
    if (result >= 0) *out = DecodeFloat(static_cast<int8_t>(answer[6]), static_cast<int8_t>(answer[7]));
    return result;
}

// Every value is encoded before anything is sent, so a non-finite value anywhere returns -1 with
// nothing written. encoded[i][0] is the mantissa and encoded[i][1] the exponent.
int32_t CHIDProtocol::SetFloatParameter(uint8_t page, uint8_t param, const float* values, int32_t count, bool alt) {
    if (!ParameterAccessAllowed() || count < 0 || count > kMaxSetCount) return -1;
    std::vector<std::array<int8_t, 2>> encoded(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        if (!EncodeFloat(values[i], &encoded[i][1], &encoded[i][0])) return -1;
    }
    auto m = [&](int32_t i) { return static_cast<uint8_t>(encoded[i][0]); };
    auto e = [&](int32_t i) { return static_cast<uint8_t>(encoded[i][1]); };
    const uint8_t flags = alt ? kFlagAlt | kFlagFloat : kFlagFloat;
    std::array<uint8_t, 8> answer{};
    if (count == 1) return Request(answer, REQ_SET_PARAM, flags, page, param, 0, m(0), e(0));

    int32_t result = Request(answer, REQ_SET_PARAM_INDEXED, flags, page, param, static_cast<uint8_t>(count), 0, 0);
    if (result < 0) return -1;
    if (alt) return result;
    result = Checked(result, answer);
    if (result < 0) return result;
    for (int32_t i = 0; i < count; ++i) {
        result = Request(answer, REQ_SET_PARAM_INDEXED, kFlagFloat, page, param, static_cast<uint8_t>(i), m(i), e(i));
        if (result < 0) return -1;
    }
    return result;
}

// The page goes in byte 2 and the constant 2 in byte 3, with the mask in bytes 4 and 5 and the new
// bits in bytes 6 and 7. Setting bit 3 sends mask 0x0008 with value 0x0008; clearing it sends
// value 0. Pages 0 to 8 are accepted.
int32_t CHIDProtocol::SetParameterBits(uint8_t page, int32_t bit, bool set) {
    if (page > 8 || bit < 0 || bit > 15) return -1;
    const auto mask = static_cast<uint16_t>(1u << bit);
    const uint16_t value = set ? mask : 0;
    std::array<uint8_t, 8> answer{};
    return Request(answer, REQ_SET_BITS, page, 2, High(mask), Low(mask), High(value), Low(value));
}

}  // namespace kv
