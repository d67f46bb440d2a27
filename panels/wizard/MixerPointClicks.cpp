// Point clicks of the mixer panel: one microphone at a time for recording and for playback (the
// change is routed at once, also while a run goes on), and a monitor point that moves between the
// four group scopes beside the diagram.

#include "panels/diagram/ControlIds.h"
#include "panels/wizard/PanelPointClicks.h"
#include "panels/wizard/PointEdit.h"

namespace kv {

namespace {

using namespace mixer;

bool IsMicrophone(int x) { return x >= MixerPoint::FirstMicrophone && x <= MixerPoint::LastMicrophone; }

// Recording Audio In with one microphone: a click moves the microphone, or clears it.
void OneMicrophoneRecord(PointEdit& e, int k) {
    if (e.s.Record(k)) {
        e.UnselectRecord(k);
        e.fx.AddRoute(kUsbRecordRight, kUsbRecordRight);
        return;
    }
    for (int m = MixerPoint::FirstMicrophone; m <= MixerPoint::LastMicrophone; ++m) {
        if (m != k && e.s.Record(m)) {
            e.UnselectRecord(m);
            break;
        }
    }
    e.SelectRecord(k);
    e.fx.AddRoute(e.p[k].testPoint, e.s.Record(MixerPoint::AudioIn) ? kUsbRecordRight : kUsbRecordLeft);
}

void OneMicrophonePlayback(PointEdit& e, int k) {
    if (e.s.Play(k)) {
        e.UnselectPlay(k);
        e.fx.AddRoute(e.p[k].testPoint, e.p[k].testPoint);
        return;
    }
    for (int m = MixerPoint::FirstMicrophone; m <= MixerPoint::LastMicrophone; ++m) {
        if (m != k && e.s.Play(m)) {
            e.UnselectPlay(m);
            e.fx.AddRoute(e.p[m].testPoint, e.p[m].testPoint);
            break;
        }
    }
    e.SelectPlay(k);
    e.fx.AddRoute(e.s.Play(MixerPoint::AudioIn) ? kUsbPlayRight : kUsbPlayLeft, e.p[k].testPoint);
}

// Monitoring moves to Audio In alone.
void MonitorAudioIn(PointEdit& e) {
    for (int y = 0; y < e.p.count; ++y) {
        if (y != MixerPoint::AudioIn) e.MarkRecord(y, false);
    }
    e.MarkRecord(MixerPoint::AudioIn, true);
    e.fx.ResetScope(kAudioInScope);
    e.fx.HideControl(kSpeakerScope);
    e.fx.HideControl(kMicrophoneScope);
    e.fx.HideControl(kAudioOutScope);
    e.RouteToBothRecordChannels(MixerPoint::AudioIn);
}

// Monitoring moves to the speaker or to Audio Out; while playing to the inputs (43) the inputs
// are not touched.
void MonitorOutput(PointEdit& e, int x, bool alsoInputs) {
    const int other = x == MixerPoint::Speaker ? MixerPoint::AudioOut : MixerPoint::Speaker;
    e.MarkRecord(x, true);
    e.MarkRecord(other, false);
    e.ResetScopeOf(x);
    e.fx.HideControl(e.p[other].scope);
    if (alsoInputs) {
        e.MarkRecord(MixerPoint::AudioIn, false);
        for (int m = MixerPoint::FirstMicrophone; m <= MixerPoint::LastMicrophone; ++m) {
            e.MarkRecord(m, false);
        }
        e.fx.HideControl(kAudioInScope);
        e.fx.HideControl(kMicrophoneScope);
    }
    e.RouteToBothRecordChannels(x);
}

// Monitoring moves to microphone k; the other microphones get their own signal back.
void MonitorMicrophone(PointEdit& e, int k) {
    e.MarkRecord(MixerPoint::AudioIn, false);
    e.MarkRecord(MixerPoint::Speaker, false);
    e.MarkRecord(MixerPoint::AudioOut, false);
    e.fx.ResetScope(kMicrophoneScope);
    e.fx.HideControl(kAudioInScope);
    e.fx.HideControl(kSpeakerScope);
    e.fx.HideControl(kAudioOutScope);
    for (int m = MixerPoint::FirstMicrophone; m <= MixerPoint::LastMicrophone; ++m) {
        const std::uint8_t tp = e.p[m].testPoint;
        e.MarkRecord(m, m == k);
        if (m == k) {
            e.fx.AddRoute(tp, kUsbRecordLeft);
            e.fx.AddRoute(tp, kUsbRecordRight);
        } else {
            e.fx.AddRoute(tp, tp);
        }
    }
}

}  // namespace

WizardEffects ClickMixerPoint(const WizardContext& context, WizardSelection& selection, int x) {
    const AudioPointTable points = AudioPointsOf(context.variant);
    WizardEffects fx;
    PointEdit e(points, selection, fx);
    const bool microphone = IsMicrophone(x);
    const bool output = x == MixerPoint::Speaker || x == MixerPoint::AudioOut;
    const int state = context.runState;

    if (microphone && (state == 1 || state == 2)) {
        OneMicrophoneRecord(e, x);
    } else if (microphone && (state == 31 || state == 33 || state == 41 || state == 43)) {
        OneMicrophonePlayback(e, x);
    } else if (x == MixerPoint::AudioIn && state == 1) {
        e.ToggleRecord(x);
    } else if (output && (state == 32 || state == 61)) {
        e.ToggleRecord(x);
    } else if (output && state == 21) {
        e.TogglePlay(x);
    } else if (x == MixerPoint::AudioIn && (state == 31 || state == 41)) {
        e.TogglePlay(x);
    } else if (state == 71 || (output && state == 42)) {
        e.MonitorSelect(x);
    } else if (x == MixerPoint::AudioIn && state == 72 && !selection.Record(x)) {
        MonitorAudioIn(e);
    } else if (output && (state == 72 || state == 43) && !selection.Record(x)) {
        MonitorOutput(e, x, state == 72);
    } else if (microphone && state == 72) {
        MonitorMicrophone(e, x);
    } else {
        return NotTaken();
    }
    return fx;
}

}  // namespace kv
