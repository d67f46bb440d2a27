#pragma once
// The wizard's steps as plans: each handler of a routing panel asks for the plan of its event and
// carries it out. The plan follows the state rows and the panel's own steps; an event that means
// nothing in the state it finds gives an empty plan.
//
//   Tools command        PlanCommand; a play command ends with ChoosePlaybackFile, whose answer
//                        the panel gives to PlanPlaybackFile (or PlanPlaybackFileCancelled)
//   button 1083          PlanRecordPlay
//   Cancel               PlanCancelRun
//   WM_AUDIO_FINISHED    PlanAudioFinished, once AudioRunGuard has accepted the message

#include <cstdint>
#include <string>

#include "panels/wizard/WizardCommands.h"
#include "panels/wizard/WizardContext.h"
#include "panels/wizard/WizardPlan.h"
#include "panels/wizard/WizardSelection.h"

namespace kv {

WizardPlan PlanCommand(const WizardContext& context, const WizardSelection& selection,
                       WizardCommand command);
WizardPlan PlanPlaybackFile(const WizardContext& context, const WizardSelection& selection,
                            WizardCommand command, const std::string& path);
WizardPlan PlanPlaybackFileCancelled();
WizardPlan PlanRecordPlay(const WizardContext& context, const WizardSelection& selection);
WizardPlan PlanCancelRun(const WizardContext& context);
// The end code of a recording whose device stopped delivering (it went away): the engine has
// shown its box and completed the record files with what was recorded up to then.
inline constexpr std::uintptr_t kRecordingDeviceStopped = 204;

// code 0: the playback reached its end, taken as a press of 1083; kRecordingDeviceStopped in a
// run that saves a copy of its recording: ended as Stop ends it, copy dialog included; any other
// code: a wave device failed and the run ends without the copy dialog.
WizardPlan PlanAudioFinished(const WizardContext& context, const WizardSelection& selection,
                             std::uintptr_t code);

}  // namespace kv
