#pragma once
// The route operations of the routing panels as pure rules: what SetRecordRoutes and
// SetPlaybackRoutes send and change for the selection in force, and the noise-reduction panel's
// single-point clears. (Which points ResetRoutes gives back is each panel's profile.)

#include <string>

#include "panels/wizard/WizardContext.h"
#include "panels/wizard/WizardEffects.h"
#include "panels/wizard/WizardSelection.h"

namespace kv {

// Routes the selected record or monitor points to USB record 9 and 10.
WizardEffects SetRecordRoutes(const WizardContext& context, const WizardSelection& selection);
// Routes USB playback 1 and 2 to the selected playback points and hides what the playback makes
// meaningless.
WizardEffects SetPlaybackRoutes(const WizardContext& context, const WizardSelection& selection);

// Noise reduction: clears the first selected record point (its route reset, icon 145, level bar
// hidden) and returns its number, or −1 (and changes nothing) when none was selected.
int ClearRecordPoint(const WizardContext& context, WizardSelection& selection, WizardEffects& effects);
// Noise reduction: clears the first selected playback point (route reset, icon 146, tip removed).
void ClearPlaybackPoint(const WizardContext& context, WizardSelection& selection, WizardEffects& effects);

// The playback tips of the mixer and noise-reduction panels.
std::string MixerPlaybackTip(const std::string& fileName);
std::string MixerLeftTip(const std::string& fileName);
std::string MixerRightTip(const std::string& fileName);
std::string NrPlaybackTip(const std::string& fileName);

}  // namespace kv
