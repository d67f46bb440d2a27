/*
 * Derives the user's base folders from the XDG and TMPDIR variables, and maps settings keys and
 * profile names to INI paths under the config folder. KeyParts splits a name on either slash and
 * refuses "." and ".." parts and embedded NULs, so the paths it feeds JoinPath stay below
 * ConfigHome.
 */
#include "platform/system/UserFolders.h"

#include <cstdlib>
#include <vector>

#include "platform/system/PathJoin.h"

namespace kv {

namespace {

std::string BaseFolder(const char* variable, const char* fallbackBelowHome) {
    const char* v = std::getenv(variable);
    // An empty or relative value is ignored; with HOME unset, the fallback is joined onto an empty
    // string.
    if (v != nullptr && v[0] == '/') return v;
    const char* home = std::getenv("HOME");
    return JoinPath(home != nullptr ? home : "", fallbackBelowHome);
}

// Splits a key path on '\' and '/', refusing parts that would leave the config folder.
bool KeyParts(const std::string& key, std::vector<std::string>& parts) {
    parts.clear();
    std::string part;
    // Runs one step past the end so the last part is handled like one ended by a separator.
    // Doubled separators leave empty parts, which are dropped: "Software\\Maker//Product" gives
    // Software, Maker, Product.
    for (std::size_t i = 0; i <= key.size(); ++i) {
        if (i == key.size() || key[i] == '\\' || key[i] == '/') {
            if (part == "." || part == "..") return false;
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else if (key[i] == '\0') {
            return false;
        } else {
            part += key[i];
        }
    }
    return !parts.empty();
}

}  // namespace

std::string ConfigHome() { return BaseFolder("XDG_CONFIG_HOME", ".config"); }

std::string DataHome() { return BaseFolder("XDG_DATA_HOME", ".local/share"); }

std::string TemporaryFolder() {
    const char* tmp = std::getenv("TMPDIR");
    return tmp != nullptr && tmp[0] == '/' ? tmp : "/tmp";
}

std::string SettingsKeyFile(const std::string& subKey) {
    std::vector<std::string> parts;
    if (!KeyParts(subKey, parts)) return {};
    // Only dropped when more parts follow, so a key of just "Software" still names a file.
    if (parts.size() > 1 && parts.front() == "Software") parts.erase(parts.begin());
    std::string path = ConfigHome();
    for (const std::string& p : parts) path = JoinPath(path, p);
    return path + ".ini";
}

std::string ProfileFile(const std::string& company, const std::string& appName) {
    std::vector<std::string> a;
    std::vector<std::string> b;
    // The program name must be a single part, so it cannot add folders of its own.
    if (!KeyParts(company, a) || !KeyParts(appName, b) || b.size() != 1) return {};
    std::string path = ConfigHome();
    for (const std::string& p : a) path = JoinPath(path, p);
    return JoinPath(path, b.front()) + ".ini";
}

}  // namespace kv
