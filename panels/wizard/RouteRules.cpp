/*
 * Turns a selection into the route and tip effects of each panel kind. SetRecordRoutes and
 * SetPlaybackRoutes pick a builder by variant.kind; each builder reads only the flags and counts
 * and returns new effects for the caller to append. Record routes name a test point first and a
 * USB record channel second, while playback routes name a USB play channel first. ClearRecordPoint
 * and ClearPlaybackPoint undo the first flagged point in place and write into the caller's
 * effects.
 */
#include "panels/wizard/RouteRules.h"

#include "panels/wizard/WizardTexts.h"

namespace kv {

namespace {

// StereoRecord leaves the point icons shown only in these run states.
bool IsMonitorState(int state) { return state == 42 || state == 43 || state == 71 || state == 72; }

// With one record point, every flagged point goes to the left record channel. With two, the pair
// is picked by whether Audio In or the speaker is flagged, and its partner goes right without its
// own flag being read.
WizardEffects EchoCancellerRecord(const AudioPointTable& p, const WizardSelection& s) {
    WizardEffects fx;
    if (s.m_nRecordPoints == 1) {
        for (int x = 0; x < p.count; ++x) {
            if (s.Record(x)) fx.AddRoute(p[x].testPoint, kUsbRecordLeft);
        }
    } else if (s.m_nRecordPoints == 2) {
        if (s.Record(AecPoint::AudioIn)) {
            fx.AddRoute(p[AecPoint::AudioIn].testPoint, kUsbRecordLeft);
            fx.AddRoute(p[AecPoint::Microphone].testPoint, kUsbRecordRight);
        }
        if (s.Record(AecPoint::Speaker)) {
            fx.AddRoute(p[AecPoint::Speaker].testPoint, kUsbRecordLeft);
            fx.AddRoute(p[AecPoint::AudioOut].testPoint, kUsbRecordRight);
        }
    }
    return fx;
}

WizardEffects EchoCancellerPlayback(const AudioPointTable& p, const WizardSelection& s) {
    WizardEffects fx;
    if (s.m_nPlayPoints == 1) {
        // The other point of the played point's side would only confuse: Audio In and the
        // microphone hide each other, as do the speaker and Audio Out.
        for (int x = 0; x < p.count; ++x) {
            if (!s.Play(x)) continue;
            // Any flagged point that is none of the first three is taken as Audio Out, whose
            // partner is the speaker.
            const int partner = x == AecPoint::AudioIn    ? AecPoint::Microphone
                                : x == AecPoint::Microphone ? AecPoint::AudioIn
                                : x == AecPoint::Speaker    ? AecPoint::AudioOut
                                                        : AecPoint::Speaker;
            fx.HideControl(p[partner].icon);
        }
        for (int x = 0; x < p.count; ++x) {
            if (s.Play(x)) fx.AddRoute(kUsbPlayLeft, p[x].testPoint);
        }
        return fx;
    }
    // For any count other than one, Audio In and the speaker take the left play channel and every
    // other flagged point takes the right.
    for (int x = 0; x < p.count; ++x) {
        if (!s.Play(x)) continue;
        const bool left = x == AecPoint::AudioIn || x == AecPoint::Speaker;
        fx.AddRoute(left ? kUsbPlayLeft : kUsbPlayRight, p[x].testPoint);
    }
    return fx;
}

bool IsMicrophone(int x) { return x >= MixerPoint::FirstMicrophone && x <= MixerPoint::LastMicrophone; }

// The speaker is routed from fixed test points 11 and 13 when it records alone, and from 11 and 14
// in a pair, not from its table entry. Audio In pairs with each flagged microphone on the right
// channel.
WizardEffects MixerRecord(const AudioPointTable& p, const WizardSelection& s) {
    WizardEffects fx;
    if (s.m_nRecordPoints == 1) {
        for (int x = 0; x < p.count; ++x) {
            if (!s.Record(x)) continue;
            if (x == MixerPoint::Speaker) {
                fx.AddRoute(11, kUsbRecordLeft);
                fx.AddRoute(13, kUsbRecordRight);
            } else {
                fx.AddRoute(p[x].testPoint, kUsbRecordLeft);
            }
        }
    } else if (s.m_nRecordPoints == 2) {
        if (s.Record(MixerPoint::AudioIn)) {
            fx.AddRoute(p[MixerPoint::AudioIn].testPoint, kUsbRecordLeft);
            for (int x = 0; x < p.count; ++x) {
                if (IsMicrophone(x) && s.Record(x)) fx.AddRoute(p[x].testPoint, kUsbRecordRight);
            }
        }
        if (s.Record(MixerPoint::Speaker)) {
            fx.AddRoute(11, kUsbRecordLeft);
            fx.AddRoute(14, kUsbRecordRight);
        }
    }
    return fx;
}

WizardEffects MixerPlayback(const AudioPointTable& p, const WizardSelection& s,
                            const std::string& file) {
    WizardEffects fx;
    const int audioIn = p[MixerPoint::AudioIn].icon;
    const int speaker = p[MixerPoint::Speaker].icon;
    const int audioOut = p[MixerPoint::AudioOut].icon;
    // With one play point, the played point gets the file tip and the other points on its side
    // lose theirs. Audio In hides all microphones, and a microphone hides Audio In but leaves the
    // other microphones shown. The speaker and Audio Out hide each other.
    if (s.m_nPlayPoints == 1) {
        for (int x = 0; x < p.count; ++x) {
            if (!s.Play(x)) continue;
            if (x == MixerPoint::AudioIn) {
                fx.SetTip(audioIn, MixerPlaybackTip(file));
                for (int m = MixerPoint::FirstMicrophone; m <= MixerPoint::LastMicrophone; ++m) {
                    fx.ClearTip(p[m].icon);
                    fx.HideControl(p[m].icon);
                }
                // Audio In is fed at fixed test point 7 rather than from its table entry.
                fx.AddRoute(kUsbPlayLeft, 7);
            } else if (IsMicrophone(x)) {
                fx.SetTip(p[x].icon, MixerPlaybackTip(file));
                fx.ClearTip(audioIn);
                for (int m = MixerPoint::FirstMicrophone; m <= MixerPoint::LastMicrophone; ++m) {
                    if (m != x) fx.ClearTip(p[m].icon);
                }
                fx.HideControl(audioIn);
                fx.AddRoute(kUsbPlayLeft, p[x].testPoint);
            } else if (x == MixerPoint::Speaker) {
                fx.SetTip(speaker, MixerPlaybackTip(file));
                fx.ClearTip(audioOut);
                fx.HideControl(audioOut);
                fx.AddRoute(kUsbPlayLeft, 11);
                fx.AddRoute(kUsbPlayRight, 13);
            } else {
                fx.SetTip(audioOut, MixerPlaybackTip(file));
                fx.ClearTip(speaker);
                fx.HideControl(speaker);
                fx.AddRoute(kUsbPlayLeft, 14);
            }
        }
        return fx;
    }
    // With two play points, the left channel goes to Audio In at test point 7 and the right to
    // each flagged microphone. For the speaker pair, the left channel goes to 11 and 13 and the
    // right to 14. Other counts add nothing.
    if (s.m_nPlayPoints == 2) {
        if (s.Play(MixerPoint::AudioIn)) {
            fx.SetTip(audioIn, MixerLeftTip(file));
            fx.AddRoute(kUsbPlayLeft, 7);
            for (int x = 0; x < p.count; ++x) {
                if (!IsMicrophone(x) || !s.Play(x)) continue;
                fx.SetTip(p[x].icon, MixerRightTip(file));
                fx.AddRoute(kUsbPlayRight, p[x].testPoint);
            }
        }
        if (s.Play(MixerPoint::Speaker)) {
            fx.SetTip(speaker, MixerLeftTip(file));
            fx.SetTip(audioOut, MixerRightTip(file));
            fx.AddRoute(kUsbPlayLeft, 11);
            fx.AddRoute(kUsbPlayLeft, 13);
            fx.AddRoute(kUsbPlayRight, 14);
        }
    }
    return fx;
}

// nth counts flagged points in table order. With one record point, each flagged point goes to both
// record channels under the mono tip. With two, the first goes left and the second right, and any
// later ones are skipped. Unflagged points lose their icon tip.
WizardEffects StereoRecord(const AudioPointTable& p, const WizardSelection& s, int state) {
    WizardEffects fx;
    int nth = 0;
    for (int x = 0; x < p.count; ++x) {
        // Outside the monitor states every icon is hidden, flagged or not.
        if (!IsMonitorState(state)) fx.HideControl(p[x].icon);
        if (!s.Record(x)) {
            fx.ClearTip(p[x].icon);
            continue;
        }
        const std::uint8_t tp = p[x].testPoint;
        if (s.m_nRecordPoints == 1) {
            fx.SetTip(p[x].scope, kMonoRecordingTip);
            fx.AddRoute(tp, kUsbRecordLeft);
            fx.AddRoute(tp, kUsbRecordRight);
        } else if (s.m_nRecordPoints == 2 && nth < 2) {
            fx.SetTip(p[x].scope, nth == 0 ? kLeftChannelTip : kRightChannelTip);
            fx.AddRoute(tp, nth == 0 ? kUsbRecordLeft : kUsbRecordRight);
        }
        ++nth;
    }
    return fx;
}

// All icons are hidden first. With one play point, every flagged point goes to the left play
// channel. With two, the first flagged point in table order goes left and the second right. Any
// other count routes nothing.
WizardEffects StereoPlayback(const AudioPointTable& p, const WizardSelection& s) {
    WizardEffects fx;
    int nth = 0;
    for (int x = 0; x < p.count; ++x) fx.HideControl(p[x].icon);
    for (int x = 0; x < p.count; ++x) {
        if (!s.Play(x)) continue;
        if (s.m_nPlayPoints == 1 || (s.m_nPlayPoints == 2 && nth == 0)) {
            fx.AddRoute(kUsbPlayLeft, p[x].testPoint);
        } else if (s.m_nPlayPoints == 2 && nth == 1) {
            fx.AddRoute(kUsbPlayRight, p[x].testPoint);
        }
        ++nth;
    }
    return fx;
}

}  // namespace

WizardEffects SetRecordRoutes(const WizardContext& context, const WizardSelection& selection) {
    const AudioPointTable p = AudioPointsOf(context.variant);
    switch (context.variant.kind) {
    case PanelKind::EchoCanceller: return EchoCancellerRecord(p, selection);
    case PanelKind::Mixer: return MixerRecord(p, selection);
    case PanelKind::NoiseReduction: {
        WizardEffects fx;
        // One point at most is ever routed.
        if (const int x = selection.FirstRecord(); x >= 0 && p.Has(x)) {
            fx.AddRoute(p[x].testPoint, kUsbRecordLeft);
        }
        return fx;
    }
    case PanelKind::StereoEchoCanceller: return StereoRecord(p, selection, context.runState);
    }
    return {};
}

WizardEffects SetPlaybackRoutes(const WizardContext& context, const WizardSelection& selection) {
    const AudioPointTable p = AudioPointsOf(context.variant);
    switch (context.variant.kind) {
    case PanelKind::EchoCanceller: return EchoCancellerPlayback(p, selection);
    case PanelKind::Mixer: return MixerPlayback(p, selection, context.playFileName);
    case PanelKind::NoiseReduction: {
        WizardEffects fx;
        // Uses the same guard as the record side; the played point also gets the file tip.
        if (const int x = selection.FirstPlay(); x >= 0 && p.Has(x)) {
            fx.AddRoute(kUsbPlayLeft, p[x].testPoint);
            fx.SetTip(p[x].icon, NrPlaybackTip(context.playFileName));
        }
        return fx;
    }
    case PanelKind::StereoEchoCanceller: return StereoPlayback(p, selection);
    }
    return {};
}

// Returns the cleared index, or -1 when nothing valid is flagged, so a caller can hide that point.
// The test point is first routed to itself, then the flag, count and icon are reset. The level bar
// is hidden only when the point has one, that is, a non-zero id.
int ClearRecordPoint(const WizardContext& context, WizardSelection& selection, WizardEffects& effects) {
    const AudioPointTable p = AudioPointsOf(context.variant);
    const int x = selection.FirstRecord();
    if (x < 0 || !p.Has(x)) return -1;
    effects.AddRoute(p[x].testPoint, p[x].testPoint);
    selection.m_bRecordPoint[static_cast<std::size_t>(x)] = false;
    --selection.m_nRecordPoints;
    effects.SetIcon(p[x].icon, kIconRecord);
    if (p[x].levelBar != 0) effects.HideControl(p[x].levelBar);
    return x;
}

// Performs the same undo for the first flagged play point, which also loses its tip; no index is
// returned.
void ClearPlaybackPoint(const WizardContext& context, WizardSelection& selection, WizardEffects& effects) {
    const AudioPointTable p = AudioPointsOf(context.variant);
    const int x = selection.FirstPlay();
    if (x < 0 || !p.Has(x)) return;
    effects.AddRoute(p[x].testPoint, p[x].testPoint);
    selection.m_bPlayPoint[static_cast<std::size_t>(x)] = false;
    --selection.m_nPlayPoints;
    effects.SetIcon(p[x].icon, kIconPlay);
    effects.ClearTip(p[x].icon);
}

// For a.wav the tip reads: The "a.wav" wav file is played to this point.
std::string MixerPlaybackTip(const std::string& fileName) {
    return "The \"" + fileName + "\" wav file is played to this point";
}
std::string MixerLeftTip(const std::string& fileName) {
    return "The left channel of the \"" + fileName + "\" wav file is played to this point";
}
std::string MixerRightTip(const std::string& fileName) {
    return "The right channel of the \"" + fileName + "\" wav file is played to this point";
}
// Unlike the mixer tips, this one does not say wav.
std::string NrPlaybackTip(const std::string& fileName) {
    return "The \"" + fileName + "\" file is played to this point";
}

}  // namespace kv
