#pragma once
// The echo-cancelling panels (the echo canceller's, the stereo echo canceller's and the mixer's):
// one diagram of a receive path along the top and a send path along the bottom with the USB (and
// 3-way) paths between them. What their volumes, mutes, block boxes and block dialogs do is the
// same in all three; each panel's EchoDiagram table gives the ids, and the panel binds these
// handlers to them in its own message map and adds what it has beyond them. The layout switches
// here are the echo canceller's and the mixer's; the stereo panel lays out its two receive rows
// itself.

#include <cstdint>

#include "panels/frame/CPanelDlg.h"
#include "panels/frame/DiagramControls.h"
#include "panels/echo/EchoDiagram.h"

namespace kv {

class CEchoPanelDlg : public CPanelDlg {
public:
    CEchoPanelDlg(const PanelProfile& profile, const EchoDiagram& diagram, CWnd* parent);
    // What every echo-cancelling panel's profile has, and what it takes from the panel's diagram:
    // the setup files Load Setup offers, the Cancel and Save buttons, the speaker connection's
    // radios, the echo canceller's and the AGC's flags kept without a box, the block names and
    // boxes the mirroring greys and checks, the layout switches, the refresh that reads the DSP
    // load's scale, the block names drawn as frames; and the controls of the echo canceller's
    // template 137 that the other templates keep: the DSP load's bar, the default button, the
    // USB and 3-way paths' mute icons, the scopes. A panel replaces what it has otherwise (the
    // stereo panel's paths, scopes and refresh order; the mixer's bar, button and flags) and
    // adds what only it has.
    static PanelProfile EchoProfile(const EchoDiagram& diagram);

    // Layout operations, also run by the mirroring.
    void LayoutUsbAudio() override;
    void LayoutThreeWay();
    // The speaker connection's layout: the local speaker's path or the far end's loudspeaker.
    virtual void ShowDiagramControls();
    // The Setting items of the blocks the layout does not draw are greyed, and those of output
    // amplifiers without a settable gain; the others are offered.
    void EnableSettingItems();
    // Block names grey (or disabled) while their block is off.
    void UpdateDiagramLooks() override;

protected:
    // How the rows choose their channels; one channel pair per row unless a panel selects.
    virtual ChannelChoice Choice() const { return {}; }

    // Volumes and mutes.
    void OnVScroll(UINT code, UINT pos, CWnd* scrollBar);
    void OnMuteSpeaker();
    void OnMuteMicrophone();
    void OnMuteUsbToSpeaker();
    void OnMuteMicrophoneToUsb();
    void OnMuteAudioInToUsb();
    void OnMuteUsbToAudioOut();
    // Blocks.
    void OnSpeakerNrCheck();
    void OnSpeakerColorFilterCheck();
    void OnMicrophoneColorFilterCheck();
    void OnAecCheck();
    void OnMicrophoneNrCheck();
    void OnMicrophoneAgcCheck();
    // Layout switches.
    virtual void OnUseUsbAudio();
    void OnUseThreeWay();
    virtual void OnFarEndConnection();
    // The block dialogs. Each sends its changes itself; its values come back into the panel's
    // flags and the record whatever the dialog's result.
    virtual void OnSpeakerNrProperties();
    virtual void OnMicrophoneNrProperties();
    void OnMicrophoneAgcProperties();
    void OnSpeakerColorFilterProperties();
    void OnMicrophoneColorFilterProperties();
    virtual void OnEchoCancelerProperties();
    // The echo canceller of this algorithm has no third band table W3.
    virtual bool EchoCancellerTwoSections() const { return false; }

    // A box that switches one block: its word, its switch flag (-1: none), the looks, the load.
    void SwitchBlock(int box, int block, int switchIndex);
    void ToggleRowMute(int muteIcon);
    // The row of a slider or mute icon, nullptr for none.
    const ChannelRow* RowOf(int id) const;
    // The speaker on the far end's line (the local one is not drawn).
    bool SpeakerAtFarEnd() const;

    // The refresh learns the board after it has laid out the setup it read: the Setting items
    // follow the board as it is now.
    void OnStatusRefreshEnd(bool connected) override;

    // After a dialog that restarts the DSP: the status refresh when the unit went away meanwhile,
    // else a new reading of the load.
    void AfterDspRestart();

    DiagramControls m_Diagram;
    const EchoDiagram& m_Echo;
};

}  // namespace kv
