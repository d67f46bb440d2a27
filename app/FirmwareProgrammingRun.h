#pragma once
// One run of firmware programming on the program-wide link: into the unit's boot loader, erase,
// the data file record by record, reset into the new program. The run keeps its state (the family
// that answered, the board's boot offset, the attempts left) for its own duration only.
//
// The whole data file is read and checked before anything happens that the user or the unit would
// notice: a damaged file must not leave a half-programmed unit that can only start its backup.

#include <cstdint>
#include <string>

#include "app/FirmwareDataFile.h"
#include "link/CHIDProtocol.h"

namespace kv {

class CDeviceSetup;

class FirmwareProgrammingRun {
public:
    // WM_DEVICE_EVENT codes to every instance of the tool: programming started and ended. Between
    // them the start dialog ignores device changes.
    static constexpr std::int32_t kProgrammingStarted = 6;
    static constexpr std::int32_t kProgrammingEnded = 7;

    // Uses the setup's progress bar and status text (either may be missing).
    explicit FirmwareProgrammingRun(CDeviceSetup& setup);

    // Programs the data file at path (empty: the one of the record's algorithm). True after a
    // complete run, also when the unit did not come back in time afterwards: callers connect again
    // and find out themselves.
    bool Run(const std::string& path);

private:
    enum class PassResult { Done, Again, Stopped };

    bool ConnectFamily(std::int32_t family);
    bool JumperRemoved();
    bool SwitchIntoProgrammingMode();
    PassResult ProgramPass(const FirmwareDataFile& file, int& attemptsLeft);
    void WaitForRestart();
    // Hides the progress bar and tells every instance that programming has ended.
    void EndRun();

    void SetRange(int lower, int upper);
    void SetPos(int position);
    void ShowProgress(bool visible);
    void SetStatus(const std::string& text);

    CDeviceSetup& m_setup;
    CHIDProtocol& m_link;
    std::int32_t m_family = kFamilyKV210;
    int m_bootOffset = 0;
};

}  // namespace kv
