#pragma once
// What a routing panel does with the engine's WM_AUDIO_UPDATE and WM_AUDIO_PLAYED: which scope
// shows which of the message's buffers under which label, the noise-reduction panel's level bar,
// and the run progress. The panel reads the buffers at once and keeps no pointer to them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "panels/wizard/WizardContext.h"
#include "panels/wizard/WizardSelection.h"

namespace kv {

enum class FeedKind {
    Ignore,    // a negative lParam, a run flag that is down, or a mode that does not fit
    Progress,  // lParam 2 while the speaker runs: the run progress bar to the 16-bit value
    Buffers,   // lParam / 2 samples per buffer, for the scopes
};

// `update`: WM_AUDIO_UPDATE (recorded buffers), else WM_AUDIO_PLAYED (played buffers).
FeedKind ClassifyFeed(bool update, std::intptr_t lParam, bool micRunning, bool speakerRunning, int mode);

struct ScopeFrame {
    int scope = 0;
    int buffer = 0;  // 0 the left (or only) channel, 1 the right one
    std::string label;
    bool operator==(const ScopeFrame&) const = default;
};

struct ScopeFeed {
    std::vector<ScopeFrame> frames;
    int levelBar = 0;  // noise reduction: the bar to set, 0 for none
    int level = 0;     // its position
};

// WM_AUDIO_UPDATE: the recorded buffers; `first` holds buffer 0 (for the level).
ScopeFeed RecordedFeed(const WizardContext& context, const WizardSelection& selection, int mode,
                       const std::int16_t* first, std::size_t count);
// WM_AUDIO_PLAYED: the played buffers under the playback labels.
ScopeFeed PlayedFeed(const WizardContext& context, const WizardSelection& selection, int mode,
                     const std::array<std::string, 2>& playLabels);

// The noise-reduction level of a buffer: 20 × log10 of its peak, truncated; 0 when silent.
int NoiseReductionLevel(const std::int16_t* samples, std::size_t count);

}  // namespace kv
