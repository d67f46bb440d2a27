#pragma once
// What a routing panel's StartAudioRun sets before it starts the engine: the playback labels and
// the scope tips, the scopes reset and shown at the selected points, the icons of a monitor run,
// the run progress bar, and the engine fields that depend on the selection. The panel then hides
// Cancel, starts the engine and, when it started, greys its menus (and sets "Stop" where asked).

#include <array>
#include <optional>
#include <string>

#include "panels/wizard/WizardContext.h"
#include "panels/wizard/WizardEffects.h"
#include "panels/wizard/WizardSelection.h"

namespace kv {

struct RunStart {
    WizardEffects looks;
    std::array<std::string, 2> playLabels;  // m_strPlayLabel
    bool showProgress = false;              // the run progress bar: range 0 to 100, shown
    std::optional<int> channels;            // the engine's m_nChannels, when the panel sets it
    bool unsplit = false;                   // the engine's m_bSplitChannels := false
    bool sampleRateFromSetup = false;       // the engine's m_nSampleRate := the setup's
    bool stopButton = false;                // 1083 reads "Stop" once the run has started
};

RunStart PlanRunStart(const WizardContext& context, const WizardSelection& selection, int mode,
                      const std::string& playFile);

// Which of the two buffers of a two-point run a point's scope shows: 0 the left (or only)
// channel, 1 the right one. `recording`: of the record points, else of the playback points.
int BufferOfPoint(const WizardContext& context, const WizardSelection& selection, int point, bool recording);

// The scope that shows a point: its own, the mixer's group scope, or the noise-reduction panel's
// scope for the run's mode and state.
int ScopeOfPoint(const WizardContext& context, int point, int mode, bool recording);

}  // namespace kv
