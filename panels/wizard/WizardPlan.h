#pragma once
// A wizard step as a list of things for the panel to do, in order. The driver decides them from
// the state rows and the panel's rules; the panel carries them out one by one on its controls,
// its engine and its link. Steps that open a dialog or start or stop the engine are the panel's
// own operations; everything else is spelled out here.

#include <string>
#include <vector>

#include "panels/wizard/WizardEffects.h"
#include "panels/wizard/WizardSelection.h"

namespace kv {

enum class WizardOp {
    SetStatus,           // text on the status line 1080
    SetButton,           // text on button 1083
    ApplyEffects,        // effects: looks in order, then its route requests
    SetSelection,        // the whole selection
    SetRunState,         // value
    SetMode,             // value: the engine's m_nMode
    RecordToLastRecording,  // the engine records to the data folder's WaveFiles/LastRecorded.wav
    SetPlayFile,         // text: the engine's m_strPlayFile (the panel keeps its name for tips)
    SetPlayDevice,       // text: the engine's m_strPlayDevice; empty: the chosen PC device
    UncheckUseUsbAudio,  // "Use USB Audio" unchecked and its handler run as a click would
    ChoosePlaybackFile,  // the open dialog; the panel hands its answer back to the driver.
                         // value 1: with no previous file, the last recording is proposed
    ResetRoutes,
    StartAudioRun,
    StopAudioRun,
    ResetRunView,
    CopyRecording,       // the save dialog and the copy
    MeasureDelay,
    ExitProgram,         // store the controls, save the last setup, end with code 0
};

struct WizardStep {
    WizardOp op;
    int value = 0;
    std::string text;
    WizardEffects effects;
    WizardSelection selection;
};

class WizardPlan {
public:
    const std::vector<WizardStep>& Steps() const { return m_steps; }
    bool Empty() const { return m_steps.empty(); }

    WizardPlan& Do(WizardOp op, int value = 0);
    WizardPlan& Status(std::string text);
    WizardPlan& Button(std::string text);
    WizardPlan& State(int state) { return Do(WizardOp::SetRunState, state); }
    WizardPlan& Mode(int mode) { return Do(WizardOp::SetMode, mode); }
    WizardPlan& Select(const WizardSelection& selection);
    WizardPlan& Text(WizardOp op, std::string text);
    // Looks and routes; an empty record adds nothing.
    WizardPlan& Effects(const WizardEffects& effects);

private:
    std::vector<WizardStep> m_steps;
};

}  // namespace kv
