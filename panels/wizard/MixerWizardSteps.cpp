// The mixer panel's own parts of the wizard's steps: four microphone points, recording and
// playback tips on the points, and the microphone points left shown while a run goes on.

#include "panels/wizard/WizardPanelSteps.h"

#include "panels/diagram/ControlIds.h"

namespace kv {

namespace {

using namespace mixer;

void Select(WizardSelection& s, int x) { s.m_bRecordPoint[static_cast<std::size_t>(x)] = true; }

bool AnyMicrophone(const WizardSelection& s) {
    for (int m = kFirstMicrophone; m < kFirstMicrophone + kMicrophones; ++m) {
        if (s.Record(m)) return true;
    }
    return false;
}

class MixerWizardSteps final : public WizardPanelSteps {
public:
    void EnterChoice(const WizardContext& context, WizardCommand command, WizardSelection& s,
                     WizardEffects& fx) const override {
        const AudioPointTable p = AudioPointsOf(context.variant);
        s = {};
        if (command == WizardCommand::Monitor) {
            for (int x = 0; x < p.count; ++x) {
                ShowPoint(p, x, x == kAudioIn ? kIconRecordSelected : kIconRecord, fx);
            }
            Select(s, kAudioIn);
            s.m_nRecordPoints = 1;
            return;
        }
        HideUsbAndConnectionControls(fx);
        if (command == WizardCommand::RecordInputs) {
            ShowPoint(p, kAudioIn, kIconRecordSelected, fx);
            fx.SetTip(p[kAudioIn].icon, "Recording Point 1");
            for (int m = kFirstMicrophone; m < kFirstMicrophone + kMicrophones; ++m) {
                ShowPoint(p, m, m == kFirstMicrophone ? kIconRecordSelected : kIconRecord, fx);
                fx.SetTip(p[m].icon, "Recording Point 2");
            }
            Select(s, kAudioIn);
            Select(s, kFirstMicrophone);
            s.m_nRecordPoints = 2;
        } else {
            ChooseOutputsToRecord(p, kSpeaker, kAudioOut, s, fx);
        }
    }

    void ChoosePlaybackPoints(const WizardContext& context, bool toOutputs, WizardSelection& s,
                              WizardEffects& fx) const override {
        const AudioPointTable p = AudioPointsOf(context.variant);
        s = {};
        s.m_nPlayPoints = 2;
        const auto play = [&](int x) {
            s.m_bPlayPoint[static_cast<std::size_t>(x)] = true;
            ShowPoint(p, x, kIconPlaySelected, fx);
        };
        if (toOutputs) {
            play(kSpeaker);
            play(kAudioOut);
        } else {
            play(kAudioIn);
            play(kFirstMicrophone);
            for (int m = kFirstMicrophone + 1; m < kFirstMicrophone + kMicrophones; ++m) ShowPoint(p, m, kIconPlay, fx);
            fx.SetTip(p[kAudioIn].icon, "Play Point 1");
        }
        HideUsbAndConnectionControls(fx);
    }

    void StartRecordingLooks(const WizardContext& context, const WizardSelection& s,
                             WizardEffects& fx) const override {
        const AudioPointTable p = AudioPointsOf(context.variant);
        if (context.runState == 1) {
            // The microphone points stay shown: a click moves the recorded microphone live.
            fx.ClearTip(p[kAudioIn].icon);
            for (int m = kFirstMicrophone; m < kFirstMicrophone + kMicrophones; ++m) fx.ClearTip(p[m].icon);
            fx.HideControl(p[kAudioIn].icon);
            AddRecordingScopeTips(kAudioInScope, s.Record(kAudioIn), kMicrophoneScope, AnyMicrophone(s), fx);
            return;
        }
        HideRecordedPair(p, kSpeaker, kAudioOut, s, fx);
    }

    void ChooseRecordOutputs(const WizardContext& context, WizardSelection& s,
                             WizardEffects& fx) const override {
        const AudioPointTable p = AudioPointsOf(context.variant);
        if (!s.Play(kAudioIn)) fx.HideControl(p[kAudioIn].icon);
        ChooseOutputsToRecord(p, kSpeaker, kAudioOut, s, fx);
    }

    void StartPlayAndRecordLooks(const WizardContext& context, const WizardSelection& s,
                                 WizardEffects& fx) const override {
        HideRecordedPair(AudioPointsOf(context.variant), kSpeaker, kAudioOut, s, fx);
    }

    void ChooseMonitorOutput(const WizardContext& context, WizardSelection& s,
                             WizardEffects& fx) const override {
        const AudioPointTable p = AudioPointsOf(context.variant);
        if (!s.Play(kAudioIn)) fx.HideControl(p[kAudioIn].icon);
        ChooseSpeakerToMonitor(p, kSpeaker, kAudioOut, s, fx);
    }
};

}  // namespace

const WizardPanelSteps& MixerSteps() {
    static const MixerWizardSteps steps;
    return steps;
}

}  // namespace kv
