#pragma once
// The small steps every click rule is made of, on one panel's points: a selection flag changed
// with its count and icon, a point cleared, a point routed to both record channels. Each step
// changes the selection and records what the panel must do in the effects.

#include "panels/wizard/AudioPoints.h"
#include "panels/wizard/WizardEffects.h"
#include "panels/wizard/WizardSelection.h"

namespace kv {

class PointEdit {
public:
    PointEdit(const AudioPointTable& points, WizardSelection& selection, WizardEffects& effects)
        : p(points), s(selection), fx(effects) {}

    // Flips the flag, counts it up or down and shows the matching icon.
    void ToggleRecord(int x);
    void TogglePlay(int x);
    // Sets or clears the flag with the count and the icon.
    void SelectRecord(int x);
    void UnselectRecord(int x);
    void SelectPlay(int x);
    void UnselectPlay(int x);
    // Flag and icon only, the count left alone.
    void MarkRecord(int x, bool selected);
    // x's test point (the mixer's speaker: both of its points) on record channels 9 and 10.
    void RouteToBothRecordChannels(int x);
    // x becomes the only monitor point, routed to both record channels at once; choosing the
    // point already chosen routes it again.
    void MonitorSelect(int x);
    // The scope over x reset for the run and shown.
    void ResetScopeOf(int x) { fx.ResetScope(p[x].scope); }

    const AudioPointTable& p;
    WizardSelection& s;
    WizardEffects& fx;
};

}  // namespace kv
