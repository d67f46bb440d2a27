// Point clicks of the noise-reduction panel: one record point and one playback point at most.
// When the inputs are played, the record point follows the played channel to its output; during
// a run every change is routed at once.

#include "panels/wizard/PanelPointClicks.h"
#include "panels/wizard/PointEdit.h"
#include "panels/wizard/RouteRules.h"

namespace kv {

namespace {

void SelectForRecording(PointEdit& e, int x) {
    e.s.m_bRecordPoint[static_cast<std::size_t>(x)] = true;
    ++e.s.m_nRecordPoints;
}

// The record point follows the played input x to its output x + 4.
void RecordPointFollows(const WizardContext& context, PointEdit& e, int x) {
    const int cleared = ClearRecordPoint(context, e.s, e.fx);
    if (cleared >= 0) e.fx.HideControl(e.p[cleared].icon);
    const int output = x + NrPoint::Inputs;
    e.SelectRecord(output);
    e.fx.ShowControl(e.p[output].icon);
}

}  // namespace

WizardEffects ClickNoiseReductionPoint(const WizardContext& context, WizardSelection& selection, int x) {
    // Only the channels the program has are points; the icons of the others are never shown.
    if (x % NrPoint::Inputs >= context.variant.channels) return NotTaken();
    const AudioPointTable points = AudioPointsOf(context.variant);
    WizardEffects fx;
    PointEdit e(points, selection, fx);
    const bool input = x < NrPoint::Inputs;
    switch (context.runState) {
    case 1:
    case 61:
    case 71:
        ClearRecordPoint(context, selection, fx);
        e.MarkRecord(x, true);
        selection.m_nRecordPoints = 1;
        return fx;
    case 2:
    case 62:
    case 72:
        ClearRecordPoint(context, selection, fx);
        SelectForRecording(e, x);
        fx.Append(SetRecordRoutes(context, selection));
        fx.SetIcon(points[x].icon, kIconRecordSelected);
        fx.ShowControl(points[x].levelBar);
        return fx;
    case 21:
        ClearPlaybackPoint(context, selection, fx);
        e.SelectPlay(x);
        return fx;
    case 31:
    case 41:
        if (!input) return NotTaken();
        ClearPlaybackPoint(context, selection, fx);
        e.SelectPlay(x);
        RecordPointFollows(context, e, x);
        return fx;
    case 22:
    case 32:
    case 42: {
        if (context.runState != 22 && !input) return NotTaken();
        ClearPlaybackPoint(context, selection, fx);
        selection.m_bPlayPoint[static_cast<std::size_t>(x)] = true;
        fx.SetTip(points[x].icon, NrPlaybackTip(context.playFileName));
        ++selection.m_nPlayPoints;
        fx.Append(SetPlaybackRoutes(context, selection));
        fx.SetIcon(points[x].icon, kIconPlaySelected);
        if (context.runState != 22) {
            RecordPointFollows(context, e, x);
            fx.Append(SetRecordRoutes(context, selection));
            fx.ShowControl(points[x + NrPoint::Inputs].levelBar);
        }
        return fx;
    }
    default:
        return NotTaken();
    }
}

}  // namespace kv
