#include "app/CDeviceSetup.h"

#include <cstdio>

#include "app/AlgorithmTable.h"
#include "app/CRegHelper.h"
#include "app/PathSettings.h"
#include "app/SetupFileFormat.h"
#include "app/SetupLink.h"
#include "app/SetupRecord.h"
#include "platform/system/FileStore.h"
#include "platform/system/PathJoin.h"
#include "platform/system/PromptService.h"

namespace kv {

CDeviceSetup::CDeviceSetup() {
    PathSettings& paths = ThePathSettings();
    const CRegHelper key(kSettingsKey, HKEY_CURRENT_USER);
    key.QueryStringValue(kInstallDirectoryValue, paths.InstallDirectory);
    key.QueryStringValue(kDataDirectoryValue, paths.DataDirectory);
    key.QueryStringValue(kSaveFileValue, paths.LastSaveFile);
    key.QueryStringValue(kLoadFileValue, paths.LastLoadFile);
}

bool CDeviceSetup::SetAlgorithm(std::int16_t id) {
    SetupRecord& setup = TheSetup();
    SetupLink& link = TheSetupLink();
    if (id != 0) {
        setup.AlgorithmID = id;
    } else if (link.IsConnected()) {
        return false;
    }
    const AlgorithmInfo* info = FindAlgorithm(setup.AlgorithmID);
    if (info == nullptr) return false;

    setup.NumChannels = info->numChannels;
    setup.SampleRate = info->sampleRate;
    const std::int32_t memory = AlgorithmMemory(*info, setup.FarEndDelay);
    if (memory != kKeepMemory) setup.AECMemory = static_cast<std::int16_t>(memory);

    GetFirmwareDataFile();
    return link.IsConnected();
}

std::string CDeviceSetup::GetFirmwareDataFile() {
    SetupRecord& setup = TheSetup();
    SetupLink& link = TheSetupLink();
    setup.DataFileVersion = 0;

    int variant = 1;
    int memoryType = 0;
    if (link.ReadHardwareConfiguration(memoryType)) {
        variant = memoryType != 0 ? 2 : 1;
    } else if (link.IsConfigurationLocked()) {
        return {};
    }

    char relative[64];
    std::snprintf(relative, sizeof relative, "DATA%d/%3.3d_%d.dat", variant,
                  static_cast<int>(setup.AlgorithmID), variant);
    const std::string path = JoinPath(ThePathSettings().InstallDirectory, relative);

    // Header: a word the program does not use, then the firmware version.
    std::string header;
    if (!ReadFilePrefix(path, 8, header)) return {};
    if (header.size() == 8) {
        std::uint32_t version = 0;
        for (int i = 0; i < 4; ++i) {
            version |= static_cast<std::uint32_t>(static_cast<unsigned char>(header[4 + i]))
                       << (8 * i);
        }
        setup.DataFileVersion = version;
    }
    return path;
}

bool CDeviceSetup::SaveSetupFile(const std::string& path) {
    PathSettings& paths = ThePathSettings();
    std::string target = path;
    if (target.empty()) {
        // On a fresh machine nothing below the data folder exists yet.
        target = JoinPath(paths.DataDirectory, kLastSetupFile);
        CreateFolders(ParentFolder(target));
    } else {
        paths.LastSaveFile = path;
        CRegHelper(kSettingsKey, HKEY_CURRENT_USER).SetStringValue(kSaveFileValue, path, false);
    }
    return WriteFileAtomically(target, EncodeSetupFile(TheSetup()));
}

int CDeviceSetup::LoadSetupFile(const std::string& path, bool sameAlgorithmOnly) {
    PathSettings& paths = ThePathSettings();
    std::string source = path;
    if (source.empty()) {
        source = JoinPath(paths.DataDirectory, kLastSetupFile);
    } else {
        paths.LastLoadFile = path;
        CRegHelper(kSettingsKey, HKEY_CURRENT_USER).SetStringValue(kLoadFileValue, path, false);
    }

    std::string bytes;
    if (!ReadFilePrefix(source, kSetupFileSize, bytes)) return kSetupNotASetupFile;

    const int result = ParseSetupFile(bytes, sameAlgorithmOnly, TheSetup());
    if (result == kSetupNotASetupFile) {
        Prompts().MessageBox(nullptr, "This file is not an Orvanel SDK configuration file!   ",
                             "OrvanelSDK Load Configuration", MB_OK | MB_ICONEXCLAMATION);
        return result;
    }
    if (result != kSetupLoaded) return result;

    // Channel count, sample rate and memory follow the loaded algorithm; with no device
    // attached the result is false, which does not matter here.
    SetAlgorithm(TheSetup().AlgorithmID);
    return kSetupLoaded;
}

}  // namespace kv
