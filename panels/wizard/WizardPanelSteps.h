#pragma once
// The parts of the wizard's steps where the four routing panels differ: which points a command
// preselects and with which looks, which controls it hides, and the looks of the steps that start
// a run or choose the second set of points. The driver does everything the panels share.

#include "panels/wizard/WizardCommands.h"
#include "panels/wizard/WizardContext.h"
#include "panels/wizard/WizardEffects.h"
#include "panels/wizard/WizardSelection.h"

namespace kv {

class WizardPanelSteps {
public:
    virtual ~WizardPanelSteps() = default;

    // Record inputs, Record outputs or Monitor: the preselection (every other flag cleared, the
    // count set) and the looks, the controls the command hides included.
    virtual void EnterChoice(const WizardContext& context, WizardCommand command,
                             WizardSelection& selection, WizardEffects& fx) const = 0;
    // A playback file was chosen: the playback points, their looks and the controls hidden.
    virtual void ChoosePlaybackPoints(const WizardContext& context, bool toOutputs,
                                      WizardSelection& selection, WizardEffects& fx) const = 0;
    // Next in 1 or 61: tips and icons before the recording starts.
    virtual void StartRecordingLooks(const WizardContext& context, const WizardSelection& selection,
                                     WizardEffects& fx) const = 0;
    // Next in 31: the outputs preselected for recording (not the noise-reduction panel).
    virtual void ChooseRecordOutputs(const WizardContext& context, WizardSelection& selection,
                                     WizardEffects& fx) const = 0;
    // Next in 32: tips and icons before playing and recording starts.
    virtual void StartPlayAndRecordLooks(const WizardContext& context, const WizardSelection& selection,
                                         WizardEffects& fx) const = 0;
    // Next in 41: the output preselected for monitoring (not the noise-reduction panel).
    virtual void ChooseMonitorOutput(const WizardContext& context, WizardSelection& selection,
                                     WizardEffects& fx) const = 0;
    // Whether the panel sets 1083 to "Stop" itself when it starts a run from this state; the
    // stereo panel leaves that to its run start.
    virtual bool SetsStopBeforeStart(int /*state*/) const { return true; }
};

const WizardPanelSteps& StepsOf(PanelKind kind);

// Rule R: the scope tips of a recording from one pair of points, first and second, when
// `firstSelected` and `secondSelected` say which of the two are recorded.
void AddRecordingScopeTips(int firstScope, bool firstSelected, int secondScope, bool secondSelected,
                           WizardEffects& fx);

// The controls that the record and play commands hide on the echo-canceller and mixer panels:
// "Use USB Audio", "Use 3-Way" and the speaker-connection group.
void HideUsbAndConnectionControls(WizardEffects& fx);

// Point x shown with the icon (a point the table does not have is left alone).
void ShowPoint(const AudioPointTable& p, int x, int icon, WizardEffects& fx);

// The speaker and Audio Out selected to be recorded, shown as selected, with the tips that say
// which goes left ("Recording Point 1") and which right.
void ChooseOutputsToRecord(const AudioPointTable& p, int speaker, int audioOut, WizardSelection& s,
                           WizardEffects& fx);

// After playing to the inputs was confirmed: the speaker chosen to be monitored, Audio Out shown
// as the other choice.
void ChooseSpeakerToMonitor(const AudioPointTable& p, int speaker, int audioOut, WizardSelection& s,
                            WizardEffects& fx);

// A recording from the pair first and second starts: their icons give way to the scopes, which
// tell by rule R where each point goes in the file.
void HideRecordedPair(const AudioPointTable& p, int first, int second, const WizardSelection& s,
                      WizardEffects& fx);

}  // namespace kv
