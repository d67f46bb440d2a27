/*
 * Turns each wizard event into a WizardPlan, an ordered list of steps that the panel carries out;
 * nothing here touches the panel itself. Each entry point looks up the row for the current run
 * state with FindRunState and lets that row's phase decide what the event means. Idle and Choosing
 * accept menu commands. Next in Choosing dispatches on the row's next step, and Next or an audio
 * end in Running stops the run. The looks that differ between panels come from StepsOf(kind), the
 * texts from TextsOf(kind), and the route requests from SetPlaybackRoutes and SetRecordRoutes. An
 * empty plan means the event is ignored.
 */
#include "panels/wizard/WizardDriver.h"

#include "panels/diagram/ControlIds.h"
#include "panels/wizard/RouteRules.h"
#include "panels/wizard/RunStates.h"
#include "panels/wizard/WizardPanelSteps.h"
#include "panels/wizard/WizardTexts.h"

namespace kv {

namespace {

// Returns a copy of the context in another run state. The route rules read the run state, so they
// can be asked about the state a plan is about to enter before the panel has switched to it.
WizardContext InState(const WizardContext& context, int state) {
    WizardContext c = context;
    c.runState = state;
    return c;
}

// A choice starts: Back and Save give way to Cancel.
WizardEffects ChoosingLooks(const WizardTexts& texts) {
    WizardEffects fx;
    fx.HideControl(kBackButton);
    fx.HideControl(kSaveButton);
    // The cancel button's id comes from the panel's texts row, because each panel template has its
    // own id for it.
    fx.ShowControl(texts.cancelButton);
    return fx;
}

// Every entry shows its own points only: an icon left from an earlier choice would still show
// as selected while nothing selects it.
void HideEveryPointIcon(const WizardContext& context, WizardEffects& fx) {
    // The table depends on the whole variant, not only the kind, so the loop covers whatever count
    // that variant's table has.
    const AudioPointTable p = AudioPointsOf(context.variant);
    for (int x = 0; x < p.count; ++x) fx.HideControl(p[x].icon);
}

// Leaving a choice whose playback is routed already, without a run, gives the points back: the
// unit must not go on carrying USB playback while the panel looks idle.
void LeaveChoice(const WizardContext& context, WizardPlan& plan) {
    // A state without a row resets nothing. The ResetRoutes step goes in before anything the
    // caller adds afterwards, so the old routes are cleared before the new ones are sent.
    const auto row = FindRunState(context.variant.kind, context.runState);
    if (row && row->playbackRouted) plan.Do(WizardOp::ResetRoutes);
}

// Adds "Stop" for button 1083 only when the panel's steps say they set it before the start from
// the current state.
void StopButton(const WizardContext& context, WizardPlan& plan) {
    if (StepsOf(context.variant.kind).SetsStopBeforeStart(context.runState)) plan.Button("Stop");
}

// The run is left before anything that shows a dialog or pumps messages, so that a late end
// message or a second press finds nothing to act on.
WizardPlan PlanStop(const WizardContext& context, const RunStateRow& row, bool failed) {
    WizardPlan plan;
    plan.State(kRunStateEnding).Do(WizardOp::StopAudioRun);
    // A failed stop skips both the copy and the measurement. For example, a device error in a
    // StopAndCopy row gives only Ending, StopAudioRun and ResetRunView.
    if (!failed && row.next == NextStep::StopAndCopy) {
        plan.Status(TextsOf(context.variant.kind).saveRecording).Do(WizardOp::CopyRecording);
    } else if (!failed && row.next == NextStep::StopAndMeasure) {
        plan.Do(WizardOp::MeasureDelay);
    }
    // Every stop, failed or not, ends with ResetRunView, after any copy or measurement.
    plan.Do(WizardOp::ResetRunView);
    return plan;
}

// A playback to the noise-reduction panel's inputs starts at the first Next, recording or
// monitoring the outputs of the played channels.
WizardPlan PlanNoiseReductionPlayToInputs(const WizardContext& context, WizardSelection s,
                                          const RunStateRow& row) {
    const WizardTexts& texts = TextsOf(context.variant.kind);
    // Only StartPlayAndRecord and StartPlayAndMonitor lead here, so false means monitoring.
    const bool record = row.next == NextStep::StartPlayAndRecord;
    WizardPlan plan;
    plan.Effects(SetPlaybackRoutes(context, s));
    WizardEffects fx;
    // The panel's ChooseRecordOutputs runs in both cases. The selection it changes is the one that
    // Select and the record routes below use.
    StepsOf(context.variant.kind).ChooseRecordOutputs(context, s, fx);
    plan.Effects(fx).Select(s).Button("Stop");
    plan.Status(record ? texts.playingAndRecording : texts.playingAndMonitoring);
    if (record) plan.Do(WizardOp::RecordToLastRecording);
    // The record routes are asked for in the state the run enters; the playback routes above use
    // the current state.
    plan.Effects(SetRecordRoutes(InState(context, row.nextState), s));
    // Mode and state are set before StartAudioRun, so the engine starts in the new mode.
    plan.Mode(row.mode).State(row.nextState).Do(WizardOp::StartAudioRun);
    return plan;
}

// Next pressed in a choosing state: the row's next step says whether a run starts now or a second
// set of points is chosen first.
WizardPlan PlanChoosingNext(const WizardContext& context, WizardSelection s, const RunStateRow& row) {
    const PanelKind kind = context.variant.kind;
    const WizardTexts& texts = TextsOf(kind);
    const WizardPanelSteps& steps = StepsOf(kind);
    const WizardContext next = InState(context, row.nextState);
    WizardPlan plan;

    // The row names which count must be nonzero, and the count is tested, not the flags. For
    // example, an EmptyTest::RecordPoints row with m_nRecordPoints 0 leaves the choice and resets
    // the view without starting anything.
    const bool empty = (row.empty == EmptyTest::RecordPoints && s.m_nRecordPoints == 0) ||
                       (row.empty == EmptyTest::PlayPoints && s.m_nPlayPoints == 0);
    if (empty) {
        LeaveChoice(context, plan);
        plan.Do(WizardOp::ResetRunView);
        return plan;
    }

    WizardEffects fx;
    switch (row.next) {
    case NextStep::StartRecording:
        plan.Status(texts.recording);
        StopButton(context, plan);
        plan.State(row.nextState);
        // The recording looks are added after the state step, and the record routes after
        // RecordToLastRecording, so the file is set before the routes are sent and the engine
        // starts.
        steps.StartRecordingLooks(context, s, fx);
        plan.Effects(fx).Mode(row.mode).Do(WizardOp::RecordToLastRecording);
        plan.Effects(SetRecordRoutes(next, s)).Do(WizardOp::StartAudioRun);
        return plan;
    case NextStep::StartMonitoring:
        plan.Status(texts.monitoring);
        StopButton(context, plan);
        plan.State(row.nextState).Mode(row.mode);
        plan.Effects(SetRecordRoutes(next, s)).Do(WizardOp::StartAudioRun);
        return plan;
    case NextStep::StartPlaying:
        plan.Effects(SetPlaybackRoutes(context, s));
        StopButton(context, plan);
        plan.State(row.nextState).Mode(row.mode).Status(texts.playing).Do(WizardOp::StartAudioRun);
        return plan;
    // No run starts here. The playback routes are sent, and a second choice of record outputs
    // begins in the next state.
    case NextStep::ChooseRecordPoints:
        plan.Effects(SetPlaybackRoutes(context, s));
        plan.Status(texts.chooseRecordAfterPlay).State(row.nextState);
        steps.ChooseRecordOutputs(context, s, fx);
        plan.Effects(fx).Select(s);
        return plan;
    // The same as the record case above, but a single output is preselected for monitoring.
    case NextStep::ChooseMonitorPoint:
        plan.Effects(SetPlaybackRoutes(context, s));
        plan.Status(texts.chooseMonitorAfterPlay);
        steps.ChooseMonitorOutput(context, s, fx);
        plan.Effects(fx).Select(s).State(row.nextState);
        return plan;
    case NextStep::StartPlayAndRecord:
        if (kind == PanelKind::NoiseReduction) return PlanNoiseReductionPlayToInputs(context, s, row);
        steps.StartPlayAndRecordLooks(context, s, fx);
        plan.Effects(fx);
        StopButton(context, plan);
        plan.Status(texts.playingAndRecording).Do(WizardOp::RecordToLastRecording);
        plan.State(row.nextState).Mode(row.mode);
        plan.Effects(SetRecordRoutes(next, s)).Do(WizardOp::StartAudioRun);
        return plan;
    case NextStep::StartPlayAndMonitor:
        if (kind == PanelKind::NoiseReduction) return PlanNoiseReductionPlayToInputs(context, s, row);
        plan.Status(texts.playingAndMonitoring);
        StopButton(context, plan);
        plan.State(row.nextState).Mode(row.mode);
        // s is a local copy, so forcing the count to 1 changes the panel only through the Select
        // step. Both that step and the record routes then see one monitored point.
        s.m_nRecordPoints = 1;
        plan.Select(s).Effects(SetRecordRoutes(next, s)).Do(WizardOp::StartAudioRun);
        return plan;
    // Rows with any other next step give an empty plan, so Next does nothing in them.
    default:
        return plan;
    }
}

}  // namespace

WizardPlan PlanCommand(const WizardContext& context, const WizardSelection& selection,
                       WizardCommand command) {
    const auto row = FindRunState(context.variant.kind, context.runState);
    // The menus are greyed while a run goes on; a command that gets through anyway is dropped.
    if (!row || (row->phase != RunPhase::Idle && row->phase != RunPhase::Choosing)) return {};
    const WizardTexts& texts = TextsOf(context.variant.kind);
    const WizardCommandRow& c = CommandRow(command);
    WizardPlan plan;
    // The value is 1 only for PlayToAudioDevice, which proposes the last recording when there is
    // no previous file. The choice in progress and the state stay as they are until
    // PlanPlaybackFile.
    if (c.choosesFile) {
        plan.Status(texts.selectFile).Do(WizardOp::ChoosePlaybackFile, command == WizardCommand::PlayToAudioDevice);
        return plan;
    }
    // A choice already in progress is left first, so routed playback is reset before the new
    // preselection.
    LeaveChoice(context, plan);
    WizardSelection s = selection;
    WizardEffects fx;
    // The hides come before EnterChoice's looks. Because the looks apply in order, the icons of
    // the new preselection win over the hides.
    HideEveryPointIcon(context, fx);
    StepsOf(context.variant.kind).EnterChoice(context, command, s, fx);
    // The file commands have already returned, so every command other than the two record commands
    // gets the monitor text.
    const char* status = command == WizardCommand::RecordInputs    ? texts.recordInputs
                         : command == WizardCommand::RecordOutputs ? texts.recordOutputs
                                                                   : texts.monitor;
    plan.Effects(fx).Status(status).Select(s).State(c.state);
    plan.Effects(ChoosingLooks(texts)).Button("Next-->");
    return plan;
}

// Builds the plan for a playback file the open dialog returned. A play to a PC device starts at
// once; otherwise a choice of playback points begins.
WizardPlan PlanPlaybackFile(const WizardContext& context, const WizardSelection& selection,
                            WizardCommand command, const std::string& path) {
    const WizardTexts& texts = TextsOf(context.variant.kind);
    const WizardCommandRow& c = CommandRow(command);
    WizardPlan plan;
    LeaveChoice(context, plan);
    WizardEffects fx;
    HideEveryPointIcon(context, fx);
    if (command == WizardCommand::PlayToAudioDevice) {
        // The file goes to a sound device of the PC, not through the unit: no route, no point.
        fx.HideControl(kBackButton);
        fx.HideControl(kSaveButton);
        plan.Effects(fx).State(c.state).Button("Stop").Status(texts.playingToDevice);
        // Mode 0 and an empty play device send the file to the PC device chosen in the dialog.
        plan.Mode(0).Text(WizardOp::SetPlayFile, path).Text(WizardOp::SetPlayDevice, "");
        plan.Do(WizardOp::StartAudioRun);
        return plan;
    }
    WizardSelection s = selection;
    // "Use USB Audio" is unchecked, with its click handler run, before the playback points' looks
    // are applied.
    plan.Do(WizardOp::UncheckUseUsbAudio).Status(texts.playbackPoints);
    StepsOf(context.variant.kind).ChoosePlaybackPoints(context, c.toOutputs, s, fx);
    plan.Effects(fx).Select(s).Effects(ChoosingLooks(texts)).Button("Next-->");
    plan.Text(WizardOp::SetPlayFile, path).Text(WizardOp::SetPlayDevice, texts.playDevice).State(c.state);
    return plan;
}

// PlanCommand changed neither the state nor the choice for a file command, so only the status text
// needs clearing.
WizardPlan PlanPlaybackFileCancelled() {
    WizardPlan plan;
    plan.Status("");
    return plan;
}

// Button 1083 by phase: exit when idle, Next when choosing, Stop when running, and nothing while a
// stop is already ending.
WizardPlan PlanRecordPlay(const WizardContext& context, const WizardSelection& selection) {
    const auto row = FindRunState(context.variant.kind, context.runState);
    if (!row) return {};
    switch (row->phase) {
    case RunPhase::Idle: {
        WizardPlan plan;
        plan.Do(WizardOp::ExitProgram);
        return plan;
    }
    case RunPhase::Choosing: return PlanChoosingNext(context, selection, *row);
    case RunPhase::Running: return PlanStop(context, *row, false);
    case RunPhase::Ending: return {};
    }
    // Reached only for a phase value outside the four cases.
    return {};
}

// Cancel means something only while choosing. It gives back any routed playback and resets the
// view.
WizardPlan PlanCancelRun(const WizardContext& context) {
    const auto row = FindRunState(context.variant.kind, context.runState);
    if (!row || row->phase != RunPhase::Choosing) return {};
    WizardPlan plan;
    LeaveChoice(context, plan);
    plan.Do(WizardOp::ResetRunView);
    return plan;
}

WizardPlan PlanAudioFinished(const WizardContext& context, const WizardSelection& selection,
                             std::uintptr_t code) {
    const auto row = FindRunState(context.variant.kind, context.runState);
    // An end message that arrives after Stop has moved the state to Ending, or while idle, is
    // dropped.
    if (!row || row->phase != RunPhase::Running) return {};
    // Code 0 in a Running phase goes through PlanRecordPlay to PlanStop with failed false, the
    // same as pressing Stop.
    if (code == 0) return PlanRecordPlay(context, selection);
    // What was recorded before the device went is whole: it is offered for a copy, so that it is
    // not kept only as the last recording, which the next run overwrites.
    const bool recordingKept = code == kRecordingDeviceStopped && row->next == NextStep::StopAndCopy;
    return PlanStop(context, *row, !recordingKept);
}

}  // namespace kv
