/*
 * Maps a key to one settings file. The constructor takes that file only when it already exists as
 * a regular file. Each Query or Set reloads the file, and Set writes the whole file back.
 */
#include "platform/system/RegistryKey.h"

#include "platform/system/FileStore.h"
#include "platform/system/IniFile.h"
#include "platform/system/UserFolders.h"

namespace kv {

namespace {
// A key's values live before any [section] of its file.
const std::string kValues;
}  // namespace

RegistryKey::RegistryKey(RegistryRoot, const std::string& subKey) {
    const std::string file = SettingsKeyFile(subKey);
    // A key whose file does not exist stays closed, so Set then fails rather than create the file.
    if (!file.empty() && IsRegularFile(file)) file_ = file;
}

std::optional<std::string> RegistryKey::Query(const std::string& name) const {
    if (!IsOpen()) return std::nullopt;
    IniFile ini;
    if (!ini.Load(file_)) return std::nullopt;
    return ini.Get(kValues, name);
}

bool RegistryKey::Set(const std::string& name, const std::string& value) const {
    if (!IsOpen()) return false;
    IniFile ini;
    // Set refuses to write when the file cannot be loaded, so an unreadable file is never
    // overwritten with only one value.
    if (!ini.Load(file_)) return false;
    return ini.Set(kValues, name, value) && ini.Save(file_);
}

}  // namespace kv
