// The echo-canceller panel's far-end delay (algorithm 515): switching it on and off, and its value.
#include <algorithm>
#include <array>

#include "app/DspHotRestart.h"
#include "app/ParameterWrites.h"
#include "app/SetupDeviceMapping.h"
#include "app/SetupRecord.h"
#include "panels/echo/AecControls.h"
#include "panels/echo/CAECDlg.h"
#include "panels/dialogs/CFEDelay.h"

namespace kv {

namespace {

constexpr std::uint8_t kDelayPage = 0;
constexpr std::uint8_t kDelayParameter = 13;
constexpr std::uint8_t kAecPage = 3;
constexpr std::uint8_t kAecMemoryParameter = 1;
constexpr std::uint8_t kDelayModeParameter = 14;

// What switching the delay on or off writes: the delay, the filter memory and the mode word.
struct DelaySetting {
    std::int16_t delay;
    std::int16_t memory;
    std::uint16_t mode;
};
constexpr DelaySetting kDelayOn = {1, 7264, 32735};
constexpr DelaySetting kDelayOff = {0, 9664, 31785};

// The sections every band gets when the delay takes its memory.
constexpr std::int16_t kDelayW1 = 160;
constexpr std::int16_t kDelayW2 = 48;
constexpr int kMaxBands = 64;

constexpr const char* kSwitchTitle = "Enable FE delay";

}  // namespace

void CAECDlg::ShowFarEndDelayState(bool on) {
    m_Menu.CheckMenuItem(aec::ID_ENABLE_FE_DELAY, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
    m_Menu.EnableMenuItem(aec::ID_FE_DELAY_VALUE, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
    m_Menu.EnableMenuItem(aec::ID_MEASURE_FE_DELAY, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
    m_Diagram.Show(aec::kDelayBlock, on);
}

void CAECDlg::OnEnableFarEndDelay() {
    SetupRecord& r = TheSetup();
    const bool on = !MenuChecked(aec::ID_ENABLE_FE_DELAY);
    // The delay takes filter memory: longer first sections than it leaves are shortened, when
    // the user agrees.
    bool shorten = false;
    if (on && r.AECW1[0] > kDelayW1) {
        if (MessageBox("Implementing farend delay will reduce the tail length of the AEC filter.\r\n\nAre you sure you "
                       "want to use farend delay?",
                       "Farend delay", MB_YESNO | MB_ICONQUESTION) != IDYES) {
            return;
        }
        shorten = true;
    }
    ShowFarEndDelayState(on);
    const DelaySetting& setting = on ? kDelayOn : kDelayOff;
    r.FarEndDelay = setting.delay;
    r.AECMemory = setting.memory;
    const bool connected = m_Protocol.IsConnected();
    if (connected) {
        WriteParameterValue(m_Protocol, kDelayPage, kDelayParameter, setting.delay);
        WriteParameterValue(m_Protocol, kAecPage, kAecMemoryParameter, setting.memory);
        WriteParameterValue(m_Protocol, kAecPage, kDelayModeParameter, setting.mode);
    }
    if (shorten) ShortenSectionsForDelay(connected);
}

void CAECDlg::ShortenSectionsForDelay(bool connected) {
    SetupRecord& r = TheSetup();
    // The tables hold 64 bands; a count beyond them is the device's maximum.
    const int bands = std::clamp<int>(r.NumAECBands, 0, kMaxBands);
    std::array<std::int16_t, 64> inverse1{};
    std::array<std::int16_t, 64> inverse2{};
    for (int b = 0; b < bands; ++b) {
        r.AECW1[static_cast<std::size_t>(b)] = kDelayW1;
        r.AECW2[static_cast<std::size_t>(b)] = kDelayW2;
        inverse1[static_cast<std::size_t>(b)] = InverseLength(kDelayW1);
        inverse2[static_cast<std::size_t>(b)] = InverseLength(kDelayW2);
    }
    if (!connected) return;
    DspHotRestart restart(m_Protocol);
    m_Protocol.ReopenReadHandle();
    restart.Prepare();
    WriteParameterValues(m_Protocol, kAecPage, 3, inverse1, bands);
    WriteParameterValues(m_Protocol, kAecPage, 2, r.AECW1, bands);
    WriteParameterValues(m_Protocol, kAecPage, 5, inverse2, bands);
    WriteParameterValues(m_Protocol, kAecPage, 4, r.AECW2, bands);
    const DspRestartOutcome outcome = restart.Restart();
    if (outcome != DspRestartOutcome::Resumed) {
        MessageBox(DspHotRestart::FailureText(outcome, kAecAllocationFailedText), kSwitchTitle, MB_ICONEXCLAMATION);
    }
}

void CAECDlg::OnFarEndDelayValue() {
    CFEDelay dlg(this);
    dlg.m_pLink = &m_Protocol;
    dlg.DoModal();
}

}  // namespace kv
