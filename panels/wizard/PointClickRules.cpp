#include "panels/wizard/PointClickRules.h"

#include "panels/wizard/PanelPointClicks.h"

namespace kv {

WizardEffects NotTaken() {
    WizardEffects fx;
    fx.taken = false;
    return fx;
}

WizardEffects ClickPoint(const WizardContext& context, WizardSelection& selection, int point) {
    // An icon that is not one of this panel's points (the stereo panel's 1077 under 517) is
    // refused here, before any rule indexes the tables with it.
    if (!AudioPointsOf(context.variant).Has(point)) return NotTaken();
    switch (context.variant.kind) {
    case PanelKind::EchoCanceller: return ClickEchoCancellerPoint(context, selection, point);
    case PanelKind::Mixer: return ClickMixerPoint(context, selection, point);
    case PanelKind::NoiseReduction: return ClickNoiseReductionPoint(context, selection, point);
    case PanelKind::StereoEchoCanceller: return ClickStereoPoint(context, selection, point);
    }
    return NotTaken();
}

}  // namespace kv
