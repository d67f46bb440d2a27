/*
 * Each read or write loads the whole profile file anew through IniFile, so nothing but the file's
 * path is kept between calls. A write saves the whole file back.
 */
#include "platform/system/ProfileSettings.h"

#include "platform/system/FileStore.h"
#include "platform/system/IniFile.h"
#include "platform/system/UserFolders.h"

namespace kv {

namespace {
// Set once at start, read on the UI thread.
std::string g_profileFile;
}  // namespace

void SetProfileKey(const std::string& company, const std::string& appName) {
    g_profileFile = ProfileFile(company, appName);
}

std::string GetProfileString(const std::string& section, const std::string& entry,
                             const std::string& fallback) {
    IniFile ini;
    // A file that cannot be loaded gives the fallback, just as a missing entry does.
    if (g_profileFile.empty() || !ini.Load(g_profileFile)) return fallback;
    return ini.Get(section, entry).value_or(fallback);
}

bool WriteProfileString(const std::string& section, const std::string& entry,
                        const std::string& value) {
    if (g_profileFile.empty() || !CreateFolders(ParentFolder(g_profileFile))) return false;
    IniFile ini;
    // The folder was created just above, so only the file itself can be missing here.
    ini.Load(g_profileFile);  // a missing file starts empty
    return ini.Set(section, entry, value) && ini.Save(g_profileFile);
}

}  // namespace kv
