/*
 * Maps each panel kind to its step object and provides helpers that the panel step classes share.
 * The helpers only add looks to a WizardEffects and flags or counts to a WizardSelection. The
 * panel applies the looks later, in the order they were added, so a later Show or Icon wins over
 * an earlier Hide.
 */
#include "panels/wizard/WizardPanelSteps.h"

#include "panels/diagram/ControlIds.h"
#include "panels/wizard/PanelWizardSteps.h"
#include "panels/wizard/WizardTexts.h"

namespace kv {

// The step objects come as references from the per-panel functions. A kind outside the four cases
// falls back to the echo canceller's steps.
const WizardPanelSteps& StepsOf(PanelKind kind) {
    switch (kind) {
    case PanelKind::EchoCanceller: return EchoCancellerSteps();
    case PanelKind::Mixer: return MixerSteps();
    case PanelKind::NoiseReduction: return NoiseReductionSteps();
    case PanelKind::StereoEchoCanceller: return StereoSteps();
    }
    return EchoCancellerSteps();
}

void AddRecordingScopeTips(int firstScope, bool firstSelected, int secondScope, bool secondSelected,
                           WizardEffects& fx) {
    // Both points recorded gives left and right tips. One point gets the mono tip on its own scope
    // only. Neither adds no tip.
    if (firstSelected && secondSelected) {
        fx.SetTip(firstScope, kLeftChannelTip);
        fx.SetTip(secondScope, kRightChannelTip);
    } else if (firstSelected) {
        fx.SetTip(firstScope, kMonoRecordingTip);
    } else if (secondSelected) {
        fx.SetTip(secondScope, kMonoRecordingTip);
    }
}

void HideUsbAndConnectionControls(WizardEffects& fx) {
    // The mixer's template has them with the same ids.
    for (int id : {aec::kUseUsbAudio, aec::kUseThreeWay, aec::kConnectionGroup, aec::kThroughUnit,
                   aec::kDirectlyToFarEnd}) {
        fx.HideControl(id);
    }
}

void ShowPoint(const AudioPointTable& p, int x, int icon, WizardEffects& fx) {
    if (!p.Has(x)) return;
    fx.SetIcon(p[x].icon, icon);
    fx.ShowControl(p[x].icon);
}

void ChooseOutputsToRecord(const AudioPointTable& p, int speaker, int audioOut, WizardSelection& s,
                           WizardEffects& fx) {
    for (int x : {speaker, audioOut}) {
        // Each index must lie inside the selection arrays. The count becomes 2 even when ShowPoint
        // finds a point absent from the table.
        s.m_bRecordPoint[static_cast<std::size_t>(x)] = true;
        ShowPoint(p, x, kIconRecordSelected, fx);
    }
    s.m_nRecordPoints = 2;
    // The speaker takes the first line of the tips, the Audio Out the second.
    fx.SetTip(p[speaker].icon, "Recording Point 1");
    fx.SetTip(p[audioOut].icon, "Recording Point 2");
}

void ChooseSpeakerToMonitor(const AudioPointTable& p, int speaker, int audioOut, WizardSelection& s,
                            WizardEffects& fx) {
    s.m_bRecordPoint[static_cast<std::size_t>(speaker)] = true;
    ShowPoint(p, speaker, kIconRecordSelected, fx);
    ShowPoint(p, audioOut, kIconRecord, fx);
    // Only the speaker is flagged and counted; Audio Out is shown with the plain record icon as
    // the other choice.
    s.m_nRecordPoints = 1;
}

void HideRecordedPair(const AudioPointTable& p, int first, int second, const WizardSelection& s,
                      WizardEffects& fx) {
    for (int x : {first, second}) {
        // The tip is cleared before the icon is hidden, so the recording tips end up only on the
        // scopes.
        fx.ClearTip(p[x].icon);
        fx.HideControl(p[x].icon);
    }
    AddRecordingScopeTips(p[first].scope, s.Record(first), p[second].scope, s.Record(second), fx);
}

}  // namespace kv
