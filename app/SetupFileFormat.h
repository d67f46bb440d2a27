#pragma once
// The bytes of a setup file (*.psf): a 9-byte marker, then the stored fields of the setup record
// in record order, packed, little-endian, floats as IEEE single precision: 983 bytes in all.
// Written and read field by field, so the layout never depends on how the record is laid out in
// memory.

#include <cstddef>
#include <string>
#include <string_view>

#include "app/SetupRecord.h"

namespace kv {

inline constexpr std::size_t kSetupFileSize = 983;
// "KV210CFG" and its terminating zero: all nine bytes must match.
inline constexpr std::string_view kSetupFileMarker{"KV210CFG\0", 9};

// Results of reading a setup file, as the loader returns them.
inline constexpr int kSetupLoaded = 1;
inline constexpr int kSetupOtherAlgorithm = 2;
inline constexpr int kSetupNotASetupFile = 3;

std::string EncodeSetupFile(const SetupRecord& record);

// Reads `bytes` (the start of a file) into `record`:
// - kSetupNotASetupFile when the marker is missing or wrong; the record is unchanged.
// - kSetupOtherAlgorithm when `sameAlgorithmOnly` is set and the file holds another algorithm
//   id; the record is unchanged.
// - kSetupLoaded otherwise. A field is taken only when the data holds it whole: a short file
//   leaves the fields from its end on as they were. Colour-filter lengths are clamped to 0-65,
//   and a step size that is not a finite number keeps its previous value.
// The record is changed only at the end, in one piece.
int ParseSetupFile(std::string_view bytes, bool sameAlgorithmOnly, SetupRecord& record);

}  // namespace kv
