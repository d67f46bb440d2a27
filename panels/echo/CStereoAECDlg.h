#pragma once
// The stereo echo-canceller panel (algorithms 517 and 531; 531 is drawn as the car variant): the
// echo-canceller panel's diagram widened to two receive rows, left and right, with their shared
// speaker blocks, the USB paths into both speakers, one send path whose echo canceller takes
// both references (the car: their sum, and a second microphone), and the handlers that send
// every change to the unit at once.

#include <array>
#include <span>

#include "panels/echo/CEchoPanelDlg.h"
#include "panels/echo/StereoLayout.h"

namespace kv {

class CStereoAECDlg : public CEchoPanelDlg {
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
    void ShowDiagramControls() override;
    void SetBlockToolTips() override;
    // The diagram's looks from the panel's state: block names grey while their block is off.
    void UpdateDiagramLooks() override;

protected:
    void OnStatusRefreshStart() override;

    // The speakers' and the USB-to-speaker paths' mutes (the microphone's are the base's).
    void OnMuteSpeaker1();
    void OnMuteSpeaker2();
    void OnMuteUsbLeftToSpeaker();
    void OnMuteUsbRightToSpeaker();
    // The speaker AGC both receive rows share.
    void OnSpeakerAgcCheck();
    // Layout switches: three USB paths, and two speakers to connect.
    void OnUseUsbAudio() override;
    void OnFarEndConnection() override;
    // The amplifiers' Setting items and double-clicks.
    void OnMicrophoneAmplifier();
    void OnAudioOutAmplifier();
    // The stereo canceller leaves its third band table W3 unused; the car's single-reference one
    // has all three.
    bool EchoCancellerTwoSections() const override { return !m_bCar; }

    DECLARE_MESSAGE_MAP()

private:
    stereo::LayoutState Layout() const;
    // Each row's controls shown or hidden by its rule in the layout of now.
    void ShowRows(std::span<const stereo::LayoutRow> rows);
};

}  // namespace kv
