/*
 * Collects the idle look into one plan. Every point's icon and tip is hidden, along with its scope
 * on the other panels or its level bar on noise reduction. The run controls are put back and each
 * kind's layout controls reappear. The plan ends with an empty status, the Exit button, a
 * selection with its flags cleared, and state 0.
 */
#include "panels/wizard/ResetRunViewRules.h"

#include "panels/diagram/ControlIds.h"
#include "panels/wizard/WizardTexts.h"

namespace kv {

namespace {

// The speaker connection's group and radios, with the same ids on the three echo-cancelling panels.
void ShowConnectionGroup(WizardEffects& fx) {
    for (int id : {aec::kConnectionGroup, aec::kThroughUnit, aec::kDirectlyToFarEnd}) fx.ShowControl(id);
}

}  // namespace

WizardPlan PlanResetRunView(const WizardContext& context, const WizardSelection& selection) {
    const PanelVariant& v = context.variant;
    const WizardTexts& texts = TextsOf(v.kind);
    // The stereo panel clears its seventh point's controls under 517 as well.
    PanelVariant all = v;
    // Only the table is widened: v keeps the setup's algorithm, which the switch below still tests
    // for 517.
    if (v.kind == PanelKind::StereoEchoCanceller) all.algorithm = 531;
    const AudioPointTable p = AudioPointsOf(all);

    WizardEffects fx;
    for (int x = 0; x < p.count; ++x) {
        // Noise reduction hides a level bar per point instead of a scope, and it hides its two
        // shared scopes after the loop.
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
    fx.ShowControl(kBackButton);
    fx.ShowControl(kSaveButton);
    fx.HideControl(texts.cancelButton);
    fx.ShowControl(texts.useUsbAudio);
    // Each kind brings back its own layout controls; noise reduction has none besides the USB
    // audio control shown above.
    switch (v.kind) {
    case PanelKind::EchoCanceller:
        if (v.algorithm == 514 || v.algorithm == 515) fx.ShowControl(aec::kUseThreeWay);
        ShowConnectionGroup(fx);
        if (v.channels == 2) fx.ShowControl(aec::kChannelCombo);
        break;
    case PanelKind::Mixer:
        fx.ShowControl(mixer::kUseThreeWay);
        ShowConnectionGroup(fx);
        // The point icons lie over the microphone mute icons and their picture.
        for (int id : mixer::kMicrophoneSelect) fx.Repaint(id);
        fx.Repaint(mixer::kAudioOutAmplifier);
        break;
    case PanelKind::StereoEchoCanceller:
        if (v.algorithm == 517) ShowConnectionGroup(fx);
        break;
    case PanelKind::NoiseReduction: break;
    }

    // Working on a copy leaves the caller's selection unchanged, and the plan carries the cleared
    // copy. Counts are zeroed only for noise reduction.
    WizardSelection idle = selection;
    idle.ClearFlags();
    if (v.kind == PanelKind::NoiseReduction) idle.m_nRecordPoints = idle.m_nPlayPoints = 0;
    WizardPlan plan;
    plan.Effects(fx).Status("").Button("Exit").Select(idle).State(0);
    return plan;
}

}  // namespace kv
