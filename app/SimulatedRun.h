#pragma once
// What --simulated-device sets up around the start dialog: the simulated unit as the HID backend,
// with the flat colour filters it carries from the box, its USB audio beside the machine's sound
// devices (the tool's own run only), and a firmware data folder of the run's own with a valid
// data file for every algorithm and board variant and the measurements' test signals, standing
// in for the install folder for this run only (the settings key is left as it is). Everything
// is undone when the object ends: the folder is removed, the install folder, the sound system and
// the HID backend are what they were.

#include <memory>
#include <string>

#include "platform/system/Clock.h"
#include "sim/SimulatedDeviceSession.h"
#include "sim/SimulatedFirmwareFolder.h"
#include "sim/SimulatedUnitSound.h"

namespace kv {

class SimulatedRun {
public:
    // On the real clock, as the tool runs; the unit starts with the given firmware.
    explicit SimulatedRun(SimulatedFirmwareVersion firmware = {});
    // On `clock`; the owner raises the unit's notices through Session().RaiseDueNotices().
    explicit SimulatedRun(Clock& clock, SimulatedFirmwareVersion firmware = {});
    ~SimulatedRun();
    SimulatedRun(const SimulatedRun&) = delete;
    SimulatedRun& operator=(const SimulatedRun&) = delete;

    SimulatedDeviceSession& Session() { return *m_session; }
    // The run's data folder; empty when it could not be made (the unit then cannot be programmed).
    const std::string& DataFolder() const { return m_folder.Path(); }

private:
    void PrepareDataFolder();
    void FitFlatColorFilters();

    SimulatedFirmwareFolder m_folder;
    std::unique_ptr<SimulatedDeviceSession> m_session;
    std::unique_ptr<SimulatedUnitSound> m_sound;
    std::string m_previousInstallDirectory;
    std::string m_previousRunInstallDirectory;
};

}  // namespace kv
