#pragma once
// The setup object every dialog owns. It holds no setup data itself: it works on the program-wide
// SetupRecord, the path settings and the program-wide device link.

#include <cstdint>
#include <string>

#include "app/ProgressBarControl.h"
#include "app/StatusTextControl.h"

namespace kv {

class CDeviceSetup {
public:
    // Reads the folders and remembered files from the settings key; missing values keep what
    // the path settings hold. Writes nothing.
    CDeviceSetup();

    // Makes `id` the record's algorithm and sets channel count, sample rate, echo-canceller
    // memory and data-file version from it. 0 re-applies the current algorithm, but only while
    // no device answers. True only for a valid id with a device connected.
    bool SetAlgorithm(std::int16_t id);

    // The firmware data file of the record's algorithm, and its version into DataFileVersion;
    // empty (version 0) when there is none.
    std::string GetFirmwareDataFile();

    // Writes the record to `path`, or to the automatic file when `path` is empty (then no
    // setting changes, and the data folder is created when missing). A chosen path becomes the
    // remembered save file. False when the file could not be written; an existing file is then
    // left as it was.
    bool SaveSetupFile(const std::string& path);

    // Reads a setup file into the record: 1 loaded, 2 another algorithm while
    // `sameAlgorithmOnly`, 3 not readable or not a setup file (the latter with a box).
    int LoadSetupFile(const std::string& path, bool sameAlgorithmOnly);

    // The owner's progress bar and status line (not owned), set once its controls exist.
    ProgressBarControl* m_pProgress = nullptr;
    StatusTextControl* m_pStatusText = nullptr;
};

}  // namespace kv
