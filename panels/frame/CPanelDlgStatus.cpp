// The panel's on-line refresh: connection, algorithm check, the device's setup and hardware.
#include <optional>

#include "app/ProgramLink.h"
#include "app/SetupRecord.h"
#include "link/WireFormat.h"
#include "panels/frame/CPanelDlg.h"

namespace kv {

void CPanelDlg::UpdateDeviceStatus() {
    // The refresh pumps messages during its long reads; a device change handled then would
    // start a second refresh inside the first. It is run once afterwards instead.
    if (m_bInStatusRefresh) {
        m_bStatusRefreshAgain = true;
        return;
    }
    m_bInStatusRefresh = true;
    do {
        m_bStatusRefreshAgain = false;
        RefreshDeviceStatus();
    } while (m_bStatusRefreshAgain && !IsEnded());
    m_bInStatusRefresh = false;
}

void CPanelDlg::RefreshDeviceStatus() {
    m_bOutputAmplifiers = true;
    m_bNoConnectorInfo = false;
    OnStatusRefreshStart();
    const bool wasConnected = m_Protocol.IsConnected();
    // A device that is listed but cannot be opened (no access to its node) is off line too:
    // it reads as algorithm 0 and would end the panel at every opening.
    const bool connected = m_Protocol.Connect(kFamilyKV210, false, true) && m_Protocol.IsConnected();
    if (!connected) {
        TheProgramLink().CloseDevice();
        ShowOnLineState(false);
        OnStatusOffLine();
        MeasureDspLoad();
    } else {
        OnStatusConnecting();
        if (m_Profile.hasSoundCardMixer) m_SoundCard.RefreshDeviceNames();
        const auto deviceAlgorithm = static_cast<std::int16_t>(m_Protocol.m_algorithmId);
        if (deviceAlgorithm != TheSetup().AlgorithmID) {
            m_DeviceSetup.SetAlgorithm(deviceAlgorithm);
            EndForAnotherAlgorithm();
            return;
        }
        for (RefreshStep step : m_Profile.refreshSteps) RunRefreshStep(step);
        ShowOnLineState(true);
        // A unit that was away may have restarted and lost the routes of a run or a choice, or
        // kept those of one that ended meanwhile: in every state it gets what it is owed.
        if (!wasConnected) RouteRunAgain();
        MeasureDspLoad();
    }
    const bool nowConnected = m_Protocol.IsConnected();
    m_bOnLine = nowConnected;
    // The picture tells what the refresh found at its end: a unit that left during it is gone.
    if (nowConnected != connected) ShowOnLineState(nowConnected);
    if (nowConnected != wasConnected) SetBlockToolTips();
    OnStatusRefreshEnd(nowConnected);
}

void CPanelDlg::RunRefreshStep(RefreshStep step) {
    switch (step) {
    case RefreshStep::ConnectProgramLink:
        TheProgramLink().Connect(kFamilyKV210, false, true);
        break;
    case RefreshStep::WaitForPlaybackDevice:
        m_AudioWizard.WaitForPlaybackDevice();
        break;
    case RefreshStep::ReadSetup:
        ReadSetupFromDevice();
        // Reading the setup may have reset the device; the panel's own handles are then stale.
        if (!m_Protocol.IsConnected()) m_Protocol.Connect(kFamilyKV210, false, true);
        break;
    case RefreshStep::Resume:
        m_Protocol.SendCommand(CMD_RESUME, CHIDProtocol::kDefaultTimeoutMs);
        break;
    case RefreshStep::DspLoadScale: {
        std::uint16_t scale = 0;
        const bool read = m_Protocol.GetParameterWord(0, 6, 0, &scale) >= 0;
        m_DspLoad.SetScale(read ? std::optional<int>(static_cast<std::int16_t>(scale)) : std::nullopt);
        break;
    }
    case RefreshStep::ConnectorInfo: {
        const std::uint32_t answer = m_Protocol.SendCommand(CMD_READ_STATUS_41, CHIDProtocol::kDefaultTimeoutMs);
        const bool answered = answer != CHIDProtocol::kFailed && static_cast<std::int32_t>(answer) > 0;
        m_bNoConnectorInfo = !(answered && (answer & 0x10) != 0);
        break;
    }
    case RefreshStep::HardwareConfiguration: {
        HardwareConfiguration configuration;
        m_Protocol.ReadHardwareConfiguration(configuration);
        m_bOutputAmplifiers = configuration.memoryType == 1;
        break;
    }
    }
}

void CPanelDlg::ReadSetupFromDevice() {
    m_DeviceSetup.LoadSetupFromDevice();
    ApplySetupToControls();
}

void CPanelDlg::ShowOnLineState(bool onLine) {
    m_OnLine.SetBitmap(onLine ? m_OnLineBitmap.GetSafeHandle() : m_OffLineBitmap.GetSafeHandle());
    AddControlToolTip(kOnLinePicture, onLine ? "On Line" : "Off Line",
                      onLine ? m_Profile.onLineTip : m_Profile.offLineTip, "");
}

}  // namespace kv
