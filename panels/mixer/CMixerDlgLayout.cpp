// The mixer panel's own layout: auto mixing, the line echo canceller on the local speaker's path,
// hiding the whole diagram, the block tips and the diagram's looks.
#include <algorithm>

#include "app/SetupRecord.h"
#include "panels/mixer/CMixerDlg.h"
#include "panels/mixer/MixerControls.h"
#include "panels/mixer/MixerLayout.h"
#include "panels/mixer/MixerTips.h"

namespace kv {

using namespace mixer;

void CMixerDlg::LayoutAutoMix() {
    const bool autoMix = m_Diagram.IsChecked(kAutoMixCheck);
    for (int slider : kMicrophoneWeight) m_Diagram.Enable(slider, !autoMix);
    if (autoMix) {
        // Each input at full weight with its own selection.
        for (int n = 1; n <= kInputs; ++n) SendWeight(n, InputMuted(n), kFullWeight);
        for (int slider : kMicrophoneWeight) m_Diagram.SetSliderPosition(slider, kFullWeight);
    }
    m_Diagram.AddTips(WeightTips(autoMix));
    m_Diagram.BringToTop(kAutoMixCheck);
}

void CMixerDlg::ShowLineEchoCanceller() {
    m_Diagram.Show(LineEchoCancellerIds(), HasLineEchoCanceller() && !SpeakerAtFarEnd());
}

void CMixerDlg::ShowDiagramControls() {
    CEchoPanelDlg::ShowDiagramControls();
    ShowLineEchoCanceller();
}

void CMixerDlg::ShowDiagram(bool show) {
    m_bDiagramHidden = !show;
    // During a run the wizard decides on Save and the layout switches.
    const std::span<const int> wizardOwned = WizardOwnedIds();
    for (int id : DiagramIds()) {
        const bool owned = std::find(wizardOwned.begin(), wizardOwned.end(), id) != wizardOwned.end();
        if (!owned || m_nRunState == 0) m_Diagram.Show(id, show);
    }
    m_Diagram.Show(AlwaysDrawnIds(), show);
    if (!show) return;
    // Only the paths the layout switches choose stay.
    LayoutUsbAudio();
    ShowDiagramControls();
}

void CMixerDlg::SetBlockToolTips() {
    EnableSettingItems();
    m_Diagram.AddTips(BlockTips({m_bNoConnectorInfo, m_bOutputAmplifiers, HasLineEchoCanceller()}));
    // A weight that auto mixing holds keeps the tip that says so.
    if (m_Diagram.IsChecked(kAutoMixCheck)) m_Diagram.AddTips(WeightTips(true));
}

void CMixerDlg::UpdateDiagramLooks() {
    CEchoPanelDlg::UpdateDiagramLooks();
    m_Diagram.SetGreyName(kLineEchoCancellerBlock, !m_Diagram.IsChecked(kLineEchoCancellerCheck));
    m_Diagram.SetGreyName(kAutoMixBlock, !m_Diagram.IsChecked(kAutoMixCheck));
}

}  // namespace kv
