#pragma once
// The noise-reduction panel (algorithms 512, 513, 520, 521): two or four channels, each through
// its input amplifier, noise reducer, the colour filter they share and a volume to its output;
// the USB paths of channels 1 and 2. Every change goes to the unit at once.

#include "panels/frame/CPanelDlg.h"
#include "panels/frame/DiagramControls.h"

namespace kv {

class CNRDlg : public CPanelDlg {
public:
    static constexpr UINT IDD = 149;
    explicit CNRDlg(CWnd* parent);
    static const PanelProfile& TheProfile();

    // The record's channel count as last laid out (2 or 4).
    int m_nChannels = 0;
    // What the channel layout needs, taken as the panel opens.
    int m_nDialogHeight = 0;
    int m_nDialogWidth = 0;
    int m_nColorFilterHeight = 0;
    RECT m_rcBackButton{};
    bool m_bFourChannelLayout = true;

    // Layout operations, also run by the mirroring.
    void LayoutUsbAudio() override;
    // Two channels or four: rows 3 and 4, the colour-filter block's height, the bottom band and
    // the window's height.
    void LayoutChannels() override;
    void SetBlockToolTips() override;
    // Block names grey while their block is off.
    void UpdateDiagramLooks() override;
    // Moves a control to a new top (panel client coordinates), keeping its left edge and size.
    void SetControlTop(CWnd* control, int y);

protected:
    // The wizard's points are those of the channels laid out.
    PanelVariant WizardVariant() const override;
    void InitPanelBeforeRefresh() override;
    void OnStatusRefreshStart() override;

    // Volumes and mutes.
    void OnHScroll(UINT code, UINT pos, CWnd* scrollBar);
    void OnMuteInput1();
    void OnMuteInput2();
    void OnMuteInput3();
    void OnMuteInput4();
    void OnMuteUsbLeftToOutput1();
    void OnMuteUsbRightToOutput2();
    void OnMuteInput1ToUsbLeft();
    void OnMuteInput2ToUsbRight();
    // Blocks and "Use USB Audio".
    void OnChannel1NrCheck();
    void OnChannel2NrCheck();
    void OnChannel3NrCheck();
    void OnChannel4NrCheck();
    void OnColorFilterCheck();
    void OnUseUsbAudio();
    // The Setting menu and the double-clicks beside it.
    void OnInput1Amplifier();
    void OnInput2Amplifier();
    void OnInput3Amplifier();
    void OnInput4Amplifier();
    void OnOutput1Amplifier();
    void OnOutput2Amplifier();
    void OnChannel1NrProperties();
    void OnChannel2NrProperties();
    void OnChannel3NrProperties();
    void OnChannel4NrProperties();
    void OnColorFilterProperties();

    DECLARE_MESSAGE_MAP()

private:
    void ToggleRowMute(int muteIcon);
    // Channel n's box: its level to the unit at once.
    void SwitchChannelNr(int channel);
    // Channel n's noise-reduction dialog; a changed level turns the reducer's box on.
    void OpenChannelNrProperties(int channel);
    // The output amplifier dialogs open only with settable output amplifiers.
    void OpenOutputAmplifier(int index);
    RECT ItemRectInClient(int id) const;

    DiagramControls m_Diagram;
};

}  // namespace kv
