#pragma once
// Where the user's settings, data and short-lived files live on this system: the XDG base folders,
// the temporary folder, and the INI file that stands for a settings key or for the application
// profile.

#include <string>

namespace kv {

// $XDG_CONFIG_HOME, or $HOME/.config when it is unset or not an absolute path.
std::string ConfigHome();
// $XDG_DATA_HOME, or $HOME/.local/share when it is unset or not an absolute path.
std::string DataHome();
// $TMPDIR when it is an absolute path, else /tmp.
std::string TemporaryFolder();

// The file that holds the values of a settings key such as "Software\Maker\Product": the key's
// path below the config folder, a leading "Software" dropped, with ".ini" appended
// ("<config>/Maker/Product.ini"). Empty for a key that names no file (empty, or with "." or ".."
// parts).
std::string SettingsKeyFile(const std::string& subKey);

// The file of an application profile kept under the key `company` for program `appName`
// ("<config>/<company>/<appName>.ini"). Empty when either part cannot name a file.
std::string ProfileFile(const std::string& company, const std::string& appName);

}  // namespace kv
