/*
 * Carries out one programming run. Run finds a family that answers, reads the memory type to get
 * the boot offset, and loads and checks the whole data file. Only then does it check the jumper,
 * announce the start and send the prepare and burn words. SwitchIntoProgrammingMode then
 * reconnects until the unit offers long reports, and ProgramPass erases and sends every record,
 * repeating the pass on a bad echo until the run's attempts run out. Every exit after the start
 * announcement goes through EndRun, which hides the bar and announces the end.
 */
#include "app/FirmwareProgrammingRun.h"

#include <array>
#include <chrono>
#include <cstdio>

#include "app/CDeviceSetup.h"
#include "app/FirmwareProgrammingReport.h"
#include "app/ProgramLink.h"
#include "platform/system/Clock.h"
#include "platform/system/DeviceEventBroadcast.h"
#include "platform/system/ProgramEnding.h"
#include "platform/system/PromptService.h"

namespace kv {

namespace {

using std::chrono::milliseconds;

constexpr const char* kTitle = "OrvanelSDK Programming";
constexpr const char* kAttemptsTitle = " Flash Programming";

constexpr std::uint32_t kNoAnswer = CHIDProtocol::kFailed;
constexpr std::uint16_t kStatusWord = 0x36FF;
constexpr std::uint8_t kJumperJ5 = 0x80;
constexpr std::uint16_t kPrepareWords[] = {0xB140, 0xB141};
constexpr std::uint16_t kPrepareWordFrom13 = 0xB142;
constexpr std::uint16_t kBurnWord = 0xB5FE;
constexpr std::uint16_t kBurnWordBefore14 = 0xB5FF;
constexpr std::uint16_t kEraseWord = 0xB143;
constexpr std::uint32_t kEraseTimeoutMs = 10000;

// Up to five status reads, with a warning to the user between them.
constexpr int kJumperReads = 5;
// Ten reconnect tries, one second apart; the progress bar counts them down.
constexpr int kModeSwitchTries = 10;
// Shared by all passes of a run, not counted per record: at most three passes.
constexpr int kAttempts = 3;
// Leave polls are 100 ms apart (10 s in all), return polls 500 ms apart (50 s); the notice appears
// after the tenth return poll, 5 s in.
constexpr int kLeavePolls = 100;
constexpr int kReturnPolls = 100;
constexpr int kReturnPollsBeforeNotice = 10;

// A programming record is 39 bytes after the report id; a unit whose reports are shorter is not in
// its boot loader yet.
constexpr int kProgrammingReportLength = static_cast<int>(FirmwareProgrammingReport::kSize) + 1;

void Warn(const std::string& text, const char* title = kTitle) {
    Prompts().MessageBox(nullptr, text, title, MB_OK | MB_ICONEXCLAMATION);
}

// Texts longer than 255 characters are cut short by snprintf.
template <typename... Args>
std::string Formatted(const char* format, Args... args) {
    char text[256];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

void Wait(milliseconds span) { CurrentClock().SleepFor(span); }

void Pump() { CHIDProtocol::PumpMessages(); }

}  // namespace

FirmwareProgrammingRun::FirmwareProgrammingRun(CDeviceSetup& setup) : m_setup(setup), m_link(TheProgramLink()) {}

bool FirmwareProgrammingRun::ConnectFamily(std::int32_t family) {
    // A unit that is listed but cannot be opened or does not answer is no connection.
    return m_link.Connect(family, false, true) && m_link.IsConnected();
}

bool FirmwareProgrammingRun::Run(const std::string& requestedPath) {
    // KV210 is tried first; m_family decides which family later reconnects look for.
    if (ConnectFamily(kFamilyKV210)) {
        m_family = kFamilyKV210;
    } else if (ConnectFamily(kFamilyKV520)) {
        m_family = kFamilyKV520;
    } else {
        return false;
    }

    HardwareConfiguration config;
    // A failed configuration read counts as memory type 0: boot offset 0, and the jumper check
    // applies.
    const int memoryType = m_link.ReadHardwareConfiguration(config) ? static_cast<int>(config.memoryType) : 0;
    m_bootOffset = FirmwareDataFile::BootOffsetFor(memoryType);

    const std::string path = requestedPath.empty() ? m_setup.GetFirmwareDataFile() : requestedPath;
    if (path.empty()) return false;

    // The file is checked against this board's boot offset, so a segment that would leave the
    // flash is refused before anything is sent.
    const FirmwareDataFile file = FirmwareDataFile::Load(path, m_bootOffset);
    if (file.State() == FirmwareFileState::Missing) {
        Warn("Could not find the data file for programming.   ");
        return false;
    }
    if (!file.Valid()) {
        Warn("The data file for programming is damaged.   ");
        return false;
    }

    // Only memory-type-0 boards are checked for the J5 jumper.
    if (memoryType == 0 && !JumperRemoved()) return false;

    BroadcastDeviceEvent(kProgrammingStarted);
    ShowProgress(true);
    SetRange(0, kModeSwitchTries);
    SetPos(kModeSwitchTries);

    // The prepare words go only to units with the minimum firmware, and the third one only from
    // protocol level 13; their answers are not checked.
    if (m_link.HasMinimumFirmware()) {
        for (std::uint16_t word : kPrepareWords) m_link.SendCommand(word);
        if (m_link.m_protocolLevel >= 13) m_link.SendCommand(kPrepareWordFrom13);
    }
    const std::uint16_t burn = m_link.m_protocolLevel >= 14 ? kBurnWord : kBurnWordBefore14;
    if (m_link.SendCommand(burn) == kNoAnswer) {
        Warn("Device is not responding to BURN_PROGRAM_COMMAND.   ");
        EndRun();
        return false;
    }
    if (!SwitchIntoProgrammingMode()) {
        EndRun();
        return false;
    }

    // From here the bar's positions are file offsets taken from each record's endOffset.
    const int fileSize = static_cast<int>(file.FileSize());
    SetRange(0, fileSize);
    SetPos(0);
    int attemptsLeft = kAttempts;
    // Again repeats the whole pass; only Done or Stopped leave the loop, and the shared attempts
    // cap the repeats.
    for (;;) {
        const PassResult result = ProgramPass(file, attemptsLeft);
        if (result == PassResult::Done) break;
        if (result == PassResult::Stopped) {
            EndRun();
            return false;
        }
    }

    SetPos(fileSize);
    Pump();
    m_link.SendCommand(CMD_RESET_DEVICE);
    WaitForRestart();
    EndRun();
    return true;
}

bool FirmwareProgrammingRun::JumperRemoved() {
    for (int read = 1; read <= kJumperReads; ++read) {
        // A set 0x80 bit means the jumper is still on: status 0x81 warns and reads again, while
        // 0x01 passes.
        const std::uint32_t status = m_link.SendCommand(kStatusWord);
        if (status == kNoAnswer) {
            Warn("Can't connect to the device.   ");
            return false;
        }
        if ((status & kJumperJ5) == 0) return true;
        Warn("You must remove the J5 jumper for programming.   ");
    }
    // Reached only after five reads that all found the jumper on.
    Warn("Failed to program the device.   ");
    return false;
}

bool FirmwareProgrammingRun::SwitchIntoProgrammingMode() {
    Wait(milliseconds(1000));
    bool connected = false;
    int tries = 0;
    // The boot loader is recognised by reports of at least 40 bytes in both directions, which is
    // the 39-byte record plus the report id.
    const auto longReports = [this] {
        return m_link.m_readRecord.caps.InputReportByteLength >= kProgrammingReportLength &&
               m_link.m_writeRecord.caps.OutputReportByteLength >= kProgrammingReportLength;
    };
    for (int left = kModeSwitchTries; left >= 1; --left) {
        ++tries;
        SetPos(left);
        Pump();
        Wait(milliseconds(1000));
        connected = ConnectFamily(m_family);
        if (connected && longReports()) return true;
        // An ending tool has stopped talking to a unit that left an exchange unanswered: the
        // tries that are left could not reach it.
        if (UnitsGivenUp()) break;
    }
    // The text depends on whether the last try connected at all.
    if (!connected) {
        Warn("The device could not be switched into programming mode:  \n   HID is not opened !  \n");
    } else {
        Warn(Formatted("The device could not be switched into programming mode:  \n   HID is opened after %d trials "
                       "with 1 sec between each   \n   Buffer length - %d\n   ",
                       tries, static_cast<int>(m_link.m_readRecord.caps.InputReportByteLength)));
    }
    m_link.SendCommand(CMD_RESET_DEVICE);
    return false;
}

FirmwareProgrammingRun::PassResult FirmwareProgrammingRun::ProgramPass(const FirmwareDataFile& file,
                                                                       int& attemptsLeft) {
    // From level 14 on, every pass begins with an erase under a 10 s timeout, so a repeated pass
    // starts from an erased image.
    if (m_link.m_protocolLevel >= 14) {
        // Answers still queued from before would be taken for the erase's.
        m_link.ReopenReadHandle();
        if (m_link.SendCommand(kEraseWord, kEraseTimeoutMs) == kNoAnswer) {
            Warn("The device didn't respond to ERASE PROGRAM command");
            return PassResult::Stopped;
        }
    }
    m_link.Connect(m_family, false, true);
    std::array<std::uint8_t, 128> answer{};
    // On boards with a boot offset each pass starts at segment 1; the answer to it is not
    // compared.
    if (m_bootOffset != 0) m_link.SendReceive(FirmwareProgrammingReport::PassStart(), answer);

    for (const FirmwareRecord& record : file.Records()) {
        // The bar advances to the offset past this record and reaches the file size at the last
        // record.
        SetPos(static_cast<int>(record.endOffset));
        Pump();
        const FirmwareProgrammingReport::Bytes report = FirmwareProgrammingReport::ForRecord(record, m_bootOffset);
        // A missing answer stops the run at once without using an attempt.
        if (m_link.SendReceive(report, answer) == -1) {
            Warn("Programming stopped due to the device not responding.   ");
            m_link.SendCommand(CMD_RESET_DEVICE);
            return PassResult::Stopped;
        }
        if (FirmwareProgrammingReport::EchoMatches(report, answer)) continue;
        // A mismatch uses one of the run's attempts, and the third mismatch anywhere in the run
        // stops it with that record's address.
        if (--attemptsLeft == 0) {
            Warn(Formatted("Programming stopped after 3 attempts to program address 0x%X  ",
                           static_cast<unsigned>(record.address)),
                 kAttemptsTitle);
            m_link.SendCommand(CMD_RESET_DEVICE);
            return PassResult::Stopped;
        }
        // The whole image again, from a fresh erase.
        return PassResult::Again;
    }
    return PassResult::Done;
}

void FirmwareProgrammingRun::WaitForRestart() {
    // The unit has its whole image and the word to start it: it comes back on its own, and a
    // program on its way out need not wait for that.
    for (int poll = 0; poll < kLeavePolls; ++poll) {
        Wait(milliseconds(100));
        Pump();
        if (ProgramEnding()) return;
        if (!m_link.IsDevicePresent(kFamilyKV210)) break;
    }
    for (int poll = 1; poll <= kReturnPolls; ++poll) {
        Wait(milliseconds(500));
        Pump();
        if (ProgramEnding()) return;
        if (m_link.IsDevicePresent(kFamilyKV210)) return;
        if (poll == kReturnPollsBeforeNotice) {
            SetStatus("Windows might be installing the new device. Please wait until installation is completed.");
        }
    }
    // Not back after 50 seconds: the unit needs the user's hand.
    SetStatus("Disconnect the USB connection and reconnect.");
}

void FirmwareProgrammingRun::EndRun() {
    ShowProgress(false);
    BroadcastDeviceEvent(kProgrammingEnded);
}

// Each progress and status helper does nothing when the setup lacks that control.
void FirmwareProgrammingRun::SetRange(int lower, int upper) {
    if (m_setup.m_pProgress) m_setup.m_pProgress->SetRange(lower, upper);
}

void FirmwareProgrammingRun::SetPos(int position) {
    if (m_setup.m_pProgress) m_setup.m_pProgress->SetPos(position);
}

void FirmwareProgrammingRun::ShowProgress(bool visible) {
    if (m_setup.m_pProgress) m_setup.m_pProgress->Show(visible);
}

void FirmwareProgrammingRun::SetStatus(const std::string& text) {
    if (m_setup.m_pStatusText) m_setup.m_pStatusText->SetText(text);
}

}  // namespace kv
