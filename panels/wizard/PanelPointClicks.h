#pragma once
// The click rules of each routing panel, behind ClickPoint, which has checked the point number.

#include "panels/wizard/WizardContext.h"
#include "panels/wizard/WizardEffects.h"
#include "panels/wizard/WizardSelection.h"

namespace kv {

WizardEffects ClickEchoCancellerPoint(const WizardContext& context, WizardSelection& selection, int point);
WizardEffects ClickMixerPoint(const WizardContext& context, WizardSelection& selection, int point);
WizardEffects ClickNoiseReductionPoint(const WizardContext& context, WizardSelection& selection, int point);
WizardEffects ClickStereoPoint(const WizardContext& context, WizardSelection& selection, int point);

// An effects record for a click that means nothing.
WizardEffects NotTaken();

}  // namespace kv
