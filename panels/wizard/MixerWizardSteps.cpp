// The mixer panel's own parts of the wizard's steps: four microphone points, recording and
// playback tips on the points, and the microphone points left shown while a run goes on.

#include "panels/wizard/PanelWizardSteps.h"
#include "panels/wizard/WizardPanelSteps.h"

#include "panels/diagram/ControlIds.h"

namespace kv {

namespace {

using namespace mixer;

// Sets the record flag alone; the callers then assign m_nRecordPoints as a total instead of
// counting up.
void Select(WizardSelection& s, int x) { s.m_bRecordPoint[static_cast<std::size_t>(x)] = true; }

// True when any point from FirstMicrophone through LastMicrophone inclusive is flagged for
// recording. It is the flag given to AddRecordingScopeTips for the microphone scope.
bool AnyMicrophone(const WizardSelection& s) {
    for (int m = MixerPoint::FirstMicrophone; m <= MixerPoint::LastMicrophone; ++m) {
        if (s.Record(m)) return true;
    }
    return false;
}

// Holds no state, so the one instance from MixerSteps serves every call. Each step rebuilds the
// point table from context.variant and writes only the selection and effects it is given.
class MixerWizardSteps final : public WizardPanelSteps {
public:
    // Monitor shows every point with Audio In alone selected and returns early. RecordInputs shows
    // Audio In and all microphones, with Audio In and the first microphone as the selected pair.
    // Any other command offers the speaker and Audio Out pair through ChooseOutputsToRecord.
    void EnterChoice(const WizardContext& context, WizardCommand command, WizardSelection& s,
                     WizardEffects& fx) const override {
        const AudioPointTable p = AudioPointsOf(context.variant);
        s = {};
        if (command == WizardCommand::Monitor) {
            for (int x = 0; x < p.count; ++x) {
                ShowPoint(p, x, x == MixerPoint::AudioIn ? kIconRecordSelected : kIconRecord, fx);
            }
            Select(s, MixerPoint::AudioIn);
            s.m_nRecordPoints = 1;
            return;
        }
        // Only the recording commands reach this; Monitor leaves the USB and connection controls
        // as they were.
        HideUsbAndConnectionControls(fx);
        if (command == WizardCommand::RecordInputs) {
            ShowPoint(p, MixerPoint::AudioIn, kIconRecordSelected, fx);
            fx.SetTip(p[MixerPoint::AudioIn].icon, "Recording Point 1");
            // All microphones share one tip because the one chosen becomes the second point beside
            // Audio In.
            for (int m = MixerPoint::FirstMicrophone; m <= MixerPoint::LastMicrophone; ++m) {
                ShowPoint(p, m, m == MixerPoint::FirstMicrophone ? kIconRecordSelected : kIconRecord, fx);
                fx.SetTip(p[m].icon, "Recording Point 2");
            }
            Select(s, MixerPoint::AudioIn);
            Select(s, MixerPoint::FirstMicrophone);
            // With two points, MixerRecord routes Audio In to the left record channel and each
            // flagged microphone to the right.
            s.m_nRecordPoints = 2;
        } else {
            ChooseOutputsToRecord(p, MixerPoint::Speaker, MixerPoint::AudioOut, s, fx);
        }
    }

    // Both branches select exactly two play points, matching the count set first. They are either
    // the speaker and Audio Out, or Audio In and the first microphone with the other microphones
    // shown under the plain play icon.
    void ChoosePlaybackPoints(const WizardContext& context, bool toOutputs, WizardSelection& s,
                              WizardEffects& fx) const override {
        const AudioPointTable p = AudioPointsOf(context.variant);
        s = {};
        s.m_nPlayPoints = 2;
        // Sets the flag and the selected icon only; the count was already set to 2.
        const auto play = [&](int x) {
            s.m_bPlayPoint[static_cast<std::size_t>(x)] = true;
            ShowPoint(p, x, kIconPlaySelected, fx);
        };
        if (toOutputs) {
            play(MixerPoint::Speaker);
            play(MixerPoint::AudioOut);
        } else {
            play(MixerPoint::AudioIn);
            play(MixerPoint::FirstMicrophone);
            for (int m = MixerPoint::FirstMicrophone + 1; m <= MixerPoint::LastMicrophone; ++m) {
                ShowPoint(p, m, kIconPlay, fx);
            }
            fx.SetTip(p[MixerPoint::AudioIn].icon, "Play Point 1");
        }
        HideUsbAndConnectionControls(fx);
    }

    // In run state 1 the tips on Audio In and the microphones are cleared and Audio In's icon is
    // hidden before the scope tips are added. Any other state hides the recorded speaker and Audio
    // Out pair.
    void StartRecordingLooks(const WizardContext& context, const WizardSelection& s,
                             WizardEffects& fx) const override {
        const AudioPointTable p = AudioPointsOf(context.variant);
        if (context.runState == 1) {
            // The microphone points stay shown: a click moves the recorded microphone live.
            fx.ClearTip(p[MixerPoint::AudioIn].icon);
            for (int m = MixerPoint::FirstMicrophone; m <= MixerPoint::LastMicrophone; ++m) {
                fx.ClearTip(p[m].icon);
            }
            fx.HideControl(p[MixerPoint::AudioIn].icon);
            AddRecordingScopeTips(kAudioInScope, s.Record(MixerPoint::AudioIn), kMicrophoneScope, AnyMicrophone(s), fx);
            return;
        }
        HideRecordedPair(p, MixerPoint::Speaker, MixerPoint::AudioOut, s, fx);
    }

    // The selection is kept, not reset, so the play points chosen earlier still decide whether
    // Audio In's icon stays shown.
    void ChooseRecordOutputs(const WizardContext& context, WizardSelection& s,
                             WizardEffects& fx) const override {
        const AudioPointTable p = AudioPointsOf(context.variant);
        if (!s.Play(MixerPoint::AudioIn)) fx.HideControl(p[MixerPoint::AudioIn].icon);
        ChooseOutputsToRecord(p, MixerPoint::Speaker, MixerPoint::AudioOut, s, fx);
    }

    void StartPlayAndRecordLooks(const WizardContext& context, const WizardSelection& s,
                                 WizardEffects& fx) const override {
        HideRecordedPair(AudioPointsOf(context.variant), MixerPoint::Speaker, MixerPoint::AudioOut, s, fx);
    }

    // Works like ChooseRecordOutputs, except that the speaker and Audio Out pair goes to
    // ChooseSpeakerToMonitor.
    void ChooseMonitorOutput(const WizardContext& context, WizardSelection& s,
                             WizardEffects& fx) const override {
        const AudioPointTable p = AudioPointsOf(context.variant);
        if (!s.Play(MixerPoint::AudioIn)) fx.HideControl(p[MixerPoint::AudioIn].icon);
        ChooseSpeakerToMonitor(p, MixerPoint::Speaker, MixerPoint::AudioOut, s, fx);
    }
};

}  // namespace

// A function-local static, built on the first call and returned by reference on every call.
const WizardPanelSteps& MixerSteps() {
    static const MixerWizardSteps steps;
    return steps;
}

}  // namespace kv
