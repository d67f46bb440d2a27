#pragma once
// The labels the routing panels' scopes can show, for the drawing checks: recording or
// monitoring one point or two (the left and right channel of the recording), and playing the
// last recording, which the play dialogs propose, to one point or two.

#include <memory>
#include <string>
#include <vector>

#include "audio/COSCView.h"
#include "tests/panels/DiagramChecks.h"

namespace kv::test {

inline std::vector<std::string> RoutingScopeLabels() {
    std::vector<std::string> labels;
    for (const std::string label : {"Recorded Signal", "Monitored Signal", "Playing LastRecorded"}) {
        for (const char* side : {"", " - Left", " - Right"}) labels.push_back(label + side);
    }
    return labels;
}

// Playing a recording under the name the copy dialog proposes: more than a small scope holds,
// so these may lose characters from the middle of the name.
inline std::vector<std::string> LongPlaybackLabels() {
    const std::string label = "Playing Record_Dec 13 2024 10-09-47";
    return {label, label + " - Left", label + " - Right"};
}

// Every scope with the routing labels and `more` whole, and with the long playback labels as
// they fit.
inline std::vector<std::string> RoutingScopeFaults(const DiagramChecks& checks,
                                                   const std::vector<std::unique_ptr<COSCView>>& scopes,
                                                   const std::vector<std::string>& more = {}) {
    std::vector<std::string> labels = RoutingScopeLabels();
    labels.insert(labels.end(), more.begin(), more.end());
    std::vector<std::string> faults;
    for (const auto& scope : scopes) {
        for (const std::string& fault : checks.ScopeLabels(*scope, labels)) faults.push_back(fault);
        for (const std::string& fault : checks.ScopeLabels(*scope, LongPlaybackLabels(), true)) faults.push_back(fault);
    }
    return faults;
}

}  // namespace kv::test
