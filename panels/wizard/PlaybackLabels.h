#pragma once
// The labels of a playback on the scopes: "Playing " and the file's name without its folder and
// its extension, with " - Left" and " - Right" when the file's two channels go to two points.

#include <array>
#include <string>

namespace kv {

// "Playing voice.test" for "/x/voice.test.wav"; a name without a '.' is kept whole.
std::string PlaybackLabel(const std::string& playFile);

// m_strPlayLabel: [0] the only or the left playback channel's label, [1] the right one's.
std::array<std::string, 2> PlaybackLabels(const std::string& playFile, int playPoints);

}  // namespace kv
