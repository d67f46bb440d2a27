#pragma once
// The idle look after a run (ResetRunView) as a plan: tips removed, points and scopes hidden,
// Back and Save back, Cancel gone, the panel's layout controls shown again, the state idle and
// every selection flag cleared. The variant's `algorithm` and `channels` are the setup record's
// (the echo canceller shows its channel combo for two channels and "Use 3-Way" for 514 and 515;
// the stereo panel its speaker-connection group for 517).

#include "panels/wizard/WizardContext.h"
#include "panels/wizard/WizardPlan.h"
#include "panels/wizard/WizardSelection.h"

namespace kv {

WizardPlan PlanResetRunView(const WizardContext& context, const WizardSelection& selection);

}  // namespace kv
