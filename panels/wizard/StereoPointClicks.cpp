// Point clicks of the stereo echo-canceller panel: up to two record and two playback points, a
// third refused with a box; a monitor point that moves with its scope during a run.

#include "panels/wizard/PanelPointClicks.h"
#include "panels/wizard/PointEdit.h"

namespace kv {

namespace {

const WizardBox kRecordLimitBox{
    "You can record up to two channels at a time.\nYou can de-select a selected test point, and "
    "then select this point instead.   ",
    "Record Inputs"};
const WizardBox kPlayLimitBox{
    "You can play up to two channels at a time.\nYou can de-select a selected play point, and then "
    "select this point instead.   ",
    "Play Outputs"};

// A toggle, but a third selection is refused with its box and changes nothing.
void ToggleWithinTwo(PointEdit& e, int x, bool record) {
    const bool selected = record ? e.s.Record(x) : e.s.Play(x);
    const int count = record ? e.s.m_nRecordPoints : e.s.m_nPlayPoints;
    if (!selected && count >= 2) {
        e.fx.box = record ? kRecordLimitBox : kPlayLimitBox;
    } else if (record) {
        e.ToggleRecord(x);
    } else {
        e.TogglePlay(x);
    }
}

// The new monitor point takes the place of the first selected one; the count stays.
int MoveMonitorPoint(PointEdit& e, int x) {
    const int previous = e.s.FirstRecord();
    if (previous >= 0) e.MarkRecord(previous, false);
    e.MarkRecord(x, true);
    return previous;
}

}  // namespace

WizardEffects ClickStereoPoint(const WizardContext& context, WizardSelection& selection, int x) {
    const AudioPointTable points = AudioPointsOf(context.variant);
    WizardEffects fx;
    PointEdit e(points, selection, fx);
    switch (context.runState) {
    case 1:
    case 32:
    case 61:
        ToggleWithinTwo(e, x, true);
        return fx;
    case 21:
    case 31:
    case 41:
        ToggleWithinTwo(e, x, false);
        return fx;
    case 42:
    case 71:
        if (selection.Record(x)) return NotTaken();
        MoveMonitorPoint(e, x);
        return fx;
    case 43:
    case 72: {
        if (selection.Record(x)) return NotTaken();
        const int previous = MoveMonitorPoint(e, x);
        if (previous >= 0) {
            fx.HideControl(points[previous].scope);
            fx.ShowControl(points[previous].icon);
        }
        fx.HideControl(points[x].icon);
        e.ResetScopeOf(x);
        e.RouteToBothRecordChannels(x);
        return fx;
    }
    default:
        return NotTaken();
    }
}

}  // namespace kv
