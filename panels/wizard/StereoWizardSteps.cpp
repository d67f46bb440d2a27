// The stereo echo-canceller panel's own parts of the wizard's steps: the second microphone of
// the 531 program, and scope tips and hidden icons left to the record routes and the run start.

#include "panels/wizard/PanelWizardSteps.h"
#include "panels/wizard/WizardPanelSteps.h"

#include "panels/diagram/ControlIds.h"

namespace kv {

namespace {

// Hides the three controls of the connection group. The Monitor entry returns before this and
// leaves them as they are.
void HideConnectionGroup(WizardEffects& fx) {
    for (int id : {stereo::kConnectionGroup, stereo::kThroughUnit, stereo::kDirectlyToFarEnd}) fx.HideControl(id);
}

// The three outputs shown, the given ones selected with `selected`, the others with `other`.
void ShowOutputs(const AudioPointTable& p, std::initializer_list<int> chosen, int selected, int other,
                 WizardEffects& fx) {
    // All three outputs are shown. An output listed in chosen gets the selected icon and the rest
    // get the other one; for example, chosen {LeftSpeaker, AudioOut} leaves RightSpeaker with the
    // other icon.
    for (int x : {StereoPoint::LeftSpeaker, StereoPoint::RightSpeaker, StereoPoint::AudioOut}) {
        bool in = false;
        for (int c : chosen) in = in || c == x;
        ShowPoint(p, x, in ? selected : other, fx);
    }
}

// The stereo panel's hooks into the shared wizard steps. It keeps no state of its own, so the
// single instance from StereoSteps serves every call.
class StereoWizardSteps final : public WizardPanelSteps {
public:
    void EnterChoice(const WizardContext& context, WizardCommand command, WizardSelection& s,
                     WizardEffects& fx) const override {
        const AudioPointTable p = AudioPointsOf(context.variant);
        // Each entry starts from an empty selection, so nothing chosen in an earlier run stays
        // selected.
        s = {};
        if (command == WizardCommand::Monitor) {
            // Monitor shows every point with the record icon and preselects AudioInLeft as the one
            // monitor point.
            for (int x = 0; x < p.count; ++x) ShowPoint(p, x, kIconRecord, fx);
            fx.SetIcon(p[StereoPoint::AudioInLeft].icon, kIconRecordSelected);
            s.m_bRecordPoint[StereoPoint::AudioInLeft] = true;
            s.m_nRecordPoints = 1;
            return;
        }
        HideConnectionGroup(fx);
        // Record inputs preselects AudioInLeft and Microphone and offers AudioInRight and
        // LeftMicrophone. Any other command preselects the outputs LeftSpeaker and AudioOut.
        if (command == WizardCommand::RecordInputs) {
            ShowPoint(p, StereoPoint::AudioInLeft, kIconRecordSelected, fx);
            ShowPoint(p, StereoPoint::AudioInRight, kIconRecord, fx);
            ShowPoint(p, StereoPoint::Microphone, kIconRecordSelected, fx);
            ShowPoint(p, StereoPoint::LeftMicrophone, kIconRecord, fx);
            s.m_bRecordPoint[StereoPoint::AudioInLeft] = s.m_bRecordPoint[StereoPoint::Microphone] = true;
        } else {
            ShowOutputs(p, {StereoPoint::LeftSpeaker, StereoPoint::AudioOut}, kIconRecordSelected, kIconRecord, fx);
            s.m_bRecordPoint[StereoPoint::LeftSpeaker] = s.m_bRecordPoint[StereoPoint::AudioOut] = true;
        }
        // The count is set by hand and must match the two flags set above. The point clicks and
        // the run start read m_nRecordPoints and do not count the flags.
        s.m_nRecordPoints = 2;
    }

    void ChoosePlaybackPoints(const WizardContext& context, bool toOutputs, WizardSelection& s,
                              WizardEffects& fx) const override {
        const AudioPointTable p = AudioPointsOf(context.variant);
        s = {};
        // Both branches preselect exactly two playback points, so the count is set once before
        // them.
        s.m_nPlayPoints = 2;
        if (toOutputs) {
            ShowOutputs(p, {StereoPoint::LeftSpeaker, StereoPoint::AudioOut}, kIconPlaySelected, kIconPlay, fx);
            s.m_bPlayPoint[StereoPoint::LeftSpeaker] = s.m_bPlayPoint[StereoPoint::AudioOut] = true;
        } else {
            ShowPoint(p, StereoPoint::AudioInLeft, kIconPlaySelected, fx);
            ShowPoint(p, StereoPoint::AudioInRight, kIconPlay, fx);
            ShowPoint(p, StereoPoint::Microphone, kIconPlaySelected, fx);
            ShowPoint(p, StereoPoint::LeftMicrophone, kIconPlay, fx);
            s.m_bPlayPoint[StereoPoint::AudioInLeft] = s.m_bPlayPoint[StereoPoint::Microphone] = true;
        }
        // The USB audio control and the connection group are hidden whichever way the playback
        // goes.
        fx.HideControl(stereo::kUseUsbAudio);
        HideConnectionGroup(fx);
    }

    // The record routes hide the icons and give the scopes their tips.
    void StartRecordingLooks(const WizardContext&, const WizardSelection&, WizardEffects&) const override {}

    void ChooseRecordOutputs(const WizardContext& context, WizardSelection& s,
                             WizardEffects& fx) const override {
        // The selection is not cleared here, so the playback points chosen before stay next to the
        // two record outputs added.
        ShowOutputs(AudioPointsOf(context.variant), {StereoPoint::LeftSpeaker, StereoPoint::AudioOut},
                    kIconRecordSelected, kIconRecord, fx);
        s.m_bRecordPoint[StereoPoint::LeftSpeaker] = s.m_bRecordPoint[StereoPoint::AudioOut] = true;
        s.m_nRecordPoints = 2;
    }

    void StartPlayAndRecordLooks(const WizardContext&, const WizardSelection&, WizardEffects&) const override {}

    void ChooseMonitorOutput(const WizardContext& context, WizardSelection& s,
                             WizardEffects& fx) const override {
        // A single monitor output, AudioOut; the other two outputs stay on show as points the
        // monitor can move to.
        ShowOutputs(AudioPointsOf(context.variant), {StereoPoint::AudioOut}, kIconRecordSelected, kIconRecord, fx);
        s.m_bRecordPoint[StereoPoint::AudioOut] = true;
        s.m_nRecordPoints = 1;
    }

    // Its run start sets "Stop" once the run goes; only Next in 42 sets it here.
    bool SetsStopBeforeStart(int state) const override { return state == 42; }
};

}  // namespace

const WizardPanelSteps& StereoSteps() {
    // A function-local static: it is built on the first call, and every call returns that same
    // object.
    static const StereoWizardSteps steps;
    return steps;
}

}  // namespace kv
