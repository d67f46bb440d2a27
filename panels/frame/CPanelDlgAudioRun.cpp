// A run of the panel's record and play engine: its start for the points the wizard confirmed,
// the scopes and bars fed from the engine's messages, its end, and the guard that keeps the
// messages of a run that is over from acting on the panel.
#include <algorithm>
#include <cstring>
#include <vector>

#include "app/SetupRecord.h"
#include "audio/AudioMessages.h"
#include "panels/dialogs/DialogControls.h"
#include "panels/frame/CPanelDlg.h"
#include "panels/wizard/RunStartRules.h"
#include "panels/wizard/ScopeFeedRules.h"
#include "panels/wizard/WizardDriver.h"

namespace kv {

void CPanelDlg::StartAudioRun() {
    const RunStart start =
        PlanRunStart(Context(), m_Selection, m_AudioWizard.m_nMode.load(), m_AudioWizard.m_strPlayFile);
    m_strPlayLabel = start.playLabels;
    ApplyEffects(start.looks);
    if (start.showProgress) {
        m_RunProgress.SetRange(0, 100);
        m_RunProgress.SetPos(0);
        m_RunProgress.ShowWindow(SW_SHOW);
    }
    if (start.channels) m_AudioWizard.m_nChannels = *start.channels;
    if (start.unsplit) m_AudioWizard.m_bSplitChannels = false;
    if (start.sampleRateFromSetup) m_AudioWizard.m_nSampleRate = static_cast<int>(TheSetup().SampleRate);
    if (StartEngine() && start.stopButton) SetDlgItemText(kRunButton, "Stop");
}

bool CPanelDlg::StartEngine() {
    ShowControl(*this, m_Profile.cancelRunButton, false);
    // The engine's failure boxes pump messages: nothing that arrives meanwhile belongs to a run.
    m_RunGuard.Starting();
    if (m_AudioWizard.Start(m_hWnd) != 1) {
        ResetRoutes();
        ResetRunView();
        return false;
    }
    m_RunGuard.Started(m_AudioWizard.RunId());
    if (MenuChecked(ID_SHOW_CONNECTOR_PINS)) OnShowConnectorPins();
    m_Menu.EnableMenuItem(0, MF_BYPOSITION | MF_GRAYED);
    m_Menu.EnableMenuItem(2, MF_BYPOSITION | MF_GRAYED);
    SetMenu(&m_Menu);
    return true;
}

void CPanelDlg::StopAudioRun() {
    m_RunGuard.Stopped();
    ResetRoutes();
    m_AudioWizard.Stop();
    m_Menu.EnableMenuItem(0, MF_BYPOSITION | MF_ENABLED);
    m_Menu.EnableMenuItem(2, MF_BYPOSITION | MF_ENABLED);
    SetMenu(&m_Menu);
}

LRESULT CPanelDlg::OnAudioFinished(WPARAM code, LPARAM, std::unique_ptr<MessagePayload> payload) {
    // A run stopped by hand may leave its end message in the queue; the maximum DSP-load
    // measurement's run is never the panel's. Neither may end the program, start a run or open
    // a second copy dialog.
    if (!m_RunGuard.Takes(AudioRunOf(payload.get()))) return 0;
    OnAudioRunEnded(code);
    return 0;
}

void CPanelDlg::OnAudioRunEnded(WPARAM code) {
    if (HasWizard()) RunPlan(PlanAudioFinished(Context(), m_Selection, code));
}

LRESULT CPanelDlg::OnAudioUpdate(WPARAM, LPARAM bytesPerChannel, std::unique_ptr<MessagePayload> payload) {
    FeedScopes(true, bytesPerChannel, payload.get());
    return 0;
}

LRESULT CPanelDlg::OnAudioPlayed(WPARAM, LPARAM bytesPerChannel, std::unique_ptr<MessagePayload> payload) {
    FeedScopes(false, bytesPerChannel, payload.get());
    return 0;
}

void CPanelDlg::FeedScopes(bool recorded, LPARAM bytesPerChannel, const MessagePayload* payload) {
    if (!HasWizard() || !m_RunGuard.Takes(AudioRunOf(payload))) return;
    const int mode = m_AudioWizard.m_nMode.load();
    const FeedKind kind = ClassifyFeed(recorded, bytesPerChannel, m_AudioWizard.m_bMicRunning.load() != 0,
                                       m_AudioWizard.m_bSpeakerRunning.load() != 0, mode);
    if (kind == FeedKind::Ignore) return;
    if (kind == FeedKind::Progress) {
        // The percentage as the 16-bit value the bar takes.
        if (const auto* progress = dynamic_cast<const AudioProgressPayload*>(payload)) {
            m_RunProgress.SetPos(static_cast<std::int16_t>(progress->percent));
        }
        return;
    }
    const auto* channels = dynamic_cast<const AudioChannelsPayload*>(payload);
    if (channels == nullptr) return;
    const auto count = static_cast<std::size_t>(bytesPerChannel) / sizeof(std::int16_t);
    std::vector<std::int16_t> buffers[2] = {ChannelSamples(*channels, 0, count), ChannelSamples(*channels, 1, count)};
    const WizardContext context = Context();
    const ScopeFeed feed = recorded ? RecordedFeed(context, m_Selection, mode, buffers[0].data(), buffers[0].size())
                                    : PlayedFeed(context, m_Selection, mode, m_strPlayLabel);
    for (const ScopeFrame& frame : feed.frames) {
        COSCView* scope = Scope(frame.scope);
        if (scope == nullptr) continue;
        std::vector<std::int16_t>& samples = buffers[frame.buffer == 0 ? 0 : 1];
        scope->Display(samples.data(), static_cast<int>(samples.size()), frame.label);
    }
    if (feed.levelBar != 0) {
        if (auto* bar = dynamic_cast<CProgressCtrl*>(GetDlgItem(feed.levelBar))) bar->SetPos(feed.level);
    }
}

}  // namespace kv
