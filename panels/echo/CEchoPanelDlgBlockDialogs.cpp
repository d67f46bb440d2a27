// The echo-cancelling panels' block dialogs opened from the Setting menu and the double-clicks on
// the blocks: each takes the dialog's values back into the panel's flags and the record.
#include "app/SetupRecord.h"
#include "panels/frame/BlockDialogRuns.h"
#include "panels/echo/CEchoPanelDlg.h"
#include "panels/diagram/SetupSwitches.h"

namespace kv {

void CEchoPanelDlg::OnSpeakerNrProperties() {
    m_Diagram.BringToTop(m_Echo.speakerNrCheck);
    RunNoiseReductionDialog(*this, true, TheSetup().SpkNRLevel);
}

void CEchoPanelDlg::OnMicrophoneNrProperties() {
    m_Diagram.BringToTop(m_Echo.microphoneNrCheck);
    RunNoiseReductionDialog(*this, false, TheSetup().MicNRLevel);
}

void CEchoPanelDlg::OnMicrophoneAgcProperties() {
    m_Diagram.BringToTop(m_Echo.agcCheck);
    // A type now chosen makes the stage active: its box shows it, and the type's words have
    // already gone out.
    if (RunAgcTypeDialog(*this)) {
        m_Diagram.SetChecked(m_Echo.agcCheck, true);
        m_bSwitch[setup_switch::kAgcStage] = true;
        UpdateDiagramLooks();
    }
    MeasureDspLoad();
}

void CEchoPanelDlg::OnMicrophoneColorFilterProperties() {
    RunBlockDialogOn(m_Diagram, m_Echo.microphoneColorFilterBlock, m_Echo.microphoneColorFilterCheck,
                     [this] { RunColorFilterDialog(*this, true); });
    MeasureDspLoad();
}

void CEchoPanelDlg::OnSpeakerColorFilterProperties() {
    RunBlockDialogOn(m_Diagram, m_Echo.speakerColorFilterBlock, m_Echo.speakerColorFilterCheck,
                     [this] { RunColorFilterDialog(*this, false); });
    MeasureDspLoad();
}

void CEchoPanelDlg::OnEchoCancelerProperties() {
    RunBlockDialogOn(m_Diagram, m_Echo.echoCancellerBlock, m_Echo.echoCancellerCheck,
                     [this] { RunEchoCancellerDialog(*this, EchoCancellerTwoSections()); });
    AfterDspRestart();
}

}  // namespace kv
