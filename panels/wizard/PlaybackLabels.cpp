/*
 * Builds scope labels from a playback file. PlaybackLabel drops the folder through FileNameOf and
 * then the last extension. PlaybackLabels gives a left and a right label unless exactly one play
 * point is used, in which case the second label is empty.
 */
#include "panels/wizard/PlaybackLabels.h"

#include "panels/wizard/WizardContext.h"

namespace kv {

std::string PlaybackLabel(const std::string& playFile) {
    std::string name = FileNameOf(playFile);
    // Only the last '.' is cut, so "a.b.wav" gives "a.b".
    if (const auto dot = name.find_last_of('.'); dot != std::string::npos) name.erase(dot);
    return "Playing " + name;
}

std::array<std::string, 2> PlaybackLabels(const std::string& playFile, int playPoints) {
    const std::string label = PlaybackLabel(playFile);
    if (playPoints == 1) return {label, {}};
    return {label + " - Left", label + " - Right"};
}

}  // namespace kv
