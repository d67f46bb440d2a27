/*
 * Works out, as data and not as calls on controls, what a routing panel sets when a run starts.
 * PlanRunStart makes one pass over the point table for playback and one for capture. In each pass,
 * BufferOfPoint picks the left or right buffer of a selected point and ScopeOfPoint picks the
 * scope that shows it. The tips, scope resets, icons and engine fields are gathered into one
 * RunStart. Modes 0, 3 and 4 run the playback pass; modes 1 to 4 run the capture pass, so 3 and 4
 * run both.
 */
#include "panels/wizard/RunStartRules.h"

#include <set>

#include "panels/diagram/ControlIds.h"
#include "panels/wizard/PlaybackLabels.h"
#include "panels/wizard/WizardTexts.h"

namespace kv {

namespace {

bool Plays(int mode) { return mode == 0 || mode == 3 || mode == 4; }
bool Captures(int mode) { return mode >= 1 && mode <= 4; }

bool Selected(const WizardSelection& s, int x, bool recording) { return recording ? s.Record(x) : s.Play(x); }

}  // namespace

int BufferOfPoint(const WizardContext& context, const WizardSelection& s, int point, bool recording) {
    switch (context.variant.kind) {
    // On the echo-canceller and mixer panels the point alone fixes the buffer: AudioIn and Speaker
    // take 0, every other point takes 1.
    case PanelKind::EchoCanceller: return point == AecPoint::AudioIn || point == AecPoint::Speaker ? 0 : 1;
    case PanelKind::Mixer: return point == MixerPoint::AudioIn || point == MixerPoint::Speaker ? 0 : 1;
    case PanelKind::NoiseReduction: return 0;
    case PanelKind::StereoEchoCanceller: {
        // The selected points in table order: the first is left, the second right.
        int nth = 0;
        // Counts the selected points that come before this one. With points 2 and 5 selected,
        // point 2 counts 0 and gets buffer 0; point 5 counts 1 and gets buffer 1.
        for (int x = 0; x < point; ++x) nth += Selected(s, x, recording) ? 1 : 0;
        return nth == 0 ? 0 : 1;
    }
    }
    return 0;
}

int ScopeOfPoint(const WizardContext& context, int point, int mode, bool recording) {
    if (context.variant.kind != PanelKind::NoiseReduction) return AudioPointsOf(context.variant)[point].scope;
    // The noise-reduction panel has only two scopes. Playback goes to the output scope in mode 0
    // and to the input scope otherwise. A recording goes to the input scope only in state 2.
    if (!recording) return mode == 0 ? nr::kOutputScope : nr::kInputScope;
    return context.runState == 2 ? nr::kInputScope : nr::kOutputScope;
}

RunStart PlanRunStart(const WizardContext& context, const WizardSelection& s, int mode,
                      const std::string& playFile) {
    const PanelKind kind = context.variant.kind;
    const AudioPointTable p = AudioPointsOf(context.variant);
    RunStart start;
    std::set<int> shown;  // a group scope is reset once
    // Several points can share a scope, such as the mixer's group scope, or a noise-reduction
    // scope reached in both passes; the set makes sure each scope is reset once.
    const auto resetScope = [&](int scope) {
        if (shown.insert(scope).second) start.looks.ResetScope(scope);
    };

    if (Plays(mode)) {
        start.playLabels = PlaybackLabels(playFile, s.m_nPlayPoints);
        if (kind != PanelKind::NoiseReduction) {
            for (int x = 0; x < p.count; ++x) {
                if (!s.Play(x)) continue;
                // With a single playback point its scope always takes buffer 0, whichever point it
                // is.
                const int buffer = s.m_nPlayPoints == 1 ? 0 : BufferOfPoint(context, s, x, false);
                start.looks.SetTip(p[x].scope, start.playLabels[static_cast<std::size_t>(buffer)]);
            }
        }
        start.showProgress = true;
        for (int x = 0; x < p.count; ++x) {
            if (s.Play(x)) resetScope(ScopeOfPoint(context, x, mode, false));
        }
    }
    if (Captures(mode)) {
        for (int x = 0; x < p.count; ++x) {
            if (!s.Record(x)) continue;
            resetScope(ScopeOfPoint(context, x, mode, true));
            if (kind == PanelKind::NoiseReduction) start.looks.ShowControl(p[x].levelBar);
            if (kind == PanelKind::StereoEchoCanceller) {
                // One record point gets the mono tip; with two, the point's buffer picks the left
                // or right tip.
                const char* tip = s.m_nRecordPoints == 1                         ? kMonoRecordingTip
                                  : BufferOfPoint(context, s, x, true) == 0 ? kLeftChannelTip
                                                                             : kRightChannelTip;
                start.looks.SetTip(p[x].scope, tip);
            }
        }
    }
    // The other points show as points to monitor next.
    if ((context.runState == 43 || context.runState == 72) &&
        (kind == PanelKind::EchoCanceller || kind == PanelKind::StereoEchoCanceller)) {
        // In these monitor states every icon in the table gets the record icon, not only the icons
        // of unselected points.
        for (int x = 0; x < p.count; ++x) start.looks.SetIcon(p[x].icon, kIconRecord);
    }
    // The noise-reduction panel sets two channels only for a capture run and leaves channels unset
    // for playback alone. The other panels take the record point count, and all of them except the
    // mixer take the setup's sample rate.
    if (kind == PanelKind::NoiseReduction) {
        if (Captures(mode)) {
            start.channels = 2;
            start.unsplit = true;
        }
    } else {
        start.channels = s.m_nRecordPoints;
        start.unsplit = true;
        start.sampleRateFromSetup = kind != PanelKind::Mixer;
    }
    start.stopButton = kind == PanelKind::StereoEchoCanceller;
    return start;
}

}  // namespace kv
