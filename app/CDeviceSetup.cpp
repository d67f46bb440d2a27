/*
 * Moves the program-wide setup record between setup files, firmware data files and the attached
 * device, all over the program-wide link. SetAlgorithm derives channel count, sample rate,
 * echo-canceller memory and the data-file version from the algorithm table, and loading a file or
 * a device calls it so those fields follow the loaded id. LoadSetupFromDevice reads switches,
 * noise-reduction levels, colour filters, echo-canceller tables, volumes and amplifier bits into
 * the record, and a failed read leaves the record's value as it was. UpdateDevice first makes the
 * device run the record's algorithm with current firmware, programming it when needed. It then
 * writes the record back, restarting the DSP around the echo-canceller tables, and
 * StoreSetupInDevice makes the result permanent.
 */
#include "app/CDeviceSetup.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "app/AlgorithmTable.h"
#include "app/CRegHelper.h"
#include "app/DspHotRestart.h"
#include "app/ParameterWrites.h"
#include "app/FirmwareDataFile.h"
#include "app/FirmwareProgrammingRun.h"
#include "app/PathSettings.h"
#include "app/SetupDeviceMapping.h"
#include "app/SetupFileFormat.h"
#include "app/ProgramLink.h"
#include "app/SetupRecord.h"
#include "link/WireFormat.h"
#include "platform/system/FileStore.h"
#include "platform/system/PathJoin.h"
#include "platform/system/PromptService.h"

namespace kv {

namespace {

// SendCommand's failure value; every use of a command answer checks against it before looking at
// its bits.
constexpr std::uint32_t kNoAnswer = CHIDProtocol::kFailed;

// "Connected" is a device selected and open: one listed but not readable by the user is not.
bool ConnectFamily(CHIDProtocol& link, std::int32_t family) {
    return link.Connect(family, false, true) && link.IsConnected();
}

// Valid ids are 512-531 and 540: 535 passes the range test but fails the gap test, and 541 fails
// the range test.
bool ValidAlgorithmId(int id) { return id >= 512 && id <= 540 && !(id >= 532 && id <= 539); }

// Ids whose DSP program does not fit a board running at the slow clock.
bool NeedsFastClock(int id) {
    // Checked only when UpdateDevice must program the unit, and only against a board that reports
    // a 108 MHz clock.
    switch (id) {
    case 513: case 515: case 516: case 517: case 518: case 519: case 521: case 523: case 530:
    case 531: case 540:
        return true;
    default:
        return false;
    }
}

void Warn(const char* title, const std::string& text) {
    // Modal exclamation box with no owner window; the caller goes on once the user closes it.
    Prompts().MessageBox(nullptr, text, title, MB_OK | MB_ICONEXCLAMATION);
}

std::string Formatted(const char* format, int value) {
    // snprintf cuts text longer than 159 characters instead of writing past the buffer.
    char text[160];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

constexpr const char* kLoadTitle = "Load setup from device";
constexpr const char* kUpdateTitle = "Update Device";

// One 16-bit parameter value; the record keeps its value when the read fails.
template <typename T>
void ReadValue(CHIDProtocol& p, std::uint8_t page, std::uint8_t param, T& into) {
    // A negative result leaves `into` alone. The 16-bit word is cast to T, so for a signed 16-bit
    // field 0xFFFF becomes -1.
    std::uint16_t v = 0;
    if (p.GetParameter(page, param, &v, 1) >= 0) into = static_cast<T>(v);
}

// A colour filter: its coefficients and length, or the two boxes when the device's block is
// unreadable or longer than the record can hold. A failed read keeps the record's filter.
void ReadColorFilter(CHIDProtocol& p, std::uint8_t param, std::array<std::int16_t, 65>& filter,
                     std::int16_t& length, const char* errorText, const char* lengthText) {
    std::array<std::uint16_t, 65> values{};
    std::uint16_t count = 0;
    const std::int32_t result = p.GetParameterBlock(1, param, values.data(), &count, 65);
    // Both warnings come before the failure return, so a failed read that also reports a count
    // above 65 shows two boxes.
    if (result < 0) Warn(kLoadTitle, Formatted(errorText, result));
    if (static_cast<std::int16_t>(count) > 65) Warn(kLoadTitle, Formatted(lengthText, static_cast<std::int16_t>(count)));
    if (result < 0) return;
    // Only entries up to the length ClampColorFilterLength returns are copied; the record's
    // coefficients beyond it keep their old values.
    length = ClampColorFilterLength(count);
    for (int i = 0; i < length; ++i) filter[i] = static_cast<std::int16_t>(values[i]);
}

// A command word's low byte; the record keeps its value when the word is not answered.
void ReadLowByte(CHIDProtocol& p, std::uint16_t word, std::uint8_t& into) {
    // Only the low byte of the answer is kept: an answer of 0x1234 stores 0x34.
    const std::uint32_t answer = p.SendCommand(word);
    if (answer != kNoAnswer) into = static_cast<std::uint8_t>(answer);
}

}  // namespace

CDeviceSetup::CDeviceSetup() {
    PathSettings& paths = ThePathSettings();
    const CRegHelper key(kSettingsKey, HKEY_CURRENT_USER);
    key.QueryStringValue(kInstallDirectoryValue, paths.InstallDirectory);
    // Until the user saves or loads a file of their own, the dialogs offer the last-setup file
    // of the data folder the settings name.
    const std::string defaultLast = JoinPath(paths.DataDirectory, kLastSetupFile);
    // The order matters: defaultLast was built from the old data folder, so a remembered file is
    // moved to the new folder only while it still names the old default.
    key.QueryStringValue(kDataDirectoryValue, paths.DataDirectory);
    if (paths.LastSaveFile == defaultLast) paths.LastSaveFile = JoinPath(paths.DataDirectory, kLastSetupFile);
    if (paths.LastLoadFile == defaultLast) paths.LastLoadFile = JoinPath(paths.DataDirectory, kLastSetupFile);
    // Remembered files found in the settings key override those defaults; a missing value keeps
    // them.
    key.QueryStringValue(kSaveFileValue, paths.LastSaveFile);
    key.QueryStringValue(kLoadFileValue, paths.LastLoadFile);
    // A non-empty RunInstallDirectory wins over the install folder read from the settings key.
    if (!paths.RunInstallDirectory.empty()) paths.InstallDirectory = paths.RunInstallDirectory;
}

bool CDeviceSetup::SetAlgorithm(std::int16_t id) {
    SetupRecord& setup = TheSetup();
    CHIDProtocol& link = TheProgramLink();
    // A non-zero id is stored even when it turns out to be unknown below; the record then keeps
    // that id while the fields derived from it stay unchanged.
    if (id != 0) {
        setup.AlgorithmID = id;
    } else if (link.IsConnected()) {
        return false;
    }
    const AlgorithmInfo* info = FindAlgorithm(setup.AlgorithmID);
    if (info == nullptr) return false;

    setup.NumChannels = info->numChannels;
    setup.SampleRate = info->sampleRate;
    // For id 515 the memory depends on FarEndDelay: a delay of 10 gives 7264 and a delay of 0
    // gives 9792. Rows marked kKeepMemory leave AECMemory untouched.
    const std::int32_t memory = AlgorithmMemory(*info, setup.FarEndDelay);
    if (memory != kKeepMemory) setup.AECMemory = static_cast<std::int16_t>(memory);

    // Called for its effect on DataFileVersion only; the returned path is dropped.
    GetFirmwareDataFile();
    // The result depends only on the link, so with no device attached it is false even though the
    // record was fully updated.
    return link.IsConnected();
}

std::string CDeviceSetup::GetFirmwareDataFile() {
    SetupRecord& setup = TheSetup();
    CHIDProtocol& link = TheProgramLink();
    // Reset first, so every early return below leaves version 0.
    setup.DataFileVersion = 0;

    // Variant 1 is used when the hardware configuration cannot be read and the configuration is
    // not locked.
    int variant = 1;
    HardwareConfiguration config;
    if (link.ReadHardwareConfiguration(config)) {
        variant = FirmwareDataFile::VariantFor(static_cast<int>(config.memoryType));
    } else if (link.IsConfigurationLocked()) {
        return {};
    }

    const std::string path = FirmwareDataFile::PathFor(ThePathSettings().InstallDirectory, variant, setup.AlgorithmID);
    // A file without its whole header is no data file.
    const std::optional<std::uint32_t> version = FirmwareDataFile::ReadVersion(path);
    if (!version) return {};
    setup.DataFileVersion = *version;
    return path;
}

bool CDeviceSetup::SaveSetupFile(const std::string& path) {
    PathSettings& paths = ThePathSettings();
    if (path.empty()) {
        // On a fresh machine nothing below the data folder exists yet.
        PrepareSetupsFolder();
        // The automatic file changes neither LastSaveFile nor the settings key.
        return WriteFileAtomically(JoinPath(paths.DataDirectory, kLastSetupFile), EncodeSetupFile(TheSetup()));
    }
    // Only a file that was written becomes the remembered one.
    if (!WriteFileAtomically(path, EncodeSetupFile(TheSetup()))) return false;
    paths.LastSaveFile = path;
    // The settings key gets the same path, so the constructor offers it again on the next start.
    CRegHelper(kSettingsKey, HKEY_CURRENT_USER).SetStringValue(kSaveFileValue, path, false);
    return true;
}

void CDeviceSetup::PrepareSetupsFolder() {
    // The folder is taken from the automatic file's path, so saving to the automatic file and the
    // file dialogs use the same place.
    CreateFolders(ParentFolder(JoinPath(ThePathSettings().DataDirectory, kLastSetupFile)));
}

int CDeviceSetup::LoadSetupFile(const std::string& path, bool sameAlgorithmOnly) {
    PathSettings& paths = ThePathSettings();
    std::string source = path;
    // An empty path reads the automatic file, and unlike a chosen path it is not remembered.
    if (source.empty()) {
        source = JoinPath(paths.DataDirectory, kLastSetupFile);
    } else {
        // The chosen path is remembered before the read, so even a file that cannot be read
        // becomes the next suggestion.
        paths.LastLoadFile = path;
        CRegHelper(kSettingsKey, HKEY_CURRENT_USER).SetStringValue(kLoadFileValue, path, false);
    }

    std::string bytes;
    // Only the first kSetupFileSize bytes are read. A file that cannot be read at all returns
    // kSetupNotASetupFile without the box below.
    if (!ReadFilePrefix(source, kSetupFileSize, bytes)) return kSetupNotASetupFile;

    const int result = ParseSetupFile(bytes, sameAlgorithmOnly, TheSetup());
    if (result == kSetupNotASetupFile) {
        Prompts().MessageBox(nullptr, "This file is not an Orvanel SDK configuration file!   ",
                             "OrvanelSDK Load Configuration", MB_OK | MB_ICONEXCLAMATION);
        return result;
    }
    // Other results, such as another algorithm while sameAlgorithmOnly is set, are returned
    // without a box and without SetAlgorithm.
    if (result != kSetupLoaded) return result;

    // Channel count, sample rate and memory follow the loaded algorithm; with no device
    // attached the result is false, which does not matter here.
    SetAlgorithm(TheSetup().AlgorithmID);
    return kSetupLoaded;
}

bool CDeviceSetup::ProgramFirmware(const std::string& path) { return FirmwareProgrammingRun(*this).Run(path); }

std::int32_t CDeviceSetup::SetMixerInputVolume(int input, bool muted, int weight) {
    const Request8 request = MixerWeightRequest(input, muted, weight);
    std::array<std::uint8_t, 8> answer{};
    return TheProgramLink().SendReceive(request, answer);
}

bool CDeviceSetup::LoadSetupFromDevice() {
    CHIDProtocol& p = TheProgramLink();
    SetupRecord& r = TheSetup();
    // Only the main family is read from; a unit of the other family makes the load return false
    // here.
    if (!ConnectFamily(p, kFamilyKV210)) return false;

    // The id goes into the record before it is checked, so an unknown program shows as such.
    r.AlgorithmID = static_cast<std::int16_t>(p.m_algorithmId);
    const int id = r.AlgorithmID;
    if (!ValidAlgorithmId(id)) return false;
    // Derives channels, rate and memory from the id first; the device's own AECMemory read further
    // down then overrides the derived memory.
    SetAlgorithm(r.AlgorithmID);
    // Bandwidth is never read from the device; every load from a device sets it to 1.
    r.Bandwidth = 1;

    // Below protocol level 13 the switches are read one command at a time, and apart from them
    // only volumes and amplifier bits are read.
    if (p.m_protocolLevel < 13) {
        for (int n = 0; n < 32; ++n) {
            const std::uint32_t answer = p.SendCommand(static_cast<std::uint16_t>(0x8000 + n));
            // A clear bit 0x200 means the switch is on: an answer of 0x0000 stores 1 and 0x0200
            // stores 0. An unanswered command keeps the record's value.
            if (answer != kNoAnswer) r.Switches[n] = (answer & 0x200) == 0 ? 1 : 0;
        }
    } else {
        Request8 answer{};
        // -1 is SendReceive's failure result; the switches are replaced as a whole, and only when
        // the read succeeds.
        const bool switchesRead = p.SendReceive(SwitchReadRequest(), answer) != -1;
        if (switchesRead) r.Switches = SwitchesFromAnswer(answer);
        // Sound-card ids (526-529) read only switches, volumes and amplifier bits.
        if (!IsSoundCardAlgorithm(id)) {
            // Switches that were not read are still in the record's form already.
            if (switchesRead) GainControlFromDevice(r.Switches);

            ReadValue(p, 2, 6, r.MicNRLevel);
            if (IsNoiseReductionAlgorithm(id)) {
                // Channel 0's level is the microphone level that was just read, parameter 6 of
                // page 2.
                r.ChannelNRLevel[0] = r.MicNRLevel;
                ReadValue(p, 2, 11, r.ChannelNRLevel[1]);
                // The four-channel noise-reduction ids, 513 and 521, have two more channel levels.
                if (id == 513 || id == 521) {
                    ReadValue(p, 2, 16, r.ChannelNRLevel[2]);
                    ReadValue(p, 2, 21, r.ChannelNRLevel[3]);
                }
            }
            ReadColorFilter(p, 3, r.MicColorFilter, r.MicColorFilterLen,
                            "Loading Microphone color filter from device failed, Error Code - %d",
                            "Loading MicColorFilterLen from device failed, value - %d");

            if (IsEchoCancellerAlgorithm(id)) {
                if (r.Switches[3] == 0) {
                    // The echo canceller must run for its tables to be readable: switch it on,
                    // keep that, and restart the device.
                    p.SendCommand(0x8403);
                    p.SendCommand(0x8404);
                    p.SendCommand(0x8405);
                    // The record is set to match the three switch-on commands, so a later
                    // UpdateDevice writes those switches back on.
                    r.Switches[3] = r.Switches[4] = r.Switches[5] = 1;
                    p.SendCommand(0xB101);
                    p.ResetDevice(static_cast<std::int32_t>(p.m_productId));
                    // The reset drops the connection. If the unit does not come back, the load
                    // ends with false and the record keeps what was read up to here.
                    if (!ConnectFamily(p, kFamilyKV210)) return false;
                }
                // Id 531 is not asked for a speaker noise-reduction level.
                if (id != 531) ReadValue(p, 2, 1, r.SpkNRLevel);
                ReadValue(p, 3, 1, r.AECMemory);
                ReadValue(p, 3, 0, r.NumAECBands);
                // Above 64 the count is cut to 64, and the band loop below stops at 64 as well.
                if (r.NumAECBands > 64) {
                    Warn(kLoadTitle, Formatted("Loading NumAECBands from device failed, value - %d", r.NumAECBands));
                    r.NumAECBands = 64;
                }
                ReadColorFilter(p, 0, r.SpkColorFilter, r.SpkColorFilterLen,
                                "Loading Speaker color filter from device failed, Error Code - %d",
                                "Loading SpkColorFilterLen from device failed, value - %d");

                std::uint16_t w = 0;
                // Only band 0 of each weight is read; the loop below copies it to bands 1 up to
                // NumAECBands-1.
                if (p.GetParameterWord(3, 2, 1, &w) >= 0) r.AECW1[0] = static_cast<std::int16_t>(w);
                if (p.GetParameterWord(3, 4, 1, &w) >= 0) r.AECW2[0] = static_cast<std::int16_t>(w);
                // Ids 517 and 530 have no third weight; the record keeps its old AECW3[0], which
                // the loop still copies to the other bands.
                if (id != 517 && id != 530 && p.GetParameterWord(3, 6, 1, &w) >= 0) {
                    r.AECW3[0] = static_cast<std::int16_t>(w);
                }
                float step = 0;
                // A step size that is not finite is ignored and the record's value stays.
                if (p.GetFloatParameter(3, 8, 1, &step) >= 0 && std::isfinite(step)) r.AECStepSize[0] = step;
                // With NumAECBands at 8, bands 1-7 are filled from band 0; a count of 0 or 1
                // copies nothing.
                for (int b = 1; b < r.NumAECBands && b < 64; ++b) {
                    r.AECW1[b] = r.AECW1[0];
                    r.AECW2[b] = r.AECW2[0];
                    r.AECW3[b] = r.AECW3[0];
                    r.AECStepSize[b] = r.AECStepSize[0];
                }
                // Only 515 has a far-end delay, and only 518 has a line-echo tail length.
                if (id == 515) ReadValue(p, 0, 13, r.FarEndDelay);
                if (id == 518) ReadValue(p, 4, 0, r.LECTailLength);
            }
        }
    }

    // The volume read words for channels 0-7 are 0x6000, 0x6100 up to 0x6700; channel 2 uses
    // 0x6200.
    for (int i = 0; i < 8; ++i) ReadLowByte(p, static_cast<std::uint16_t>(0x6000 + 0x100 * i), r.Volumes[i]);
    // The mixer ids 518 and 540 also have four input weights, read as inputs 1-4; a failed read
    // keeps that weight.
    if (id == 518 || id == 540) {
        for (int i = 0; i < 4; ++i) {
            Request8 answer{};
            if (p.SendReceive(MixerWeightReadRequest(i + 1), answer) != -1) {
                r.MixWeights[i] = MixerWeightFromAnswer(answer);
            }
        }
    }
    ReadLowByte(p, 0x34FF, r.MicAmpBits);
    ReadLowByte(p, 0x36FF, r.OutAmpBits);
    return true;
}

bool CDeviceSetup::UpdateDevice() {
    CHIDProtocol& p = TheProgramLink();
    SetupRecord& r = TheSetup();
    // Either family may be updated, but only the main family gets the record after programming
    // (see the connect further down).
    if (!ConnectFamily(p, kFamilyKV210) && !ConnectFamily(p, kFamilyKV520)) return false;

    const int id = r.AlgorithmID;
    // When the algorithm matches and the firmware is at least the data file's version, nothing is
    // programmed and only the restart words go out. Firmware 7 against data version 7 takes this
    // branch; 6 against 7 programs the unit.
    if (static_cast<std::int64_t>(p.m_algorithmId) == id &&
        static_cast<std::int64_t>(p.m_firmwareNumber) >= static_cast<std::int64_t>(r.DataFileVersion)) {
        if (p.HasMinimumFirmware()) {
            p.SendCommand(0xB140);
            p.SendCommand(0xB141);
            // The third word is sent only from protocol level 13.
            if (p.m_protocolLevel >= 13) p.SendCommand(0xB142);
            if (IsEchoCancellerAlgorithm(id)) {
                // Echo canceller off in the device: restart it so the block comes up. Only an
                // answer that says so counts; a failed read is no reason for a long reset.
                const std::uint32_t answer = p.SendCommand(0x8003);
                if (answer != kNoAnswer && (answer & 0x200) != 0) p.ResetDevice(static_cast<std::int32_t>(p.m_productId));
            }
        }
    } else {
        HardwareConfiguration config;  // 108 MHz unless the board says otherwise
        p.ReadHardwareConfiguration(config);
        // A board at 108 MHz cannot take the ids NeedsFastClock lists, so nothing is programmed
        // and the update fails.
        if (config.clockMHz == 108 && NeedsFastClock(id)) return false;
        // The empty path selects the data file of the record's algorithm.
        if (!ProgramFirmware("")) return false;
    }

    // Programming or a reset may drop the link; the record is written only to a unit that now
    // connects as the main family.
    if (!ConnectFamily(p, kFamilyKV210)) return false;

    if (p.m_protocolLevel < 13) {
        for (int n = 0; n < 32; ++n) {
            // Each switch n gets 0x8400+n when set and 0x8600+n when clear. Switch 3 set sends
            // 0x8403, the same word LoadSetupFromDevice uses to switch it on.
            p.SendCommand(static_cast<std::uint16_t>((r.Switches[n] != 0 ? 0x8400 : 0x8600) + n));
        }
    } else {
        GainControlToDevice(r.Switches);
        std::array<std::uint8_t, 8> answer{};
        // The off mask goes out before the on mask; neither answer is checked.
        p.SendReceive(SwitchWriteRequest(false, SwitchesOffMask(r.Switches)), answer);
        p.SendReceive(SwitchWriteRequest(true, SwitchesOnMask(r.Switches)), answer);

        // Noise-reduction ids write their channel levels to the parameters LoadSetupFromDevice
        // reads them from; for other ids parameter 6 carries the microphone level.
        if (IsNoiseReductionAlgorithm(id)) {
            WriteParameterValue(p, 2, 6, r.ChannelNRLevel[0]);
            WriteParameterValue(p, 2, 11, r.ChannelNRLevel[1]);
            if (id == 513 || id == 521) {
                WriteParameterValue(p, 2, 16, r.ChannelNRLevel[2]);
                WriteParameterValue(p, 2, 21, r.ChannelNRLevel[3]);
            }
        } else {
            WriteParameterValue(p, 2, 6, r.MicNRLevel);
        }
        // The speaker level and both colour filters go out for every id at protocol level 13 or
        // above, sound-card ids included.
        WriteParameterValue(p, 2, 1, r.SpkNRLevel);
        WriteParameterValues(p, 1, 0, r.SpkColorFilter, ClampColorFilterLength(r.SpkColorFilterLen));
        WriteParameterValues(p, 1, 3, r.MicColorFilter, ClampColorFilterLength(r.MicColorFilterLen));

        if (IsEchoCancellerAlgorithm(id)) {
            // AECMemory and NumAECBands are read back from the device, replacing the record's
            // values, because the tables below are sized by them.
            ReadValue(p, 3, 1, r.AECMemory);
            ReadValue(p, 3, 0, r.NumAECBands);
            // A count below 1 ends the update before Prepare, so the DSP is never halted by this
            // path.
            if (r.NumAECBands < 1) {
                Warn(kUpdateTitle, "Failed to read the number of AEC bands.");
                return false;
            }
            if (r.NumAECBands > 64) r.NumAECBands = 64;
            const int bands = r.NumAECBands;

            // Runs before the inverses are taken, so the inverses match the lengths that are
            // written.
            CapSectionLengths(r, r.AECMemory, r.NumAECBands);
            DspHotRestart restart(p);
            // No return lies between Prepare and Restart, so every table write below is followed
            // by a Restart.
            restart.Prepare();
            std::array<std::int16_t, 64> inverse1{};
            std::array<std::int16_t, 64> inverse2{};
            std::array<std::int16_t, 64> inverse3{};
            // Only the first `bands` entries are derived; the rest stay 0 and are never written.
            for (int b = 0; b < bands; ++b) {
                inverse1[b] = InverseLength(r.AECW1[b]);
                inverse2[b] = InverseLength(r.AECW2[b]);
                inverse3[b] = InverseLength(r.AECW3[b]);
            }
            // Answers to requests before the restart word may still be queued.
            p.ReopenReadHandle();
            // Each inverse table goes out before its weight table, and every table write sends
            // exactly `bands` values.
            WriteParameterValues(p, 3, 3, inverse1, bands);
            WriteParameterValues(p, 3, 5, inverse2, bands);
            WriteParameterValues(p, 3, 2, r.AECW1, bands);
            WriteParameterValues(p, 3, 4, r.AECW2, bands);
            p.SetFloatParameter(3, 8, r.AECStepSize.data(), bands);
            if (id == 515) {
                WriteParameterValue(p, 0, 13, r.FarEndDelay);
                // 515's second value that depends on the delay: 32735 with a delay, 31785 without.
                WriteParameterValue(p, 3, 14, r.FarEndDelay > 0 ? 32735 : 31785);
            }
            // Third weights only for ids other than 517 and 530, matching the read side.
            if (id != 517 && id != 530) {
                WriteParameterValues(p, 3, 7, inverse3, bands);
                WriteParameterValues(p, 3, 6, r.AECW3, bands);
            }
            if (id == 518) {
                WriteParameterValue(p, 4, 1, InverseLength(r.LECTailLength));
                WriteParameterValue(p, 4, 0, r.LECTailLength);
            }
            // Without its filters the DSP stays halted, but the rest of the setup still goes out.
            const DspRestartOutcome outcome = restart.Restart();
            if (outcome != DspRestartOutcome::Resumed) {
                Warn(kUpdateTitle, DspHotRestart::FailureText(outcome, kAecAllocationFailedText));
                // AllocationFailed warns but still lets the volumes and amplifier bits go out; any
                // other failure ends the update with false.
                if (outcome != DspRestartOutcome::AllocationFailed) return false;
            }
        }
    }

    // Each channel's volume word is 0x5000 + 0x100*i + level, so channel 1 at level 0x20 sends
    // 0x5120.
    for (int i = 0; i < 8; ++i) p.SendCommand(static_cast<std::uint16_t>(0x5000 + 0x100 * i + r.Volumes[i]));
    if (id == 518 || id == 540) {
        for (int i = 0; i < 4; ++i) {
            // Bit 7 of a weight is the mute flag and bits 0-6 are the weight: 0x85 is muted at
            // weight 5.
            SetMixerInputVolume(i + 1, (r.MixWeights[i] & 0x80) != 0, r.MixWeights[i] & 0x7F);
        }
    }
    // Each amplifier value goes out as a pair, 0x2500+bits and then 0x24FF-bits: bits of 0x03 send
    // 0x2503 and 0x24FC.
    p.SendCommand(static_cast<std::uint16_t>(0x2500 + r.MicAmpBits));
    p.SendCommand(static_cast<std::uint16_t>(0x24FF - r.MicAmpBits));
    p.SendCommand(static_cast<std::uint16_t>(0x2700 + r.OutAmpBits));
    p.SendCommand(static_cast<std::uint16_t>(0x26FF - r.OutAmpBits));
    // The writes' answers are not looked at, but a unit that stopped answering part-way (it left,
    // or hangs) did not get the record.
    return p.IsConnected();
}

bool CDeviceSetup::StoreSetupInDevice() {
    CHIDProtocol& p = TheProgramLink();
    if (!ConnectFamily(p, kFamilyKV210)) return false;
    // Reopened first, so answers still queued from earlier requests are not taken for these.
    p.ReopenReadHandle();
    // Both words are always sent, and a braced list evaluates left to right, so 0xB101 goes before
    // 0xB100.
    std::vector<std::uint32_t> answers{p.SendCommand(0xB101), p.SendCommand(0xB100)};
    if (p.m_protocolLevel >= 13) answers.push_back(p.SendCommand(0xB102));
    for (std::uint32_t a : answers) {
        // A missing answer or a low byte of 0xFF counts as failure: 0x01FF fails and 0x0100
        // passes.
        if (a == kNoAnswer || (a & 0xFF) == 0xFF) return false;
    }
    return true;
}

}  // namespace kv
