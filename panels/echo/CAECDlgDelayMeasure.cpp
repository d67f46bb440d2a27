// The echo-canceller panel's far-end delay measurement: a run that plays the test signal to the
// speaker and records it beside what the microphone hears, then the recording's evaluation and
// the offer to set the delay found in the unit.
#include <cstdio>
#include <string>

#include "app/ParameterWrites.h"
#include "app/PathSettings.h"
#include "app/SetupRecord.h"
#include "audio/DelayAnalysis.h"
#include "panels/dialogs/DialogControls.h"
#include "panels/echo/AecControls.h"
#include "panels/echo/CAECDlg.h"
#include "platform/system/FileStore.h"
#include "platform/system/PathJoin.h"
#include "platform/ui/InputHold.h"

namespace kv {

namespace {

constexpr int kDelayRunState = 82;
constexpr const char* kStartTitle = "AEC Delay Measurment";
constexpr const char* kResultTitle = "Measure Delay";
constexpr int kDelayScopeSamples = 35200;
constexpr std::uint16_t kStoreWord = 0xB102;

// Controls the run keeps out of the user's way: Back, Save, the layout switches, the channel.
constexpr int kHiddenDuringRun[] = {kBackButton,       kSaveButton,            aec::kUseUsbAudio, aec::kConnectionGroup,
                                    aec::kThroughUnit, aec::kDirectlyToFarEnd, aec::kChannelCombo};

std::string Printed(const char* format, int delay, double peak, double coherence) {
    char text[512];
    std::snprintf(text, sizeof text, format, delay, peak, coherence);
    return text;
}

}  // namespace

void CAECDlg::OnMeasureFarEndDelay() {
    // Without the unit there is nothing to play through nor a delay to set.
    if (!m_Protocol.IsConnected()) {
        MessageBox("The delay can be measured only while a KV210 device is connected.", kStartTitle,
                   MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (MessageBox("Locate the microphone close to the speaker and click OK to start the delay measurment    ",
                   kStartTitle, MB_OKCANCEL | MB_ICONINFORMATION) != IDOK) {
        return;
    }
    // A choice of points going on is dropped.
    if (m_nRunState != 0) ResetRunView();
    StartDelayRun();
}

bool CAECDlg::StartDelayRun() {
    m_Selection = WizardSelection{};
    m_Selection.m_nRecordPoints = 2;
    m_Selection.m_bRecordPoint[static_cast<std::size_t>(AecPoint::Speaker)] = true;
    m_Selection.m_bRecordPoint[static_cast<std::size_t>(AecPoint::Microphone)] = true;
    for (int id : kHiddenDuringRun) ShowControl(*this, id, false);
    m_bDelayRun = true;
    // Switching the delay off now would leave the switch off beside the delay the run sets.
    m_Menu.EnableMenuItem(aec::ID_ENABLE_FE_DELAY, MF_BYCOMMAND | MF_GRAYED);
    // The test signal must reach the speaker: a muted USB path (and PC line) is opened for the
    // run and muted again when it ends, whichever way it ends.
    m_bUnmutedForDelay = m_Diagram.IsMuted(aec::kUsbToSpeakerMute);
    if (m_bUnmutedForDelay) OnMuteUsbToSpeaker();

    // The left USB playback channel to the recording's left channel (the reference) and to the
    // speaker; the microphone to the recording's right channel.
    ConnectPoints(kUsbPlayLeft, kUsbRecordLeft);
    ConnectPoints(kUsbPlayLeft, 11);
    ConnectPoints(4, kUsbRecordRight);

    m_AudioWizard.m_nMode = AUDIO_MODE_PLAY_RECORD;
    m_AudioWizard.m_strPlayFile = JoinPath(ThePathSettings().InstallDirectory, "WaveFiles/DelayMeasure.wav");
    m_AudioWizard.m_strRecordFile = LastRecordingPath();
    CreateFolders(ParentFolder(m_AudioWizard.m_strRecordFile));
    m_AudioWizard.m_strRecordDevice = m_Profile.audioDeviceName;
    m_AudioWizard.m_strPlayDevice = m_Profile.audioDeviceName;
    m_AudioWizard.m_nChannels = 2;
    m_AudioWizard.m_bSplitChannels = false;
    m_AudioWizard.m_nSampleRate = static_cast<int>(TheSetup().SampleRate);
    for (int id : {aec::kSpeakerScope, aec::kMicrophoneScope}) {
        if (COSCView* scope = Scope(id)) {
            scope->Reset(kDelayScopeSamples, 0);
            scope->ShowWindow(SW_SHOW);
        }
    }
    m_nRunState = kDelayRunState;
    if (!StartEngine()) return false;
    SetDlgItemText(kRunButton, "Stop");
    m_DspLoad.ShowText("Measure delay ...");
    return true;
}

void CAECDlg::StopAudioRun() {
    CPanelDlg::StopAudioRun();
    EndDelayRun();
}

void CAECDlg::ResetRunView() {
    EndDelayRun();
    // Back after the delay's result has been offered.
    m_Menu.EnableMenuItem(aec::ID_ENABLE_FE_DELAY, MF_BYCOMMAND | MF_ENABLED);
    CPanelDlg::ResetRunView();
}

void CAECDlg::EndDelayRun() {
    if (!m_bDelayRun) return;
    m_bDelayRun = false;
    m_DspLoad.ShowText("");
    if (m_bUnmutedForDelay) {
        m_bUnmutedForDelay = false;
        // A mute the user gave the path during the run stands.
        if (!m_Diagram.IsMuted(aec::kUsbToSpeakerMute)) OnMuteUsbToSpeaker();
    }
}

void CAECDlg::MeasureDelay() {
    // The run is over and its messages are no longer taken; the button does nothing until the
    // panel is idle again, so the evaluation runs once. The evaluation lets the window repaint
    // while it draws its traces: no command the user picks meanwhile is taken, then or after it
    // (a measurement or a setup started inside it would leave a run nobody owns).
    InputHold hold(*this);
    m_Diagram.Enable(kRunButton, false);
    const DelayAnalysis result = AnalyseDelayRecording(LastRecordingPath());
    if (!result.errorText.empty()) {
        MessageBox(result.errorText, result.errorTitle, MB_OK);
    } else {
        ShowDelayResult(result);
    }
    m_DspLoad.ShowText("");
    m_Diagram.Enable(kRunButton, true);
}

void CAECDlg::ShowDelayResult(const DelayAnalysis& result) {
    std::vector<std::int16_t> correlation = result.correlationTrace;
    std::vector<std::int16_t> coherence = result.coherenceTrace;
    const struct {
        int scope;
        std::vector<std::int16_t>& trace;
        const char* label;
    } traces[] = {{aec::kSpeakerScope, correlation, "Cross Correlation"}, {aec::kMicrophoneScope, coherence, "Coherence"}};
    for (const auto& t : traces) {
        if (COSCView* scope = Scope(t.scope)) {
            scope->ShowWindow(SW_SHOW);
            scope->Reset(static_cast<int>(t.trace.size()), 0);
            scope->Display(t.trace.data(), static_cast<int>(t.trace.size()), t.label);
        }
        CHIDProtocol::PumpMessages();
    }
    const int delay = result.delay;
    m_DspLoad.ShowText("The measured delay is " + std::to_string(delay) + " msec");
    const double peak = result.peak;
    const double c = result.coherence;
    if (!result.Reliable()) {
        MessageBox(Printed("The measured delay is %d msec,\r\nCorrelation coefficient %4.2f\r\nCoherence is %4.2f\r\n\r\n\r\n"
                           "The measurment is not reliable enough.\r\nPlease locate the microphone closer to the speaker "
                           "and repeat the test.",
                           delay, peak, c),
                   kResultTitle, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The unit takes 1 to 300 ms; 0 or less would switch the delay off while it stays in delay
    // mode. The box shows what was measured and, when it differs, what would be set.
    const std::int16_t stored = result.DelayToStore();
    std::string question = Printed("The measured delay is %d msec,\r\n  Correlation coefficient %4.2f\r\n  Coherence is %4.2f"
                                   "\r\n\r\n\r\n",
                                   delay, peak, c);
    if (stored != delay) {
        question += "The device takes delays from 1 to 300 msec only: " + std::to_string(stored) + " msec will be set.\r\n";
    }
    question += "Do you want to set this delay in the device ?";
    if (MessageBox(question, kResultTitle, MB_YESNO | MB_ICONINFORMATION) != IDYES) return;
    WriteParameterValue(m_Protocol, 0, 13, stored);
    m_Protocol.SendCommand(kStoreWord, CHIDProtocol::kDefaultTimeoutMs);
    TheSetup().FarEndDelay = stored;
}

}  // namespace kv
