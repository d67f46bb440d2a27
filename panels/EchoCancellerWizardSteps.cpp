// The echo-canceller panel's own parts of the wizard's steps.

#include "panels/WizardPanelSteps.h"

namespace kv {

namespace {

using namespace aec;
// Hidden at the end of EnterChoice and ChoosePlaybackPoints.
constexpr int kChannelCombo = 1141;
// Hidden only when the inputs are chosen for recording.
constexpr int kRunProgress = 1087;

// Sets the point's icon first and then shows it, so it never appears with an old icon; x indexes
// the variant's point table.
void Show(const AudioPointTable& p, int x, int icon, WizardEffects& fx) {
    fx.SetIcon(p[x].icon, icon);
    fx.ShowControl(p[x].icon);
}

// Has no state: every step rebuilds the point table from context.variant and writes only to the
// selection and the effects passed in.
class EchoCancellerWizardSteps final : public WizardPanelSteps {
public:
    // Monitor selects Audio In for recording and shows the other three points unselected, for a
    // count of 1. Each recording command selects a pair: Audio In with Microphone for inputs,
    // Speaker with Audio Out otherwise.
    void EnterChoice(const WizardContext& context, WizardCommand command, WizardSelection& s,
                     WizardEffects& fx) const override {
        const AudioPointTable p = AudioPointsOf(context.variant);
        // Clears any earlier choice, so points flagged in an earlier step cannot stay selected.
        s = {};
        if (command == WizardCommand::Monitor) {
            Show(p, kAudioIn, kIconRecordSelected, fx);
            for (int x : {kSpeaker, kMicrophone, kAudioOut}) Show(p, x, kIconRecord, fx);
            s.m_bRecordPoint[kAudioIn] = true;
            s.m_nRecordPoints = 1;
        } else {
            const bool inputs = command == WizardCommand::RecordInputs;
            // The USB and connection controls are hidden for recording, but not for monitoring.
            HideUsbAndConnectionControls(fx);
            const int first = inputs ? kAudioIn : kSpeaker;
            const int second = inputs ? kMicrophone : kAudioOut;
            Show(p, first, kIconRecordSelected, fx);
            Show(p, second, kIconRecordSelected, fx);
            if (inputs) fx.HideControl(kRunProgress);
            s.m_bRecordPoint[static_cast<std::size_t>(first)] = true;
            s.m_bRecordPoint[static_cast<std::size_t>(second)] = true;
            s.m_nRecordPoints = 2;
        }
        fx.HideControl(kChannelCombo);
    }

    // Always two play points: Speaker and Audio Out when toOutputs is true, Audio In and
    // Microphone when it is false.
    void ChoosePlaybackPoints(const WizardContext& context, bool toOutputs, WizardSelection& s,
                              WizardEffects& fx) const override {
        const AudioPointTable p = AudioPointsOf(context.variant);
        s = {};
        s.m_nPlayPoints = 2;
        const int first = toOutputs ? kSpeaker : kAudioIn;
        const int second = toOutputs ? kAudioOut : kMicrophone;
        for (int x : {first, second}) {
            s.m_bPlayPoint[static_cast<std::size_t>(x)] = true;
            Show(p, x, kIconPlaySelected, fx);
        }
        HideUsbAndConnectionControls(fx);
        fx.HideControl(kChannelCombo);
    }

    // A runState of exactly 1 means the inputs pair; any other value means the outputs pair. Tips
    // are cleared and icons hidden before the scope tips are set.
    void StartRecordingLooks(const WizardContext& context, const WizardSelection& s,
                             WizardEffects& fx) const override {
        const AudioPointTable p = AudioPointsOf(context.variant);
        const bool inputs = context.runState == 1;
        const int first = inputs ? kAudioIn : kSpeaker;
        const int second = inputs ? kMicrophone : kAudioOut;
        for (int x : {first, second}) {
            fx.ClearTip(p[x].icon);
            fx.HideControl(p[x].icon);
        }
        AddRecordingScopeTips(p[first].scope, s.Record(first), p[second].scope, s.Record(second), fx);
    }

    // The selection is not reset here, so the play points chosen earlier stay set next to the two
    // recording points.
    void ChooseRecordOutputs(const WizardContext& context, WizardSelection& s,
                             WizardEffects& fx) const override {
        const AudioPointTable p = AudioPointsOf(context.variant);
        for (int x : {kSpeaker, kAudioOut}) {
            s.m_bRecordPoint[static_cast<std::size_t>(x)] = true;
            Show(p, x, kIconRecordSelected, fx);
        }
        s.m_nRecordPoints = 2;
        fx.SetTip(p[kSpeaker].icon, "Recording Point 1");
        fx.SetTip(p[kAudioOut].icon, "Recording Point 2");
    }

    // Always works on the outputs pair, whatever runState is.
    void StartPlayAndRecordLooks(const WizardContext& context, const WizardSelection& s,
                                 WizardEffects& fx) const override {
        const AudioPointTable p = AudioPointsOf(context.variant);
        for (int x : {kSpeaker, kAudioOut}) {
            fx.ClearTip(p[x].icon);
            fx.HideControl(p[x].icon);
        }
        AddRecordingScopeTips(p[kSpeaker].scope, s.Record(kSpeaker), p[kAudioOut].scope,
                              s.Record(kAudioOut), fx);
    }

    // Audio In and Microphone icons stay visible only while they are play points. After that, only
    // Speaker is recorded, with Audio Out shown unselected.
    void ChooseMonitorOutput(const WizardContext& context, WizardSelection& s,
                             WizardEffects& fx) const override {
        const AudioPointTable p = AudioPointsOf(context.variant);
        for (int x : {kAudioIn, kMicrophone}) {
            if (!s.Play(x)) fx.HideControl(p[x].icon);
        }
        s.m_bRecordPoint[kSpeaker] = true;
        Show(p, kSpeaker, kIconRecordSelected, fx);
        Show(p, kAudioOut, kIconRecord, fx);
        s.m_nRecordPoints = 1;
    }
};

}  // namespace

// A function-local static, built on first call; every call returns the same object.
const WizardPanelSteps& EchoCancellerSteps() {
    static const EchoCancellerWizardSteps steps;
    return steps;
}

}  // namespace kv
