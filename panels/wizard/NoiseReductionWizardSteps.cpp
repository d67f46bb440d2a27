// The noise-reduction panel's own parts of the wizard's steps: one point of 2 or 4 channels, and
// the recorded output that follows the played input.

#include "panels/wizard/PanelWizardSteps.h"
#include "panels/wizard/WizardPanelSteps.h"

#include "panels/diagram/ControlIds.h"

namespace kv {

namespace {

// Points 0 to NrPoint::Inputs - 1 are inputs, and c + NrPoint::Inputs is the output of input c.
// Only the first variant.channels of each half are shown.
class NoiseReductionWizardSteps final : public WizardPanelSteps {
public:
    // Exactly one record point ends up selected: input 0 for Monitor and RecordInputs, output 0
    // otherwise. Example with 2 channels and an output command: first is NrPoint::Inputs, points
    // NrPoint::Inputs and NrPoint::Inputs + 1 are shown, and the first of them is selected.
    void EnterChoice(const WizardContext& context, WizardCommand command, WizardSelection& s,
                     WizardEffects& fx) const override {
        const AudioPointTable p = AudioPointsOf(context.variant);
        const int n = context.variant.channels;
        s = {};
        int first = 0;
        if (command == WizardCommand::Monitor) {
            for (int c = 0; c < n; ++c) {
                ShowPoint(p, c, kIconRecord, fx);
                ShowPoint(p, c + NrPoint::Inputs, kIconRecord, fx);
            }
            // The loop gave input 0 the plain icon; this makes the icon match the flag set below.
            fx.SetIcon(p[0].icon, kIconRecordSelected);
        } else {
            first = command == WizardCommand::RecordInputs ? 0 : NrPoint::Inputs;
            for (int c = 0; c < n; ++c) ShowPoint(p, first + c, c == 0 ? kIconRecordSelected : kIconRecord, fx);
        }
        s.m_bRecordPoint[static_cast<std::size_t>(first)] = true;
        s.m_nRecordPoints = 1;
    }

    void ChoosePlaybackPoints(const WizardContext& context, bool toOutputs, WizardSelection& s,
                              WizardEffects& fx) const override {
        const AudioPointTable p = AudioPointsOf(context.variant);
        const int first = toOutputs ? NrPoint::Inputs : 0;
        s = {};
        // Starting at 1 leaves the first point of the half to be shown once, with the selected
        // icon.
        for (int c = 1; c < context.variant.channels; ++c) ShowPoint(p, first + c, kIconPlay, fx);
        s.m_bPlayPoint[static_cast<std::size_t>(first)] = true;
        s.m_nPlayPoints = 1;
        ShowPoint(p, first, kIconPlaySelected, fx);
        // Recording index NrPoint::Inputs, input 0's output, matches the play point first, which
        // is 0 in this branch.
        if (!toOutputs) {
            // The output of the played channel is what gets recorded.
            s.m_bRecordPoint[NrPoint::Inputs] = true;
            s.m_nRecordPoints = 1;
            ShowPoint(p, NrPoint::Inputs, kIconRecordSelected, fx);
        }
        fx.HideControl(nr::kUseUsbAudio);
    }

    // Nothing changes on this panel when a recording run starts.
    void StartRecordingLooks(const WizardContext&, const WizardSelection&, WizardEffects&) const override {}

    // Playing to the inputs starts at once: each played channel's output is recorded.
    void ChooseRecordOutputs(const WizardContext& context, WizardSelection& s,
                             WizardEffects& fx) const override {
        const AudioPointTable p = AudioPointsOf(context.variant);
        for (int c = 0; c < NrPoint::Inputs; ++c) {
            if (!s.Play(c)) continue;
            s.m_bRecordPoint[static_cast<std::size_t>(c + NrPoint::Inputs)] = true;
            ShowPoint(p, c + NrPoint::Inputs, kIconRecordSelected, fx);
        }
        // The count is set to 1 however many flags the loop set; SetRecordRoutes routes only the
        // first flagged point on this panel.
        s.m_nRecordPoints = 1;
    }

    void StartPlayAndRecordLooks(const WizardContext&, const WizardSelection&, WizardEffects&) const override {}
    // Monitoring flags the outputs of the played inputs just as recording does.
    void ChooseMonitorOutput(const WizardContext& context, WizardSelection& s, WizardEffects& fx) const override {
        ChooseRecordOutputs(context, s, fx);
    }
};

}  // namespace

const WizardPanelSteps& NoiseReductionSteps() {
    static const NoiseReductionWizardSteps steps;
    return steps;
}

}  // namespace kv
