// The DSP-load measurement of the echo-canceller, mixer and stereo panels: the maximum load
// while a test signal plays, and the instantaneous load every 200 ms.
#include <chrono>
#include <optional>
#include <vector>

#include "app/PathSettings.h"
#include "panels/frame/CPanelDlg.h"
#include "platform/system/Clock.h"
#include "platform/system/PathJoin.h"
#include "platform/ui/InputHold.h"

namespace kv {

namespace {

constexpr std::uint8_t kLoadPage = 0;
constexpr std::uint8_t kLoadParameter = 6;
constexpr std::uint8_t kPeakLoad = 2;
constexpr UINT kTimerMs = 200;
constexpr auto kTestSignalMs = std::chrono::milliseconds(500);

std::optional<int> ReadPeakLoad(CHIDProtocol& link) {
    std::uint16_t load = 0;
    if (link.GetParameterWord(kLoadPage, kLoadParameter, kPeakLoad, &load) < 0) return std::nullopt;
    return static_cast<std::int16_t>(load);
}

}  // namespace

void CPanelDlg::OnMaxDspLoad() {
    if (!MenuChecked(ID_MAX_DSP_LOAD)) {
        m_DspLoad.m_nDspLoadMode = DspLoadMeter::kMaximum;
        if (MenuChecked(ID_INSTANT_DSP_LOAD)) {
            m_Menu.CheckMenuItem(ID_INSTANT_DSP_LOAD, MF_BYCOMMAND | MF_UNCHECKED);
            KillTimer(kDspLoadTimer);
        }
        m_DspLoad.ShowBar();
        MeasureDspLoad();
    } else {
        m_DspLoad.m_nDspLoadMode = DspLoadMeter::kOff;
        m_DspLoad.Hide();
    }
    const bool checked = m_DspLoad.m_nDspLoadMode == DspLoadMeter::kMaximum;
    m_Menu.CheckMenuItem(ID_MAX_DSP_LOAD, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void CPanelDlg::OnInstantDspLoad() {
    if (!MenuChecked(ID_INSTANT_DSP_LOAD)) {
        m_DspLoad.m_nDspLoadMode = DspLoadMeter::kInstantaneous;
        m_Menu.CheckMenuItem(ID_MAX_DSP_LOAD, MF_BYCOMMAND | MF_UNCHECKED);
        m_DspLoad.ShowBar();
        MeasureDspLoad();
    } else {
        m_DspLoad.m_nDspLoadMode = DspLoadMeter::kOff;
        KillTimer(kDspLoadTimer);
        m_DspLoad.Hide();
    }
    const bool checked = m_DspLoad.m_nDspLoadMode == DspLoadMeter::kInstantaneous;
    m_Menu.CheckMenuItem(ID_INSTANT_DSP_LOAD, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

void CPanelDlg::OnDspLoadDblClk() { MeasureDspLoad(); }

void CPanelDlg::OnTimer(UINT_PTR id) {
    // A block dialog restarting the DSP holds the link, a long operation (a setup going to the
    // unit) holds the panel; the tick is skipped then.
    if (id == kDspLoadTimer && !m_Protocol.m_busy && !InputHold::Active()) MeasureDspLoad();
    CWnd::OnTimer(id);
}

void CPanelDlg::MeasureDspLoad() {
    if (!m_Profile.HasDspLoad() || m_DspLoad.m_nDspLoadMode == DspLoadMeter::kOff) return;
    if (m_Protocol.m_protocolLevel < 13) {
        m_DspLoad.ShowNothing();
        return;
    }
    m_Protocol.ReopenReadHandle();
    if (m_DspLoad.m_nDspLoadMode == DspLoadMeter::kInstantaneous) {
        m_DspLoad.ShowReading(ReadPeakLoad(m_Protocol), false);
        m_Protocol.SetParameterWord(kLoadPage, kLoadParameter, kPeakLoad, 0);
        SetTimer(kDspLoadTimer, kTimerMs);
        return;
    }
    MeasureMaximumDspLoad();
}

void CPanelDlg::MeasureMaximumDspLoad() {
    // Only while idle: a run being stopped (its copy dialog up, its delay being evaluated) is
    // not over yet, and the test signal would start the engine under it.
    if (m_nRunState != 0) {
        m_DspLoad.ShowText("Max load measure not available");
        return;
    }
    // The test signal must reach the DSP: muted USB-to-speaker paths are opened for the time of
    // the measurement, through their own click handlers.
    std::vector<int> unmuted;
    for (int id : m_Profile.usbToSpeakerMutes) {
        if (!IsMuted(id)) continue;
        unmuted.push_back(id);
        ClickItem(id);
    }
    auto muteAgain = [&] {
        for (int id : unmuted) ClickItem(id);
    };
    m_AudioWizard.m_strPlayFile = JoinPath(ThePathSettings().InstallDirectory, "WaveFiles/LoadTest.wav");
    m_AudioWizard.m_strPlayDevice = m_Profile.audioDeviceName;
    m_AudioWizard.m_nMode = AUDIO_MODE_PLAY;
    if (m_Protocol.SetParameterWord(kLoadPage, kLoadParameter, kPeakLoad, 0) < 0) {
        muteAgain();
        return;
    }
    std::optional<int> load;
    if (m_AudioWizard.Start(m_hWnd) == 1) {
        m_DspLoad.ShowText("Measure load ...");
        CurrentClock().SleepFor(kTestSignalMs);
        load = ReadPeakLoad(m_Protocol);
        m_AudioWizard.Stop();
    }
    muteAgain();
    m_DspLoad.ShowReading(load, true);
}

}  // namespace kv
