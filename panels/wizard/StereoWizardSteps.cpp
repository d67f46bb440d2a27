// The stereo echo-canceller panel's own parts of the wizard's steps: the second microphone of
// the 531 program, and scope tips and hidden icons left to the record routes and the run start.

#include "panels/wizard/WizardPanelSteps.h"

#include "panels/diagram/ControlIds.h"

namespace kv {

namespace {

constexpr int kAudioInLeft = 0, kAudioInRight = 1, kMicrophone = 2, kLeftSpeaker = 3,
              kRightSpeaker = 4, kAudioOut = 5, kLeftMicrophone = 6;

void HideConnectionGroup(WizardEffects& fx) {
    for (int id : {stereo::kConnectionGroup, stereo::kThroughUnit, stereo::kDirectlyToFarEnd}) fx.HideControl(id);
}

// The three outputs shown, the given ones selected with `selected`, the others with `other`.
void ShowOutputs(const AudioPointTable& p, std::initializer_list<int> chosen, int selected, int other,
                 WizardEffects& fx) {
    for (int x : {kLeftSpeaker, kRightSpeaker, kAudioOut}) {
        bool in = false;
        for (int c : chosen) in = in || c == x;
        ShowPoint(p, x, in ? selected : other, fx);
    }
}

class StereoWizardSteps final : public WizardPanelSteps {
public:
    void EnterChoice(const WizardContext& context, WizardCommand command, WizardSelection& s,
                     WizardEffects& fx) const override {
        const AudioPointTable p = AudioPointsOf(context.variant);
        s = {};
        if (command == WizardCommand::Monitor) {
            for (int x = 0; x < p.count; ++x) ShowPoint(p, x, kIconRecord, fx);
            fx.SetIcon(p[kAudioInLeft].icon, kIconRecordSelected);
            s.m_bRecordPoint[kAudioInLeft] = true;
            s.m_nRecordPoints = 1;
            return;
        }
        HideConnectionGroup(fx);
        if (command == WizardCommand::RecordInputs) {
            ShowPoint(p, kAudioInLeft, kIconRecordSelected, fx);
            ShowPoint(p, kAudioInRight, kIconRecord, fx);
            ShowPoint(p, kMicrophone, kIconRecordSelected, fx);
            ShowPoint(p, kLeftMicrophone, kIconRecord, fx);
            s.m_bRecordPoint[kAudioInLeft] = s.m_bRecordPoint[kMicrophone] = true;
        } else {
            ShowOutputs(p, {kLeftSpeaker, kAudioOut}, kIconRecordSelected, kIconRecord, fx);
            s.m_bRecordPoint[kLeftSpeaker] = s.m_bRecordPoint[kAudioOut] = true;
        }
        s.m_nRecordPoints = 2;
    }

    void ChoosePlaybackPoints(const WizardContext& context, bool toOutputs, WizardSelection& s,
                              WizardEffects& fx) const override {
        const AudioPointTable p = AudioPointsOf(context.variant);
        s = {};
        s.m_nPlayPoints = 2;
        if (toOutputs) {
            ShowOutputs(p, {kLeftSpeaker, kAudioOut}, kIconPlaySelected, kIconPlay, fx);
            s.m_bPlayPoint[kLeftSpeaker] = s.m_bPlayPoint[kAudioOut] = true;
        } else {
            ShowPoint(p, kAudioInLeft, kIconPlaySelected, fx);
            ShowPoint(p, kAudioInRight, kIconPlay, fx);
            ShowPoint(p, kMicrophone, kIconPlaySelected, fx);
            ShowPoint(p, kLeftMicrophone, kIconPlay, fx);
            s.m_bPlayPoint[kAudioInLeft] = s.m_bPlayPoint[kMicrophone] = true;
        }
        fx.HideControl(stereo::kUseUsbAudio);
        HideConnectionGroup(fx);
    }

    // The record routes hide the icons and give the scopes their tips.
    void StartRecordingLooks(const WizardContext&, const WizardSelection&, WizardEffects&) const override {}

    void ChooseRecordOutputs(const WizardContext& context, WizardSelection& s,
                             WizardEffects& fx) const override {
        ShowOutputs(AudioPointsOf(context.variant), {kLeftSpeaker, kAudioOut}, kIconRecordSelected,
                    kIconRecord, fx);
        s.m_bRecordPoint[kLeftSpeaker] = s.m_bRecordPoint[kAudioOut] = true;
        s.m_nRecordPoints = 2;
    }

    void StartPlayAndRecordLooks(const WizardContext&, const WizardSelection&, WizardEffects&) const override {}

    void ChooseMonitorOutput(const WizardContext& context, WizardSelection& s,
                             WizardEffects& fx) const override {
        ShowOutputs(AudioPointsOf(context.variant), {kAudioOut}, kIconRecordSelected, kIconRecord, fx);
        s.m_bRecordPoint[kAudioOut] = true;
        s.m_nRecordPoints = 1;
    }

    // Its run start sets "Stop" once the run goes; only Next in 42 sets it here.
    bool SetsStopBeforeStart(int state) const override { return state == 42; }
};

}  // namespace

const WizardPanelSteps& StereoSteps() {
    static const StereoWizardSteps steps;
    return steps;
}

}  // namespace kv
