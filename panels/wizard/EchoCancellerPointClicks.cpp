// Point clicks of the echo-canceller panel: toggles while choosing, a monitor point that is
// chosen (71, 42) or moved with its scope during a run (72, 43).

#include "panels/wizard/PanelPointClicks.h"
#include "panels/wizard/PointEdit.h"

namespace kv {

namespace {

bool IsInput(int x) { return x == AecPoint::AudioIn || x == AecPoint::Microphone; }

// During a monitor run the scope stands over the monitored point in place of its icon.
void MonitorMove(PointEdit& e, int x, bool outputsOnly) {
    for (int y = 0; y < e.p.count; ++y) {
        if (y == x || !e.s.Record(y) || (outputsOnly && IsInput(y))) continue;
        e.fx.HideControl(e.p[y].scope);
        e.fx.ShowControl(e.p[y].icon);
        e.s.m_bRecordPoint[static_cast<std::size_t>(y)] = false;
    }
    e.s.m_bRecordPoint[static_cast<std::size_t>(x)] = true;
    e.fx.HideControl(e.p[x].icon);
    e.ResetScopeOf(x);
    e.RouteToBothRecordChannels(x);
}

}  // namespace

WizardEffects ClickEchoCancellerPoint(const WizardContext& context, WizardSelection& selection, int x) {
    const AudioPointTable points = AudioPointsOf(context.variant);
    WizardEffects fx;
    PointEdit e(points, selection, fx);
    const bool input = IsInput(x);
    switch (context.runState) {
    case 1:
        if (!input) return NotTaken();
        e.ToggleRecord(x);
        return fx;
    case 32:
    case 61:
        if (input) return NotTaken();
        e.ToggleRecord(x);
        return fx;
    case 21:
        if (input) return NotTaken();
        e.TogglePlay(x);
        return fx;
    case 31:
    case 41:
        if (!input) return NotTaken();
        e.TogglePlay(x);
        return fx;
    case 71:
        e.MonitorSelect(x);
        return fx;
    case 42:
        if (input) return NotTaken();
        e.MonitorSelect(x);
        return fx;
    case 72:
        if (selection.Record(x)) return NotTaken();
        MonitorMove(e, x, false);
        return fx;
    case 43:
        if (input || selection.Record(x)) return NotTaken();
        MonitorMove(e, x, true);
        return fx;
    default:
        return NotTaken();
    }
}

}  // namespace kv
