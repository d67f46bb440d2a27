// Fuzz entry for the setup-file reader: any bytes, read into a record, must leave a record that
// is safe to use (colour-filter lengths inside their arrays, finite step sizes), and reading what
// that record writes must give it back unchanged.
#include <cstddef>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "app/SetupFileFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (bool sameAlgorithmOnly : {false, true}) {
        kv::SetupRecord record;
        const kv::SetupRecord before = record;
        const int result = kv::ParseSetupFile(bytes, sameAlgorithmOnly, record);
        if (result != kv::kSetupLoaded && !(record == before)) std::abort();
        if (record.SpkColorFilterLen < 0 || record.SpkColorFilterLen > 65) std::abort();
        if (record.MicColorFilterLen < 0 || record.MicColorFilterLen > 65) std::abort();
        for (float step : record.AECStepSize) {
            if (!std::isfinite(step)) std::abort();
        }
        const std::string written = kv::EncodeSetupFile(record);
        if (written.size() != kv::kSetupFileSize) std::abort();
        kv::SetupRecord again;
        if (kv::ParseSetupFile(written, false, again) != kv::kSetupLoaded) std::abort();
        if (!(again == record)) std::abort();
    }
    return 0;
}
