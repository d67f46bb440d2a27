#pragma once
// The stereo echo-canceller panel (algorithms 517 and 531; 531 is drawn as the car variant): the
// echo-canceller panel's diagram widened to two receive rows, left and right, with their shared
// speaker blocks, the USB paths into both speakers, one send path whose echo canceller takes
// both references (the car: their sum, and a second microphone), and the handlers that send
// every change to the unit at once.

#include <array>
#include <span>

#include "panels/CPanelDlg.h"
#include "panels/DiagramControls.h"
#include "panels/EchoBlocks.h"
#include "panels/StereoLayout.h"

namespace kv {

class CStereoAECDlg : public CPanelDlg {
public:
    static constexpr UINT IDD = 163;
    CStereoAECDlg(UINT templateId, CWnd* parent);
    static const PanelProfile& TheProfile();

    // The record's algorithm is the car variant 531 (set by every status refresh).
    bool m_bCar = false;
    // The unit's test point of each audio point, in point order, and how many points there are:
    // the car variant has a second microphone and takes its inputs elsewhere.
    std::array<int, 7> m_TestPoints{};
    int m_nTestPoints = 0;

    // Layout operations, also run by the mirroring and the status refresh.
    void LayoutUsbAudio() override;
    void ShowDiagramControls();
    void SetBlockToolTips() override;
    // The diagram's looks from the panel's state: block names grey while their block is off.
    void UpdateDiagramLooks() override;

protected:
    void OnStatusRefreshStart() override;

    // Volumes and mutes.
    void OnVScroll(UINT code, UINT pos, CWnd* scrollBar);
    void OnMuteSpeaker1();
    void OnMuteSpeaker2();
    void OnMuteMicrophone();
    void OnMuteUsbLeftToSpeaker();
    void OnMuteUsbRightToSpeaker();
    void OnMuteMicrophoneToUsb();
    // Blocks.
    void OnSpeakerNrCheck();
    void OnSpeakerAgcCheck();
    void OnMicrophoneAgcCheck();
    void OnMicrophoneNrCheck();
    void OnAecCheck();
    void OnSpeakerColorFilterCheck();
    void OnMicrophoneColorFilterCheck();
    // Layout switches.
    void OnUseUsbAudio();
    void OnFarEndConnection();
    // The Setting menu and the double-clicks beside it.
    void OnMicrophoneAmplifier();
    void OnAudioOutAmplifier();
    void OnEchoCancelerProperties();
    void OnMicrophoneNrProperties();
    void OnMicrophoneAgcProperties();
    void OnMicrophoneColorFilterProperties();
    void OnSpeakerColorFilterProperties();
    void OnSpeakerNrProperties();

    DECLARE_MESSAGE_MAP()

private:
    stereo::LayoutState Layout() const;
    // Each row's controls shown or hidden by its rule in the layout of now.
    void ShowRows(std::span<const stereo::LayoutRow> rows);
    void ToggleRowMute(int muteIcon);

    DiagramControls m_Diagram;
    EchoBlocks m_Blocks;
};

}  // namespace kv
