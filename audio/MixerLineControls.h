#pragma once
// Builds the mixer-line objects of a named sound card: the one that sets its recording level,
// and the speaker line with its wave-output source.

#include <memory>
#include <string>

#include "audio/CAudioCtrl.h"

namespace kv {

// The line that controls the recording level of the card, or none. On a card with several
// recording sources the microphone is chosen and every other source is muted.
std::unique_ptr<CAudioCtrl> CreateRecordControls(const std::string& cardName);

// The speaker line (master) and its wave-output source (wave) of the card; either may be none.
// Whatever the two held before is released first.
void CreatePlaybackControls(const std::string& cardName, std::unique_ptr<CAudioCtrl>& master,
                            std::unique_ptr<CAudioCtrl>& wave);

}  // namespace kv
