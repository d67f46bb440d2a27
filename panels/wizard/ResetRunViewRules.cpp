#include "panels/wizard/ResetRunViewRules.h"

#include "panels/wizard/WizardTexts.h"

namespace kv {

namespace {

constexpr int kBack = 1008, kSave = 1082, kRunProgress = 1087, kChannelCombo = 1141, kThreeWay = 1097;

void ShowConnectionGroup(WizardEffects& fx) {
    for (int id : {1193, 1191, 1192}) fx.ShowControl(id);
}

}  // namespace

WizardPlan PlanResetRunView(const WizardContext& context, const WizardSelection& selection) {
    const PanelVariant& v = context.variant;
    const WizardTexts& texts = TextsOf(v.kind);
    // The stereo panel clears its seventh point's controls under 517 as well.
    PanelVariant all = v;
    if (v.kind == PanelKind::StereoEchoCanceller) all.algorithm = 531;
    const AudioPointTable p = AudioPointsOf(all);

    WizardEffects fx;
    for (int x = 0; x < p.count; ++x) {
        if (v.kind != PanelKind::NoiseReduction) {
            fx.ClearTip(p[x].scope);
            fx.HideControl(p[x].scope);
        } else {
            fx.HideControl(p[x].levelBar);
        }
        fx.ClearTip(p[x].icon);
        fx.HideControl(p[x].icon);
    }
    if (v.kind == PanelKind::NoiseReduction) {
        fx.HideControl(nr::kInputScope);
        fx.HideControl(nr::kOutputScope);
    }
    fx.HideControl(kRunProgress);
    fx.ShowControl(kBack);
    fx.ShowControl(kSave);
    fx.HideControl(texts.cancelButton);
    fx.ShowControl(texts.useUsbAudio);
    switch (v.kind) {
    case PanelKind::EchoCanceller:
        if (v.algorithm == 514 || v.algorithm == 515) fx.ShowControl(kThreeWay);
        ShowConnectionGroup(fx);
        if (v.channels == 2) fx.ShowControl(kChannelCombo);
        break;
    case PanelKind::Mixer:
        fx.ShowControl(kThreeWay);
        ShowConnectionGroup(fx);
        // The point icons lie over the microphone mute icons and their picture.
        for (int id : {1039, 1040, 1041, 1042, 1068}) fx.Repaint(id);
        break;
    case PanelKind::StereoEchoCanceller:
        if (v.algorithm == 517) ShowConnectionGroup(fx);
        break;
    case PanelKind::NoiseReduction: break;
    }

    WizardSelection idle = selection;
    idle.ClearFlags();
    if (v.kind == PanelKind::NoiseReduction) idle.m_nRecordPoints = idle.m_nPlayPoints = 0;
    WizardPlan plan;
    plan.Effects(fx).Status("").Button("Exit").Select(idle).State(0);
    return plan;
}

}  // namespace kv
