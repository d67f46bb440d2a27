/*
 * ParseCommandLine walks the arguments once, setting RunOptions and stopping at the first switch
 * given wrongly with its error text. Unknown arguments are skipped. Value switches take "--name
 * value" or "--name=value" through Is and ValueOf. ApplyRunOptions then acts on the debug flag and
 * the install folder.
 */
#include "app/CommandLine.h"

#include <cstdio>
#include <string_view>

#include "app/PathSettings.h"
#include "platform/system/DebugOutput.h"

namespace kv {

namespace {

// "--name value" or "--name=value": the value, and how many arguments were used.
std::optional<std::string> ValueOf(std::string_view name, int argc, const char* const* argv, int& i) {
    const std::string_view arg = argv[i];
    if (arg == name) {
        if (i + 1 >= argc) return std::nullopt;
        // Moves i past the value, so the loop does not read the value as a switch.
        return std::string(argv[++i]);
    }
    // Reached only when Is found '=' right after the name, so skipping size+1 drops "--name=".
    // "--install-folder=" gives an empty value, which the caller refuses.
    return std::string(arg.substr(name.size() + 1));
}

bool Is(std::string_view arg, std::string_view name) {
    // The '=' must follow the name directly, so "--install-folderX" matches no switch and is
    // skipped.
    return arg == name || (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=');
}

// "X.Y" with both parts 0 to 15: what a unit's firmware version word can hold.
bool ParseVersion(const std::string& text, int& major, int& minor) {
    // %c catches anything after the minor number, so "4.1x" returns 3 and is refused. "4" returns
    // 1, and "4.1" returns 2.
    char rest = 0;
    return std::sscanf(text.c_str(), "%d.%d%c", &major, &minor, &rest) == 2 && major >= 0 && major <= 15 &&
           minor >= 0 && minor <= 15;
}

}  // namespace

RunOptions ParseCommandLine(int argc, const char* const* argv) {
    RunOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A switch given twice keeps its last value.
        if (arg == "--version") {
            options.version = true;
        } else if (arg == "--debug") {
            options.debug = true;
        } else if (arg == "--simulated-device") {
            options.simulated = true;
        } else if (Is(arg, "--simulated-firmware")) {
            const auto value = ValueOf("--simulated-firmware", argc, argv, i);
            int major = 0;
            int minor = 0;
            if (!value || !ParseVersion(*value, major, minor)) {
                options.error = "--simulated-firmware needs a version such as 4.1";
                return options;
            }
            // Sets the simulated unit on even without --simulated-device.
            options.simulated = true;
            options.simulatedFirmwareMajor = major;
            options.simulatedFirmwareMinor = minor;
        } else if (Is(arg, "--install-folder")) {
            const auto value = ValueOf("--install-folder", argc, argv, i);
            if (!value || value->empty()) {
                options.error = "--install-folder needs a folder";
                return options;
            }
            options.installFolder = *value;
        }
    }
    return options;
}

void ApplyRunOptions(const RunOptions& options) {
    // Only turns the output on; without --debug the setting is left as it was.
    if (options.debug) SetDebugOutput(true);
    // An empty folder leaves the path settings as they are.
    if (!options.installFolder.empty()) ThePathSettings().RunInstallDirectory = options.installFolder;
}

}  // namespace kv
