/*
 * Picks each panel kind's wizard step object and provides two helpers the panels' steps call. One
 * sets the scope tips by how many scopes are recorded; the other hides the layout controls.
 */
#include "panels/WizardPanelSteps.h"

#include "panels/WizardTexts.h"

namespace kv {

const WizardPanelSteps& EchoCancellerSteps();
const WizardPanelSteps& MixerSteps();
const WizardPanelSteps& NoiseReductionSteps();
const WizardPanelSteps& StereoSteps();

// Any kind value not in the switch falls back to the echo canceller's steps.
const WizardPanelSteps& StepsOf(PanelKind kind) {
    switch (kind) {
    case PanelKind::EchoCanceller: return EchoCancellerSteps();
    case PanelKind::Mixer: return MixerSteps();
    case PanelKind::NoiseReduction: return NoiseReductionSteps();
    case PanelKind::StereoEchoCanceller: return StereoSteps();
    }
    return EchoCancellerSteps();
}

// With both scopes selected they get the left and right channel tips; with one, that one gets the
// mono tip; with neither, no tip is touched.
void AddRecordingScopeTips(int firstScope, bool firstSelected, int secondScope, bool secondSelected,
                           WizardEffects& fx) {
    if (firstSelected && secondSelected) {
        fx.SetTip(firstScope, kLeftChannelTip);
        fx.SetTip(secondScope, kRightChannelTip);
    } else if (firstSelected) {
        fx.SetTip(firstScope, kMonoRecordingTip);
    } else if (secondSelected) {
        fx.SetTip(secondScope, kMonoRecordingTip);
    }
}

void HideUsbAndConnectionControls(WizardEffects& fx) {
    // The same numbers as the mixer's kUseUsbAudio, kUseThreeWay, kConnectionGroup, kThroughUnit
    // and kDirectlyToFarEnd.
    for (int id : {1095, 1097, 1193, 1191, 1192}) fx.HideControl(id);
}

}  // namespace kv
