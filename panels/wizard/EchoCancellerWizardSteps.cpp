// The echo-canceller panel's own parts of the wizard's steps.

#include "panels/wizard/WizardPanelSteps.h"

#include "panels/diagram/ControlIds.h"

namespace kv {

namespace {

using namespace aec;

class EchoCancellerWizardSteps final : public WizardPanelSteps {
public:
    void EnterChoice(const WizardContext& context, WizardCommand command, WizardSelection& s,
                     WizardEffects& fx) const override {
        const AudioPointTable p = AudioPointsOf(context.variant);
        s = {};
        if (command == WizardCommand::Monitor) {
            ShowPoint(p, kAudioIn, kIconRecordSelected, fx);
            for (int x : {kSpeaker, kMicrophone, kAudioOut}) ShowPoint(p, x, kIconRecord, fx);
            s.m_bRecordPoint[kAudioIn] = true;
            s.m_nRecordPoints = 1;
        } else {
            const bool inputs = command == WizardCommand::RecordInputs;
            HideUsbAndConnectionControls(fx);
            const int first = inputs ? kAudioIn : kSpeaker;
            const int second = inputs ? kMicrophone : kAudioOut;
            ShowPoint(p, first, kIconRecordSelected, fx);
            ShowPoint(p, second, kIconRecordSelected, fx);
            if (inputs) fx.HideControl(kRunProgress);
            s.m_bRecordPoint[static_cast<std::size_t>(first)] = true;
            s.m_bRecordPoint[static_cast<std::size_t>(second)] = true;
            s.m_nRecordPoints = 2;
        }
        fx.HideControl(kChannelCombo);
    }

    void ChoosePlaybackPoints(const WizardContext& context, bool toOutputs, WizardSelection& s,
                              WizardEffects& fx) const override {
        const AudioPointTable p = AudioPointsOf(context.variant);
        s = {};
        s.m_nPlayPoints = 2;
        const int first = toOutputs ? kSpeaker : kAudioIn;
        const int second = toOutputs ? kAudioOut : kMicrophone;
        for (int x : {first, second}) {
            s.m_bPlayPoint[static_cast<std::size_t>(x)] = true;
            ShowPoint(p, x, kIconPlaySelected, fx);
        }
        HideUsbAndConnectionControls(fx);
        fx.HideControl(kChannelCombo);
    }

    void StartRecordingLooks(const WizardContext& context, const WizardSelection& s,
                             WizardEffects& fx) const override {
        const bool inputs = context.runState == 1;
        HideRecordedPair(AudioPointsOf(context.variant), inputs ? kAudioIn : kSpeaker,
                         inputs ? kMicrophone : kAudioOut, s, fx);
    }

    void ChooseRecordOutputs(const WizardContext& context, WizardSelection& s,
                             WizardEffects& fx) const override {
        ChooseOutputsToRecord(AudioPointsOf(context.variant), kSpeaker, kAudioOut, s, fx);
    }

    void StartPlayAndRecordLooks(const WizardContext& context, const WizardSelection& s,
                                 WizardEffects& fx) const override {
        HideRecordedPair(AudioPointsOf(context.variant), kSpeaker, kAudioOut, s, fx);
    }

    void ChooseMonitorOutput(const WizardContext& context, WizardSelection& s,
                             WizardEffects& fx) const override {
        const AudioPointTable p = AudioPointsOf(context.variant);
        for (int x : {kAudioIn, kMicrophone}) {
            if (!s.Play(x)) fx.HideControl(p[x].icon);
        }
        ChooseSpeakerToMonitor(p, kSpeaker, kAudioOut, s, fx);
    }
};

}  // namespace

const WizardPanelSteps& EchoCancellerSteps() {
    static const EchoCancellerWizardSteps steps;
    return steps;
}

}  // namespace kv
