// The mixer panel's own parts of the wizard's steps: four microphone points, recording and
// playback tips on the points, and the microphone points left shown while a run goes on.

#include "panels/WizardPanelSteps.h"

namespace kv {

namespace {

using namespace mixer;

// Sets the icon before showing the control, so the point never appears with a stale icon.
void Show(const AudioPointTable& p, int x, int icon, WizardEffects& fx) {
    fx.SetIcon(p[x].icon, icon);
    fx.ShowControl(p[x].icon);
}

// Marks the point only; each caller sets m_nRecordPoints itself.
void Select(WizardSelection& s, int x) { s.m_bRecordPoint[static_cast<std::size_t>(x)] = true; }

// Checks the kMicrophones points that start at kFirstMicrophone; one recorded microphone is enough
// to return true.
bool AnyMicrophone(const WizardSelection& s) {
    for (int m = kFirstMicrophone; m < kFirstMicrophone + kMicrophones; ++m) {
        if (s.Record(m)) return true;
    }
    return false;
}

// Has no state: each step rebuilds the point table from context.variant.
class MixerWizardSteps final : public WizardPanelSteps {
public:
    // The recording commands always count 2 points. For inputs these are Audio In and the first
    // microphone, though every microphone point is shown with the same "Recording Point 2" tip.
    void EnterChoice(const WizardContext& context, WizardCommand command, WizardSelection& s,
                     WizardEffects& fx) const override {
        const AudioPointTable p = AudioPointsOf(context.variant);
        s = {};
        if (command == WizardCommand::Monitor) {
            // Monitor shows every point in the variant's table, with only Audio In selected, and
            // returns before the USB and connection controls are hidden.
            for (int x = 0; x < p.count; ++x) Show(p, x, x == kAudioIn ? kIconRecordSelected : kIconRecord, fx);
            Select(s, kAudioIn);
            s.m_nRecordPoints = 1;
            return;
        }
        HideUsbAndConnectionControls(fx);
        if (command == WizardCommand::RecordInputs) {
            Show(p, kAudioIn, kIconRecordSelected, fx);
            fx.SetTip(p[kAudioIn].icon, "Recording Point 1");
            for (int m = kFirstMicrophone; m < kFirstMicrophone + kMicrophones; ++m) {
                Show(p, m, m == kFirstMicrophone ? kIconRecordSelected : kIconRecord, fx);
                fx.SetTip(p[m].icon, "Recording Point 2");
            }
            Select(s, kAudioIn);
            Select(s, kFirstMicrophone);
        } else {
            Show(p, kSpeaker, kIconRecordSelected, fx);
            Show(p, kAudioOut, kIconRecordSelected, fx);
            fx.SetTip(p[kSpeaker].icon, "Recording Point 1");
            fx.SetTip(p[kAudioOut].icon, "Recording Point 2");
            Select(s, kSpeaker);
            Select(s, kAudioOut);
        }
        s.m_nRecordPoints = 2;
    }

    // When toOutputs is false, Audio In and the first microphone are played, and the other
    // microphones are shown with the plain play icon.
    void ChoosePlaybackPoints(const WizardContext& context, bool toOutputs, WizardSelection& s,
                              WizardEffects& fx) const override {
        const AudioPointTable p = AudioPointsOf(context.variant);
        s = {};
        s.m_nPlayPoints = 2;
        const auto play = [&](int x) {
            s.m_bPlayPoint[static_cast<std::size_t>(x)] = true;
            Show(p, x, kIconPlaySelected, fx);
        };
        if (toOutputs) {
            play(kSpeaker);
            play(kAudioOut);
        } else {
            play(kAudioIn);
            play(kFirstMicrophone);
            // Starts after the first microphone, which play() has already marked and shown as
            // selected.
            for (int m = kFirstMicrophone + 1; m < kFirstMicrophone + kMicrophones; ++m) Show(p, m, kIconPlay, fx);
            fx.SetTip(p[kAudioIn].icon, "Play Point 1");
        }
        HideUsbAndConnectionControls(fx);
    }

    // runState 1 is the inputs run; any other value falls through to the outputs looks.
    void StartRecordingLooks(const WizardContext& context, const WizardSelection& s,
                             WizardEffects& fx) const override {
        const AudioPointTable p = AudioPointsOf(context.variant);
        if (context.runState == 1) {
            // The microphone points stay shown: a click moves the recorded microphone live.
            fx.ClearTip(p[kAudioIn].icon);
            for (int m = kFirstMicrophone; m < kFirstMicrophone + kMicrophones; ++m) fx.ClearTip(p[m].icon);
            fx.HideControl(p[kAudioIn].icon);
            // The scopes are the mixer's fixed scope ids, not entries of p. The microphone scope
            // counts as selected if any microphone is recorded.
            AddRecordingScopeTips(kAudioInScope, s.Record(kAudioIn), kMicrophoneScope, AnyMicrophone(s), fx);
            return;
        }
        OutputRecordingLooks(p, s, fx);
    }

    // Leaves earlier play points in s, and hides Audio In unless it is being played.
    void ChooseRecordOutputs(const WizardContext& context, WizardSelection& s,
                             WizardEffects& fx) const override {
        const AudioPointTable p = AudioPointsOf(context.variant);
        if (!s.Play(kAudioIn)) fx.HideControl(p[kAudioIn].icon);
        for (int x : {kSpeaker, kAudioOut}) {
            Select(s, x);
            Show(p, x, kIconRecordSelected, fx);
        }
        s.m_nRecordPoints = 2;
        fx.SetTip(p[kSpeaker].icon, "Recording Point 1");
        fx.SetTip(p[kAudioOut].icon, "Recording Point 2");
    }

    void StartPlayAndRecordLooks(const WizardContext& context, const WizardSelection& s,
                                 WizardEffects& fx) const override {
        OutputRecordingLooks(AudioPointsOf(context.variant), s, fx);
    }

    // Only Speaker is recorded; Audio Out is shown unselected, and Audio In stays visible only if
    // it is a play point.
    void ChooseMonitorOutput(const WizardContext& context, WizardSelection& s,
                             WizardEffects& fx) const override {
        const AudioPointTable p = AudioPointsOf(context.variant);
        if (!s.Play(kAudioIn)) fx.HideControl(p[kAudioIn].icon);
        Select(s, kSpeaker);
        Show(p, kSpeaker, kIconRecordSelected, fx);
        Show(p, kAudioOut, kIconRecord, fx);
        s.m_nRecordPoints = 1;
    }

private:
    // Shared by the outputs case of StartRecordingLooks and by StartPlayAndRecordLooks.
    static void OutputRecordingLooks(const AudioPointTable& p, const WizardSelection& s, WizardEffects& fx) {
        for (int x : {kSpeaker, kAudioOut}) {
            fx.ClearTip(p[x].icon);
            fx.HideControl(p[x].icon);
        }
        AddRecordingScopeTips(kSpeakerScope, s.Record(kSpeaker), kAudioOutScope, s.Record(kAudioOut), fx);
    }
};

}  // namespace

// A function-local static, built on first call and returned by StepsOf for the mixer kind.
const WizardPanelSteps& MixerSteps() {
    static const MixerWizardSteps steps;
    return steps;
}

}  // namespace kv
