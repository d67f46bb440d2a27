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

    // The firmware data file of the record's algorithm for the connected board, and its version
    // into DataFileVersion; empty (version 0) when there is none, its header is incomplete, or
    // the board's configuration is locked.
    std::string GetFirmwareDataFile();

    // Writes the record to `path`, or to the automatic file when `path` is empty (then no
    // setting changes, and the data folder is created when missing). A chosen path that was
    // written becomes the remembered save file. False when the file could not be written; an
    // existing file and the remembered save file are then left as they were.
    bool SaveSetupFile(const std::string& path);

    // Creates the data folder's Setups folder when it is missing, so that a setup file dialog
    // can open there.
    static void PrepareSetupsFolder();

    // Reads a setup file into the record: 1 loaded, 2 another algorithm while
    // `sameAlgorithmOnly`, 3 not readable or not a setup file (the latter with a box).
    int LoadSetupFile(const std::string& path, bool sameAlgorithmOnly);

    // Reads the device's setup into the record. False when no device of the main family can be
    // connected, it runs no valid algorithm, or it does not come back after its echo canceller
    // was switched on.
    bool LoadSetupFromDevice();

    // Makes the device run the record's algorithm with current firmware (programming it when
    // needed), writes the record to it and restarts the DSP so new echo-canceller tables take
    // effect. True when the record was written.
    bool UpdateDevice();

    // Makes the device keep its current setup permanently. True when every store was answered.
    bool StoreSetupInDevice();

    // One mixer weight (input 1-4, weight 0-127): the request's result, -1 without a device.
    std::int32_t SetMixerInputVolume(int input, bool muted, int weight);

    // Programs the firmware of `path` (empty: the record's algorithm's data file) into the unit,
    // with progress on the owner's bar. True after a complete run.
    bool ProgramFirmware(const std::string& path);

    // The owner's progress bar and status line (not owned), set once its controls exist.
    ProgressBarControl* m_pProgress = nullptr;
    StatusTextControl* m_pStatusText = nullptr;
};

}  // namespace kv
