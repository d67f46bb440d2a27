/*
 * Turns the transport's rules into plain functions of their arguments: output count and
 * channel-file rate from the input count, pause toggling of audio modes, the side and scope label
 * of an output's playback file, the copy list that saves a recording, and the wave-file error
 * texts. None of them touches the panel or the device; the panel passes in its state and acts on
 * what comes back.
 */
#include "panels/soundcard/SoundCardTransport.h"

#include <cstdio>

#include "audio/CAudioWizard.h"
#include "audio/SplitFileName.h"
#include "panels/wizard/WizardContext.h"

namespace kv::soundcard {

int OutputChannelsFor(int inputs) { return inputs == 2 ? 2 : 4; }

// Example: a 48000 stream with 6 inputs gives 2 × 48000 / 6 = 16000; an input count of 0 or less
// returns 0 and so never divides by zero.
int ChannelFileRate(int sampleRate, int inputs) { return inputs > 0 ? 2 * sampleRate / inputs : 0; }

// Modes outside the three run pairs come back unchanged, so Pause leaves idle or unknown modes
// alone.
int PauseToggled(int mode) {
    switch (mode) {
    case AUDIO_MODE_RECORD: return AUDIO_MODE_RECORD_PAUSED;
    case AUDIO_MODE_RECORD_PAUSED: return AUDIO_MODE_RECORD;
    case AUDIO_MODE_PLAY: return AUDIO_MODE_PLAY_PAUSED;
    case AUDIO_MODE_PLAY_PAUSED: return AUDIO_MODE_PLAY;
    case AUDIO_MODE_PLAY_RECORD: return AUDIO_MODE_PLAY_RECORD_PAUSED;
    case AUDIO_MODE_PLAY_RECORD_PAUSED: return AUDIO_MODE_PLAY_RECORD;
    default: return mode;
    }
}

int PlayChannelSide(bool leftShown, bool rightChecked) {
    if (!leftShown) return 0;
    return rightChecked ? 2 : 1;
}

std::string PlayChannelLabel(const std::string& file, int side) {
    std::string label = FileNameOf(file);
    // Only the last dot is cut, so "take.1.wav" becomes "take.1"; a name without a dot stays
    // whole.
    if (const auto dot = label.find_last_of('.'); dot != std::string::npos) label.erase(dot);
    if (side == 1) label += " - Left";
    if (side == 2) label += " - Right";
    return label;
}

std::vector<RecordingCopy> RecordingCopies(const std::string& recording, const std::string& chosen, int inputs,
                                           std::span<const bool> inputMarked) {
    // With two inputs the recording is one stereo file, copied whole whatever the marks say.
    if (inputs == 2) return {{recording, chosen}};
    std::vector<RecordingCopy> copies;
    // k is 1-based for the file suffix but reads inputMarked[k-1]; the loop ends at the shorter of
    // inputs and the span, and unmarked inputs get no copy.
    for (int k = 1; k <= inputs && k <= static_cast<int>(inputMarked.size()); ++k) {
        if (!inputMarked[static_cast<std::size_t>(k - 1)]) continue;
        copies.push_back({SplitChannelFileName(recording, k), SplitChannelFileName(chosen, k)});
    }
    return copies;
}

std::string UnableToOpenText(const std::string& path) { return "Unable to open file: " + path; }

std::string WrongRateText(int expected, int found) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "The current setup supports wav files with %d samples per second, \nwhile this file has %d samples "
                  "per second",
                  expected, found);
    return text;
}

}  // namespace kv::soundcard
