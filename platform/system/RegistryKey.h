#pragma once
// A settings key: named text values kept in one INI file (see SettingsKeyFile). The key exists
// when its file exists; opening never creates it, as only the install step does. Every query
// reads the file afresh and every write merges into the file as it is on disk, so two open keys
// on one file never undo each other's values.

#include <optional>
#include <string>

namespace kv {

// The root a key hangs under. Only the current user's settings exist here.
enum class RegistryRoot { CurrentUser };
constexpr RegistryRoot HKEY_CURRENT_USER = RegistryRoot::CurrentUser;

class RegistryKey {
public:
    // Opens an existing key; IsOpen() tells whether that worked.
    RegistryKey(RegistryRoot root, const std::string& subKey);

    bool IsOpen() const { return !file_.empty(); }
    const std::string& File() const { return file_; }

    // The value, or nothing when the key is not open, the file cannot be read or has no such value.
    std::optional<std::string> Query(const std::string& name) const;
    // False when the key is not open, the key's file has gone, or the file cannot be written.
    bool Set(const std::string& name, const std::string& value) const;

private:
    std::string file_;
};

}  // namespace kv
