#pragma once
// The wizard's steps of each routing panel, behind StepsOf, which picks them by panel kind.

#include "panels/wizard/WizardPanelSteps.h"

namespace kv {

const WizardPanelSteps& EchoCancellerSteps();
const WizardPanelSteps& MixerSteps();
const WizardPanelSteps& NoiseReductionSteps();
const WizardPanelSteps& StereoSteps();

}  // namespace kv
