/*
 * Turns the engine's audio messages into scope frames. ClassifyFeed first decides whether a
 * message carries buffers, the run progress or nothing. RecordedFeed or PlayedFeed then says which
 * scope shows which buffer, under which label. The other panels go through PointFrames, which uses
 * the same ScopeOfPoint and BufferOfPoint that PlanRunStart uses. The noise-reduction panel uses
 * only its first selected point and its two fixed scopes, plus a peak level for the level bar.
 */
#include "panels/wizard/ScopeFeedRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "panels/diagram/ControlIds.h"
#include "panels/wizard/RunStartRules.h"

namespace kv {

namespace {

std::string Numbered(const char* format, int n) {
    char text[64];
    // snprintf truncates at the buffer size and always ends the string, so a long text cannot
    // overrun it.
    std::snprintf(text, sizeof text, format, n);
    return text;
}

std::string NoiseReductionLabel(int state, int x) {
    const bool input = x < NrPoint::Inputs;
    // State 2 always numbers the point as an input, x + 1. Outputs count from x - 3, so point 5
    // reads as output channel 2.
    if (state == 2) return Numbered("Recorded input channel %d", x + 1);
    if (state == 42 || state == 72) {
        return input ? Numbered("Monitored input channel %d", x + 1)
                     : Numbered("Monitored output channel %d", x - 3);
    }
    return Numbered("Recorded output channel %d", x - 3);
}

// One frame per scope of the selected points, each with the buffer of its channel.
ScopeFeed PointFrames(const WizardContext& context, const WizardSelection& s, int mode, bool recording,
                      const std::array<std::string, 2>& labels, int points) {
    const AudioPointTable p = AudioPointsOf(context.variant);
    ScopeFeed feed;
    std::set<int> scopes;
    for (int x = 0; x < p.count; ++x) {
        if (!(recording ? s.Record(x) : s.Play(x))) continue;
        const int scope = ScopeOfPoint(context, x, mode, recording);
        // Only the first selected point of a scope makes a frame; a later point that shares the
        // scope is skipped.
        if (!scopes.insert(scope).second) continue;
        const int buffer = points == 1 ? 0 : BufferOfPoint(context, s, x, recording);
        feed.frames.push_back({scope, buffer, labels[static_cast<std::size_t>(buffer)]});
    }
    return feed;
}

}  // namespace

FeedKind ClassifyFeed(bool update, std::intptr_t lParam, bool micRunning, bool speakerRunning, int mode) {
    // The order matters. A negative lParam is dropped first. lParam 2 is progress for either
    // message and is tested before update, so it never reaches the buffer cases.
    if (lParam < 0) return FeedKind::Ignore;
    if (lParam == 2) return speakerRunning ? FeedKind::Progress : FeedKind::Ignore;
    if (update) return micRunning && mode >= 1 && mode <= 4 ? FeedKind::Buffers : FeedKind::Ignore;
    return speakerRunning && (mode == 0 || mode == 3 || mode == 4) ? FeedKind::Buffers : FeedKind::Ignore;
}

int NoiseReductionLevel(const std::int16_t* samples, std::size_t count) {
    // In int: the peak of −32768 is 32768, which a 16-bit magnitude would turn negative.
    int peak = 0;
    for (std::size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    // A peak of 1000 gives 60, and the full-scale 32768 gives 90.3, truncated to 90. A count of 0
    // or an all-zero buffer leaves the peak at 0 and gives 0.
    return peak >= 1 ? static_cast<int>(20.0 * std::log10(static_cast<double>(peak))) : 0;
}

ScopeFeed RecordedFeed(const WizardContext& context, const WizardSelection& s, int mode,
                       const std::int16_t* first, std::size_t count) {
    if (context.variant.kind == PanelKind::NoiseReduction) {
        ScopeFeed feed;
        const int x = s.FirstRecord();
        const int scope = context.runState == 2 ? nr::kInputScope : nr::kOutputScope;
        // With no record point selected the scope still gets one frame, on buffer 0 with no label,
        // and levelBar stays 0.
        if (x < 0) {
            feed.frames.push_back({scope, 0, {}});
            return feed;
        }
        feed.levelBar = AudioPointsOf(context.variant)[x].levelBar;
        feed.level = NoiseReductionLevel(first, count);
        feed.frames.push_back({scope, 0, NoiseReductionLabel(context.runState, x)});
        return feed;
    }
    // Modes 1 and 3 record and the others monitor. Two record points split the label into Left and
    // Right, matching buffers 0 and 1.
    const std::string label = mode == 1 || mode == 3 ? "Recorded Signal" : "Monitored Signal";
    const std::array<std::string, 2> labels =
        s.m_nRecordPoints == 1 ? std::array<std::string, 2>{label, label}
                               : std::array<std::string, 2>{label + " - Left", label + " - Right"};
    return PointFrames(context, s, mode, true, labels, s.m_nRecordPoints);
}

ScopeFeed PlayedFeed(const WizardContext& context, const WizardSelection& s, int mode,
                     const std::array<std::string, 2>& playLabels) {
    if (context.variant.kind == PanelKind::NoiseReduction) {
        ScopeFeed feed;
        const int x = s.FirstPlay();
        const std::string label =
            x < 0 ? std::string() : Numbered("Playing to channel %d", mode == 0 ? x - 3 : x + 1);
        feed.frames.push_back({mode == 0 ? nr::kOutputScope : nr::kInputScope, 0, label});
        return feed;
    }
    return PointFrames(context, s, mode, false, playLabels, s.m_nPlayPoints);
}

}  // namespace kv
