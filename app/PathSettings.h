#pragma once
// The folders and remembered files of the program: read from the settings key by every
// CDeviceSetup, shared program-wide, used from the UI thread only.

#include <string>

namespace kv {

// The settings key and its values. The install step creates the key with the two folders; the
// program itself only ever writes the remembered files and the playback device.
inline constexpr const char* kSettingsKey = "Software\\Orvanel\\OrvanelSDK_R";
inline constexpr const char* kInstallDirectoryValue = "Install Directory";
inline constexpr const char* kDataDirectoryValue = "Data Directory";
inline constexpr const char* kSaveFileValue = "Save File";
inline constexpr const char* kLoadFileValue = "Load File";
inline constexpr const char* kPlaybackDeviceValue = "Playback Device";

// The automatic setup file below the data folder.
inline constexpr const char* kLastSetupFile = "Setups/LastSetup.psf";

struct PathSettings {
    std::string InstallDirectory;  // firmware data folders DATAn/, test signals in WaveFiles/
    std::string DataDirectory;     // the user's setups and recordings
    std::string LastSaveFile;
    std::string LastLoadFile;
    // When set, the install folder for this run only, whatever the settings key holds: a simulated
    // run's own generated data files. Never stored.
    std::string RunInstallDirectory;
};

// The values used while nothing is stored: the installed share folder, a data folder below
// $XDG_DATA_HOME, and the automatic setup file there for both remembered files.
PathSettings DefaultPathSettings();

// The program-wide settings, set to the defaults on first use.
PathSettings& ThePathSettings();

}  // namespace kv
