#pragma once
// The mixer panel (algorithms 518 and 540): the echo-cancelling diagram with four microphone
// inputs mixed into the send path, each with a select icon and a weight, a line echo canceller on
// the receive path (518 only), and no channel selection. While the setup is read from the unit
// the diagram gives way to a wait text.

#include "panels/echo/CEchoPanelDlg.h"

namespace kv {

class CMixerDlg : public CEchoPanelDlg {
public:
    static constexpr UINT IDD = 156;
    explicit CMixerDlg(CWnd* parent);
    static const PanelProfile& TheProfile();

    void SetBlockToolTips() override;
    // The weights follow auto mixing: fixed at 24 and disabled while it is on.
    void LayoutAutoMix() override;
    // Adds the line echo canceller and the speaker's noise reducer to the local speaker's path
    // (algorithm 518 only).
    void ShowDiagramControls() override;
    // Block names grey while their block is off.
    void UpdateDiagramLooks() override;
    // Hides or shows the whole diagram at once; shown again, it takes the current layout.
    virtual void ShowDiagram(bool show);

protected:
    void ApplyPanelSetupSteps() override;
    void InitPanelBeforeRefresh() override;
    void InitPanelAfterRefresh() override;
    void OnStatusRefreshStart() override;
    void OnStatusOffLine() override;
    void OnStatusConnecting() override;
    void OnStatusRefreshEnd(bool connected) override;

    // The microphone inputs.
    void OnHScroll(UINT code, UINT pos, CWnd* scrollBar);
    void OnSelectMicrophone1();
    void OnSelectMicrophone2();
    void OnSelectMicrophone3();
    void OnSelectMicrophone4();
    void OnAutoMixCheck();
    // The line echo canceller.
    void OnLecCheck();
    // The Setting menu and the double-clicks beside it.
    void OnAudioInAmplifier();
    void OnAudioOutAmplifier();
    void OnSpeakerAmplifier();
    void OnMicrophone1Amplifier();
    void OnMicrophone2Amplifier();
    void OnMicrophone3Amplifier();
    void OnMicrophone4Amplifier();
    // The mixer's echo canceller and noise-reducer dialogs differ from the others' (the check box
    // brought to the front first, the load measured after, de-reverberation in the dialog).
    void OnEchoCancelerProperties() override;
    void OnMicrophoneNrProperties() override;
    void OnSpeakerNrProperties() override;
    void OnLineEchoCancelerProperties();

    bool m_bDiagramHidden = false;

    DECLARE_MESSAGE_MAP()

private:
    // Input n (1-4): its select icon shows the muted picture.
    bool InputMuted(int input) const;
    // One weight request for input n on the program-wide link.
    void SendWeight(int input, bool muted, int weight);
    void SelectMicrophone(int input);
    // The line echo canceller and the speaker's noise reducer exist (algorithm 518).
    static bool HasLineEchoCanceller();
    // Shown with the local speaker's path where the algorithm has them.
    void ShowLineEchoCanceller();
    // The line echo canceller's dialog with the panel's flags and the record's tail, all back.
    void RunLineEchoCancellerDialog();
};

}  // namespace kv
