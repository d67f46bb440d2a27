// The record and play wizard of the routing panels, carried out on the frame: the Tools commands,
// button 1083, Cancel and the point clicks ask the wizard's rules for a plan, and the frame does
// what the plan says on the controls, the engine and the link.
#include <chrono>

#include "app/PathSettings.h"
#include "app/SetupRecord.h"
#include "panels/dialogs/DialogControls.h"
#include "panels/frame/CPanelDlg.h"
#include "panels/diagram/PanelTexts.h"
#include "panels/wizard/PointClickRules.h"
#include "panels/wizard/RecordingCopyName.h"
#include "panels/wizard/ResetRunViewRules.h"
#include "panels/wizard/WizardDriver.h"
#include "panels/wizard/WizardTexts.h"
#include "platform/system/Clock.h"
#include "platform/system/FileCopy.h"
#include "platform/system/FileStore.h"
#include "platform/system/PathJoin.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/DoubleClickTime.h"
#include "platform/ui/ProcessExit.h"

namespace kv {

PanelVariant CPanelDlg::WizardVariant() const {
    const SetupRecord& r = TheSetup();
    PanelVariant v;
    v.kind = m_Profile.wizard.value_or(PanelKind::EchoCanceller);
    v.algorithm = r.AlgorithmID;
    v.channels = r.NumChannels;
    return v;
}

WizardContext CPanelDlg::Context() const {
    return {WizardVariant(), m_nRunState, FileNameOf(m_AudioWizard.m_strPlayFile)};
}

std::string CPanelDlg::LastRecordingPath() {
    return JoinPath(ThePathSettings().DataDirectory, "WaveFiles/LastRecorded.wav");
}

HICON CPanelDlg::PointIcon(int picture) const {
    // m_hPointIcon holds 145, 146, 143, 144.
    switch (picture) {
    case kIconRecord: return m_hPointIcon[0];
    case kIconPlay: return m_hPointIcon[1];
    case kIconRecordSelected: return m_hPointIcon[2];
    case kIconPlaySelected: return m_hPointIcon[3];
    default: return nullptr;
    }
}

void CPanelDlg::ApplyEffects(const WizardEffects& fx) {
    for (const LookChange& c : fx.looks) {
        switch (c.kind) {
        case LookKind::Icon:
            if (CStatic* icon = StaticItem(c.control)) icon->SetIcon(PointIcon(c.icon));
            break;
        case LookKind::Show: ShowControl(*this, c.control, true); break;
        case LookKind::Hide: ShowControl(*this, c.control, false); break;
        case LookKind::ResetScope:
            if (COSCView* scope = Scope(c.control)) {
                scope->Reset(m_nScopeBufferBytes * m_nScopeBuffers / 2, 0);
                scope->ShowWindow(SW_SHOW);
            }
            break;
        case LookKind::Tip: AddControlToolTip(static_cast<UINT>(c.control), c.tip, "", ""); break;
        case LookKind::Repaint:
            if (CWnd* item = GetDlgItem(c.control)) item->Invalidate(TRUE);
            break;
        }
    }
    if (fx.box) MessageBox(fx.box->text, fx.box->caption, MB_ICONINFORMATION | MB_OK);
    for (const Route& route : fx.routes) ConnectPoints(route.source, route.destination);
}

void CPanelDlg::RunPlan(const WizardPlan& plan) {
    for (const WizardStep& step : plan.Steps()) {
        switch (step.op) {
        case WizardOp::SetStatus: SetStatusText(step.text); break;
        case WizardOp::SetButton: SetDlgItemText(kRunButton, step.text); break;
        case WizardOp::ApplyEffects: ApplyEffects(step.effects); break;
        case WizardOp::SetSelection: m_Selection = step.selection; break;
        case WizardOp::SetRunState: m_nRunState = step.value; break;
        case WizardOp::SetMode: m_AudioWizard.m_nMode = step.value; break;
        case WizardOp::RecordToLastRecording:
            m_AudioWizard.m_strRecordFile = LastRecordingPath();
            CreateFolders(ParentFolder(m_AudioWizard.m_strRecordFile));
            break;
        case WizardOp::SetPlayFile: m_AudioWizard.m_strPlayFile = step.text; break;
        case WizardOp::SetPlayDevice:
            // Empty: the PC's own playback device the user chose.
            m_AudioWizard.m_strPlayDevice = step.text.empty() ? m_strPlaybackDevice : step.text;
            break;
        case WizardOp::UncheckUseUsbAudio: UncheckUseUsbAudio(); break;
        case WizardOp::ChoosePlaybackFile: SelectPlaybackFile(step.value != 0); break;
        case WizardOp::ResetRoutes: ResetRoutes(); break;
        case WizardOp::StartAudioRun: StartAudioRun(); break;
        case WizardOp::StopAudioRun: StopAudioRun(); break;
        case WizardOp::ResetRunView: ResetRunView(); break;
        case WizardOp::CopyRecording: CopyRecording(); break;
        case WizardOp::MeasureDelay: MeasureDelay(); break;
        case WizardOp::ExitProgram:
            StoreAndSaveLastSetup();
            ExitProgram(0);
            return;
        }
    }
}

// The commands.

void CPanelDlg::RunCommand(WizardCommand command) {
    if (!HasWizard()) return;
    m_FileCommand = command;
    RunPlan(PlanCommand(Context(), m_Selection, command));
}

void CPanelDlg::OnRecordInputs() { RunCommand(WizardCommand::RecordInputs); }
void CPanelDlg::OnRecordOutputs() { RunCommand(WizardCommand::RecordOutputs); }
void CPanelDlg::OnMonitor() { RunCommand(WizardCommand::Monitor); }
void CPanelDlg::OnPlayToOutputs() { RunCommand(WizardCommand::PlayToOutputs); }
void CPanelDlg::OnPlayToInputsRecordOutputs() { RunCommand(WizardCommand::PlayToInputsRecordOutputs); }
void CPanelDlg::OnPlayToInputsMonitorOutputs() { RunCommand(WizardCommand::PlayToInputsMonitorOutputs); }
void CPanelDlg::OnPlayToAudioDevice() { RunCommand(WizardCommand::PlayToAudioDevice); }

bool CPanelDlg::SelectPlaybackFile(bool lastRecordingFirst) {
    std::string initial = m_AudioWizard.m_strPlayFile;
    if (initial.empty() && lastRecordingFirst) initial = LastRecordingPath();
    CFileDialog dialog(TRUE, ".wav", initial, 0, kWavFileFilter, this);
    if (dialog.DoModal() != IDOK) {
        RunPlan(PlanPlaybackFileCancelled());
        return false;
    }
    RunPlan(PlanPlaybackFile(Context(), m_Selection, m_FileCommand, dialog.GetPathName()));
    return true;
}

void CPanelDlg::UncheckUseUsbAudio() {
    const int box = TextsOf(*m_Profile.wizard).useUsbAudio;
    // As a click on the box would: the box's own handler lays the diagram out without USB.
    CheckDlgButton(box, BST_UNCHECKED);
    ClickItem(box);
}

void CPanelDlg::OnRecordPlay() {
    if (HasWizard()) {
        RunPlan(PlanRecordPlay(Context(), m_Selection));
        return;
    }
    if (m_nRunState != 0) return;
    // Idle, the button reads "Exit".
    StoreAndSaveLastSetup();
    ExitProgram(0);
}

void CPanelDlg::OnRunButton() {
    // Only while the click would be Exit: a choice or a run begun meanwhile takes it.
    const bool exits = m_nRunState == 0 && m_RunGuard.Current() == 0;
    const Clock::Duration doubleClick = std::chrono::milliseconds(GetDoubleClickTime());
    if (exits && m_RunButtonStopTime && CurrentClock().Now() - *m_RunButtonStopTime < doubleClick) return;
    m_RunButtonStopTime.reset();
    const bool running = m_RunGuard.Current() != 0;
    OnRecordPlay();
    // Measured from the end of the stop: the second click waits in the queue while it runs.
    if (running && m_RunGuard.Current() == 0) m_RunButtonStopTime = CurrentClock().Now();
}

void CPanelDlg::OnCancelRun() {
    if (HasWizard()) {
        RunPlan(PlanCancelRun(Context()));
    } else {
        ResetRunView();
    }
}

void CPanelDlg::ResetRunView() {
    if (HasWizard()) {
        RunPlan(PlanResetRunView(Context(), m_Selection));
        return;
    }
    m_nRunState = 0;
    m_RunProgress.ShowWindow(SW_HIDE);
}

// The points.

int CPanelDlg::PointOfIcon(int id) const {
    if (!HasWizard()) return -1;
    const AudioPointTable points = AudioPointsOf(WizardVariant());
    for (int x = 0; x < points.count; ++x) {
        if (points[x].icon == id) return x;
    }
    return -1;
}

void CPanelDlg::SelectPoint(int x) { ApplyEffects(ClickPoint(Context(), m_Selection, x)); }

LRESULT CPanelDlg::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A double-click reaches a point as a click and a double-click: only the click counts.
    if (message == WM_COMMAND && HIWORD(wParam) == STN_CLICKED) {
        const int point = PointOfIcon(LOWORD(wParam));
        if (point >= 0) {
            SelectPoint(point);
            return 0;
        }
    }
    return CDialog::DefWindowProc(message, wParam, lParam);
}

// Copies of the last recording.

std::string CPanelDlg::ProposedRecordingCopy() {
    // Where the tool keeps its recordings, whatever folder it was started in; a file dialog
    // would not open in a folder that is not there.
    const std::string folder = JoinPath(ThePathSettings().DataDirectory, "WaveFiles");
    CreateFolders(folder);
    return RecordingCopyName(folder, CurrentClock().WallTime());
}

void CPanelDlg::CopyRecording() {
    CFileDialog dialog(FALSE, ".wav", ProposedRecordingCopy(), 0, kWavFileFilter, this);
    if (dialog.DoModal() != IDOK) return;
    CopyRecordingFile(m_AudioWizard.m_strRecordFile, dialog.GetPathName());
}

bool CPanelDlg::CopyRecordingFile(const std::string& from, const std::string& to) {
    if (CopyFile(from, to, false)) return true;
    MessageBox(CopyFailedText(to), kCopyFailedCaption, MB_ICONEXCLAMATION);
    return false;
}

}  // namespace kv
