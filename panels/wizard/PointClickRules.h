#pragma once
// What a click on a point icon does, panel by panel and state by state: the selection changes in
// place, and the effects say what the panel must show and send. A click on a number that is not
// one of the panel's points, or in a state where no rule names the point, is not taken and
// changes nothing.

#include "panels/wizard/WizardContext.h"
#include "panels/wizard/WizardEffects.h"
#include "panels/wizard/WizardSelection.h"

namespace kv {

WizardEffects ClickPoint(const WizardContext& context, WizardSelection& selection, int point);

}  // namespace kv
