// The echo-canceller panel's own parts of the wizard's steps.

#include "panels/wizard/PanelWizardSteps.h"
#include "panels/wizard/WizardPanelSteps.h"

#include "panels/diagram/ControlIds.h"

namespace kv {

namespace {

// Supplies the echo canceller's share of the wizard steps, rebuilding the point table from the
// context's variant on each call and writing the marks into the selection and look changes into
// fx; it holds no state of its own.
class EchoCancellerWizardSteps final : public WizardPanelSteps {
public:
    void EnterChoice(const WizardContext& context, WizardCommand command, WizardSelection& s,
                     WizardEffects& fx) const override {
        const AudioPointTable p = AudioPointsOf(context.variant);
        // The selection is reset first, so marks from an earlier choice never carry over, and the
        // counts set below match the marks.
        s = {};
        // Monitoring starts with Audio In marked and the other three points shown as unselected
        // record icons.
        if (command == WizardCommand::Monitor) {
            ShowPoint(p, AecPoint::AudioIn, kIconRecordSelected, fx);
            for (int x : {AecPoint::Speaker, AecPoint::Microphone, AecPoint::AudioOut}) {
                ShowPoint(p, x, kIconRecord, fx);
            }
            s.m_bRecordPoint[AecPoint::AudioIn] = true;
            s.m_nRecordPoints = 1;
        } else {
            // Any command other than Monitor and RecordInputs records the output pair, Speaker and
            // Audio Out.
            const bool inputs = command == WizardCommand::RecordInputs;
            HideUsbAndConnectionControls(fx);
            const int first = inputs ? AecPoint::AudioIn : AecPoint::Speaker;
            const int second = inputs ? AecPoint::Microphone : AecPoint::AudioOut;
            ShowPoint(p, first, kIconRecordSelected, fx);
            ShowPoint(p, second, kIconRecordSelected, fx);
            if (inputs) fx.HideControl(kRunProgress);
            s.m_bRecordPoint[static_cast<std::size_t>(first)] = true;
            s.m_bRecordPoint[static_cast<std::size_t>(second)] = true;
            s.m_nRecordPoints = 2;
        }
        // The channel combo is hidden whichever branch ran.
        fx.HideControl(aec::kChannelCombo);
    }

    void ChoosePlaybackPoints(const WizardContext& context, bool toOutputs, WizardSelection& s,
                              WizardEffects& fx) const override {
        const AudioPointTable p = AudioPointsOf(context.variant);
        s = {};
        s.m_nPlayPoints = 2;
        // toOutputs plays into Speaker and Audio Out, otherwise into Audio In and Microphone; both
        // points are marked and the count is 2.
        const int first = toOutputs ? AecPoint::Speaker : AecPoint::AudioIn;
        const int second = toOutputs ? AecPoint::AudioOut : AecPoint::Microphone;
        for (int x : {first, second}) {
            s.m_bPlayPoint[static_cast<std::size_t>(x)] = true;
            ShowPoint(p, x, kIconPlaySelected, fx);
        }
        HideUsbAndConnectionControls(fx);
        fx.HideControl(aec::kChannelCombo);
    }

    void StartRecordingLooks(const WizardContext& context, const WizardSelection& s,
                             WizardEffects& fx) const override {
        // Run state 1 hides the input pair; any other state hides the output pair.
        const bool inputs = context.runState == 1;
        HideRecordedPair(AudioPointsOf(context.variant), inputs ? AecPoint::AudioIn : AecPoint::Speaker,
                         inputs ? AecPoint::Microphone : AecPoint::AudioOut, s, fx);
    }

    void ChooseRecordOutputs(const WizardContext& context, WizardSelection& s,
                             WizardEffects& fx) const override {
        ChooseOutputsToRecord(AudioPointsOf(context.variant), AecPoint::Speaker, AecPoint::AudioOut, s, fx);
    }

    void StartPlayAndRecordLooks(const WizardContext& context, const WizardSelection& s,
                                 WizardEffects& fx) const override {
        HideRecordedPair(AudioPointsOf(context.variant), AecPoint::Speaker, AecPoint::AudioOut, s, fx);
    }

    void ChooseMonitorOutput(const WizardContext& context, WizardSelection& s,
                             WizardEffects& fx) const override {
        const AudioPointTable p = AudioPointsOf(context.variant);
        // Input points not chosen for playback lose their icons before the speaker choice is made.
        for (int x : {AecPoint::AudioIn, AecPoint::Microphone}) {
            if (!s.Play(x)) fx.HideControl(p[x].icon);
        }
        ChooseSpeakerToMonitor(p, AecPoint::Speaker, AecPoint::AudioOut, s, fx);
    }
};

}  // namespace

// The function-local static is built once on first call and the same reference is returned
// afterwards; C++ makes that first construction thread-safe.
const WizardPanelSteps& EchoCancellerSteps() {
    static const EchoCancellerWizardSteps steps;
    return steps;
}

}  // namespace kv
