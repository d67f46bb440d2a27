/*
 * Turns the setup record into packed little-endian bytes after the marker, and reads such bytes
 * back. EncodeSetupFile appends each field through Put. ParseSetupFile reads the same fields in
 * the same order through FieldReader into a copy of the record. It writes that copy back only
 * after the marker and algorithm checks have passed.
 */
#include "app/SetupFileFormat.h"

#include "app/SetupDeviceMapping.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace kv {

namespace {

// Appends sizeof(T) bytes, lowest first. A float goes as its raw IEEE bits. An integer goes
// through its unsigned form, so a negative value keeps its two's-complement bytes; example: int16
// -2 gives FE FF.
template <typename T>
void Put(std::string& out, T value) {
    static_assert(std::is_integral_v<T> || std::is_same_v<T, float>);
    std::uint32_t bits = 0;
    if constexpr (std::is_same_v<T, float>) {
        std::memcpy(&bits, &value, sizeof bits);
    } else {
        bits = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<T>>(value));
    }
    for (std::size_t i = 0; i < sizeof(T); ++i) out += static_cast<char>((bits >> (8 * i)) & 0xFF);
}

// Arrays go element by element in index order, with no length prefix.
template <typename T, std::size_t N>
void Put(std::string& out, const std::array<T, N>& values) {
    for (T v : values) Put(out, v);
}

// Takes fields off the front of the data; a field that does not fit whole is not taken.
class FieldReader {
public:
    explicit FieldReader(std::string_view data) : data_(data) {}

    template <typename T>
    bool Get(T& value) {
        // pos_ never passes data_.size(), so the subtraction cannot wrap. A short read moves pos_
        // to the end, so every later Get fails as well.
        if (data_.size() - pos_ < sizeof(T)) {
            pos_ = data_.size();
            return false;
        }
        value = Decode<T>(pos_);
        pos_ += sizeof(T);
        return true;
    }

    template <typename T, std::size_t N>
    bool Get(std::array<T, N>& values) {
        // An array is taken whole or not at all.
        if (data_.size() - pos_ < sizeof(T) * N) {
            pos_ = data_.size();
            return false;
        }
        for (T& v : values) {
            v = Decode<T>(pos_);
            pos_ += sizeof(T);
        }
        return true;
    }

private:
    template <typename T>
    T Decode(std::size_t at) const {
        std::uint32_t bits = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            // Example: the bytes 34 12 read as an int16 give 0x1234.
            bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(data_[at + i])) << (8 * i);
        }
        if constexpr (std::is_same_v<T, float>) {
            float f;
            std::memcpy(&f, &bits, sizeof f);
            return f;
        } else {
            return static_cast<T>(static_cast<std::make_unsigned_t<T>>(bits));
        }
    }

    std::string_view data_;
    std::size_t pos_ = 0;
};

}  // namespace

std::string EncodeSetupFile(const SetupRecord& r) {
    std::string out;
    // The fields after the 9-byte marker add up to 974 bytes, so the string ends at exactly
    // kSetupFileSize.
    out.reserve(kSetupFileSize);
    out.append(kSetupFileMarker);
    Put(out, r.AlgorithmID);
    Put(out, r.NumChannels);
    Put(out, r.Bandwidth);
    Put(out, r.Switches);
    Put(out, r.Volumes);
    Put(out, r.MicAmpBits);
    Put(out, r.OutAmpBits);
    Put(out, r.MixWeights);
    Put(out, r.MicNRLevel);
    Put(out, r.SpkNRLevel);
    Put(out, r.AECW1);
    Put(out, r.AECW2);
    Put(out, r.AECW3);
    Put(out, r.LECTailLength);
    Put(out, r.SpkColorFilterLen);
    Put(out, r.MicColorFilterLen);
    Put(out, r.SpkColorFilter);
    Put(out, r.MicColorFilter);
    Put(out, r.ChannelNRLevel);  // four fields, one per channel, in channel order
    Put(out, r.FarEndDelay);
    Put(out, r.AECStepSize);
    return out;
}

int ParseSetupFile(std::string_view bytes, bool sameAlgorithmOnly, SetupRecord& record) {
    if (bytes.size() < kSetupFileMarker.size() ||
        bytes.substr(0, kSetupFileMarker.size()) != kSetupFileMarker) {
        return kSetupNotASetupFile;
    }
    FieldReader in(bytes.substr(kSetupFileMarker.size()));
    // Working on a copy lets both early returns leave the caller's record untouched.
    SetupRecord r = record;

    // Seeding id with the current value means a file too short to hold it reads as the same
    // algorithm.
    std::int16_t id = r.AlgorithmID;
    in.Get(id);
    if (sameAlgorithmOnly) {
        if (id != r.AlgorithmID) return kSetupOtherAlgorithm;
    } else {
        r.AlgorithmID = id;
    }
    in.Get(r.NumChannels);
    in.Get(r.Bandwidth);
    in.Get(r.Switches);
    in.Get(r.Volumes);
    in.Get(r.MicAmpBits);
    in.Get(r.OutAmpBits);
    in.Get(r.MixWeights);
    in.Get(r.MicNRLevel);
    in.Get(r.SpkNRLevel);
    in.Get(r.AECW1);
    in.Get(r.AECW2);
    in.Get(r.AECW3);
    in.Get(r.LECTailLength);
    // The lengths index the 65-entry coefficient arrays wherever filters are shown or sent.
    if (in.Get(r.SpkColorFilterLen)) r.SpkColorFilterLen = ClampColorFilterLength(r.SpkColorFilterLen);
    if (in.Get(r.MicColorFilterLen)) r.MicColorFilterLen = ClampColorFilterLength(r.MicColorFilterLen);
    in.Get(r.SpkColorFilter);
    in.Get(r.MicColorFilter);
    // Each level is read on its own, so a file ending inside this array still keeps the levels it
    // holds whole.
    for (std::uint16_t& level : r.ChannelNRLevel) in.Get(level);
    in.Get(r.FarEndDelay);
    // The steps go to a scratch array first so each non-finite value can be skipped; all 256 bytes
    // must be present.
    std::array<float, 64> steps{};
    if (in.Get(steps)) {
        for (std::size_t b = 0; b < steps.size(); ++b) {
            if (std::isfinite(steps[b])) r.AECStepSize[b] = steps[b];
        }
    }
    record = r;
    return kSetupLoaded;
}

}  // namespace kv
