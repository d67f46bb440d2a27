#pragma once
// The processing blocks the echo-cancelling panels share: the speaker's noise reducer and colour
// filter, the echo canceller, the microphone's noise reducer, AGC stage and colour filter, and
// the stereo panel's speaker AGC. A block's check box switches it in the unit at once; its name
// greys while it is off; a double-click on it or its Setting item opens its dialog, which sends
// its changes itself, and its values come back into the panel's flags and the record whatever
// the dialog's result. A panel names its blocks' controls once and forwards its handlers here.

namespace kv {

class CPanelDlg;
class DiagramControls;

struct EchoBlockIds {
    int echoCancellerBlock = 0;
    int echoCancellerCheck = 0;
    int microphoneNrBlock = 0;
    int microphoneNrCheck = 0;
    int agcBlock = 0;
    int agcCheck = 0;
    int microphoneColorFilterBlock = 0;
    int microphoneColorFilterCheck = 0;
    int speakerNrBlock = 0;
    int speakerNrCheck = 0;
    int speakerColorFilterBlock = 0;
    int speakerColorFilterCheck = 0;
    int speakerAgcBlock = 0;  // 0: the panel has no speaker AGC
    int speakerAgcCheck = 0;
};

class EchoBlocks {
public:
    EchoBlocks(CPanelDlg& panel, DiagramControls& diagram, const EchoBlockIds& ids);

    // The check boxes: each sends its block's words, then the DSP load is measured again.
    void SpeakerNrCheck();
    void SpeakerAgcCheck();
    void SpeakerColorFilterCheck();
    void MicrophoneColorFilterCheck();
    void AecCheck();
    void MicrophoneNrCheck();
    void MicrophoneAgcCheck();

    // The block dialogs.
    void SpeakerNrProperties();
    void MicrophoneNrProperties();
    void MicrophoneAgcProperties();
    void SpeakerColorFilterProperties();
    void MicrophoneColorFilterProperties();
    // `twoSections`: the echo canceller of this algorithm has no third band table.
    void EchoCancelerProperties(bool twoSections);

    // The blocks' names from their boxes: grey while the block is off.
    void UpdateLooks();

private:
    // A box that switches one block: its word, its switch flag (-1: none), the looks, the load.
    void SwitchBlock(int box, int block, int switchIndex);

    CPanelDlg& m_Panel;
    DiagramControls& m_Diagram;
    EchoBlockIds m_Ids;
};

}  // namespace kv
