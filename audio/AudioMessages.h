#pragma once
// What the record and play engine's threads post to their window. Each message carries its own
// copy of the samples as its payload, and wParam points into that payload, so the window may use
// the data for as long as it keeps the payload, whatever the threads do next.
//
//   WM_AUDIO_FINISHED  wParam 0 playback reached the end of its data, 102 the playback or the
//                      monitor device would not open (or went away), 202 the recording device
//                      would not open, 203 the recording buffers could not be queued, 204 the
//                      recording device delivered nothing for three seconds (or went away),
//                      posted once the user has answered the engine's box about it;
//                      lParam 0; no payload.
//   WM_AUDIO_UPDATE    from the microphone thread: wParam = the `addresses` array of an
//                      AudioChannelsPayload, lParam = bytes per channel (at least 1024);
//                      from the speaker thread: wParam = &AudioProgressPayload::percent, lParam 2.
//   WM_AUDIO_PLAYED    wParam = the `addresses` array of an AudioChannelsPayload holding the
//                      samples just queued for playback; lParam = bytes per channel.
//
// Every message carries the number of the run that posted it (CAudioWizard::RunId), so that a
// window can tell a late message of an earlier run from one of the run going on.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/system/WindowMessages.h"

namespace kv {

struct AudioRunPayload : MessagePayload {
    int runId = 0;
};

// Six channel entries of 16-bit samples, one channel each, in order. An entry without a channel
// is nullptr; two entries may point at the same samples (mono playback feeds both scopes).
struct AudioChannelsPayload final : AudioRunPayload {
    std::array<std::vector<char>, 6> channels;
    std::array<const char*, 6> addresses{};
};

struct AudioProgressPayload final : AudioRunPayload {
    std::uint32_t percent = 0;
};

// The samples of entry `buffer` (0 to 5), at most `count`, read at once into a copy of the
// window's own. Only what the payload itself holds is read: an entry that is none of its
// channels gives nothing.
inline std::vector<std::int16_t> ChannelSamples(const AudioChannelsPayload& payload, int buffer, std::size_t count) {
    if (buffer < 0 || buffer >= static_cast<int>(payload.addresses.size())) return {};
    const char* address = payload.addresses[static_cast<std::size_t>(buffer)];
    if (address == nullptr) return {};
    for (const std::vector<char>& channel : payload.channels) {
        if (channel.empty() || channel.data() != address) continue;
        std::vector<std::int16_t> samples(std::min(count, channel.size() / sizeof(std::int16_t)));
        std::memcpy(samples.data(), address, samples.size() * sizeof(std::int16_t));
        return samples;
    }
    return {};
}

// The run a message was posted by; 0 for a message that carries no run number.
inline int AudioRunOf(const MessagePayload* payload) {
    const auto* run = dynamic_cast<const AudioRunPayload*>(payload);
    return run != nullptr ? run->runId : 0;
}

}  // namespace kv
