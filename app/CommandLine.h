#pragma once
// The tool's own switches. Everything else on the command line is left for the dialog layer.
//
//   --version                     print the version and end
//   --debug                       print the developer's diagnostics (also KV210CONTROL_DEBUG=1)
//   --simulated-device            work against a simulated unit instead of the machine's devices
//   --simulated-firmware X.Y      the simulated unit starts with firmware X.Y (implies the above)
//   --install-folder FOLDER       firmware data and test signals from FOLDER, for this run only

#include <optional>
#include <string>

namespace kv {

struct RunOptions {
    bool version = false;
    bool debug = false;
    bool simulated = false;
    std::optional<int> simulatedFirmwareMajor;
    std::optional<int> simulatedFirmwareMinor;
    std::string installFolder;
    // A switch given wrongly: what to tell the user (the tool then ends with 2).
    std::string error;
};

RunOptions ParseCommandLine(int argc, const char* const* argv);

// What the options change in the program before the start dialog opens: the debug output and the
// install folder of this run (the settings key is not touched).
void ApplyRunOptions(const RunOptions& options);

}  // namespace kv
