/*
 * Plays the wizard's plans the way a routing panel does, but on maps of control visibility, icons
 * and tips, plus public fields for the button, status, selection, run state and menus. Command,
 * RecordPlay, Cancel, AudioFinished and Click each build a plan from the current Context() and
 * hand it to Run, which applies the steps in order. Some steps run further plans inside Run: a
 * file answer, a run start, or the idle look. Work done outside the controls is recorded as event
 * names for Events() to report.
 */
#include "tests/panels/WizardPanelModel.h"

#include "panels/wizard/PointClickRules.h"
#include "panels/wizard/ResetRunViewRules.h"
#include "panels/wizard/RunStartRules.h"
#include "panels/wizard/RouteRules.h"
#include "panels/wizard/WizardTexts.h"

namespace kv::test {

// Construction applies the idle look at once, and records no "reset view" event because the event
// list is still empty and state is 0.
WizardPanelModel::WizardPanelModel(const PanelVariant& v) : variant(v) { ResetRunView(); }

void WizardPanelModel::Command(WizardCommand command) {
    // Kept so that a ChoosePlaybackFile step in this plan can plan the file answer for the same
    // command.
    m_fileCommand = command;
    Run(PlanCommand(Context(), selection, command));
}

// A control no plan has touched counts as hidden, the same as one that was last hidden.
bool WizardPanelModel::Shown(int control) const {
    const auto it = m_shown.find(control);
    return it != m_shown.end() && it->second;
}

int WizardPanelModel::Icon(int control) const {
    const auto it = m_icons.find(control);
    return it == m_icons.end() ? 0 : it->second;
}

std::string WizardPanelModel::Tip(int control) const {
    const auto it = m_tips.find(control);
    return it == m_tips.end() ? std::string() : it->second;
}

// Joins the event names with ", ", so {"start", "stop"} gives "start, stop" and no events give "".
std::string WizardPanelModel::Events() const {
    std::string text;
    for (const std::string& e : events) text += (text.empty() ? "" : ", ") + e;
    return text;
}

// Steps run in plan order, so a later step overwrites a field or look that an earlier one set. A
// nested plan finishes before the rest of this plan continues.
void WizardPanelModel::Run(const WizardPlan& plan) {
    for (const WizardStep& step : plan.Steps()) {
        switch (step.op) {
        case WizardOp::SetStatus: status = step.text; break;
        case WizardOp::SetButton: button = step.text; break;
        case WizardOp::ApplyEffects:
            for (const LookChange& c : step.effects.looks) {
                switch (c.kind) {
                case LookKind::Icon: m_icons[c.control] = c.icon; break;
                case LookKind::Show:
                // ResetScope counts as showing the control, and Repaint leaves the record
                // unchanged.
                case LookKind::ResetScope: m_shown[c.control] = true; break;
                case LookKind::Hide: m_shown[c.control] = false; break;
                case LookKind::Tip: m_tips[c.control] = c.tip; break;
                case LookKind::Repaint: break;
                }
            }
            // Routes pile up across every plan and are never cleared here.
            routes.insert(routes.end(), step.effects.routes.begin(), step.effects.routes.end());
            break;
        case WizardOp::SetSelection: selection = step.selection; break;
        case WizardOp::SetRunState: state = step.value; break;
        case WizardOp::SetMode: mode = step.value; break;
        case WizardOp::RecordToLastRecording: recordsToLast = true; break;
        case WizardOp::SetPlayFile:
            playFile = step.text;
            playFileName = FileNameOf(step.text);
            break;
        case WizardOp::SetPlayDevice: playDevice = step.text; break;
        case WizardOp::UncheckUseUsbAudio: events.push_back("uncheck"); break;
        case WizardOp::ChoosePlaybackFile:
            // With a file answer the follow-up plan for m_fileCommand runs; without one the
            // cancelled plan runs.
            Run(fileAnswer ? PlanPlaybackFile(Context(), selection, m_fileCommand, *fileAnswer)
                           : PlanPlaybackFileCancelled());
            break;
        case WizardOp::ResetRoutes: ResetRoutes(); break;
        case WizardOp::StartAudioRun: StartAudioRun(); break;
        case WizardOp::StopAudioRun:
            // Records "reset routes" before "stop" and clears the greyed menus.
            ResetRoutes();
            events.push_back("stop");
            menusGreyed = false;
            break;
        case WizardOp::ResetRunView: ResetRunView(); break;
        case WizardOp::CopyRecording:
            // dialogState keeps the run state at the moment the copy or measure dialog would run.
            dialogState = state;
            events.push_back("copy");
            break;
        case WizardOp::MeasureDelay:
            dialogState = state;
            events.push_back("measure");
            break;
        case WizardOp::ExitProgram: events.push_back("exit"); break;
        }
    }
}

// The click's effects go through an otherwise empty plan so they take the same ApplyEffects path,
// and box is overwritten on every click.
void WizardPanelModel::Click(int x) {
    WizardPlan plan;
    const WizardEffects fx = ClickPoint(Context(), selection, x);
    box = fx.box;
    Run(plan.Effects(fx));
}

void WizardPanelModel::ResetRoutes() { events.push_back("reset routes"); }

void WizardPanelModel::StartAudioRun() {
    // A failed start resets routes and the idle look, records no "start", and leaves the menus as
    // they were.
    if (!startSucceeds) {
        ResetRoutes();
        ResetRunView();
        return;
    }
    const RunStart start = PlanRunStart(Context(), selection, mode, playFile);
    WizardPlan looks;
    Run(looks.Effects(start.looks));
    events.push_back("start");
    // Applied after the start looks, so the cancel button ends up hidden whatever those looks
    // said.
    m_shown[TextsOf(variant.kind).cancelButton] = false;
    menusGreyed = true;
    if (start.stopButton) button = "Stop";
}

void WizardPanelModel::ResetRunView() {
    // "reset view" is recorded only once something has happened or the state is not 0.
    if (!events.empty() || state != 0) events.push_back("reset view");
    Run(PlanResetRunView(Context(), selection));
}

}  // namespace kv::test
