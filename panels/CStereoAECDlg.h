#pragma once
// The stereo echo-canceller panel (algorithms 517 and 531; 531 is drawn as the car variant):
// the frame's part.

#include "panels/CPanelDlg.h"

namespace kv {

class CStereoAECDlg : public CPanelDlg {
public:
    static constexpr UINT IDD = 163;
    CStereoAECDlg(UINT templateId, CWnd* parent);
    static const PanelProfile& TheProfile();

    // The record's algorithm is the car variant 531 (set by every status refresh).
    bool m_bCar = false;

protected:
    void OnStatusRefreshStart() override;

    void OnMuteUsbLeftToSpeaker();
    void OnMuteUsbRightToSpeaker();

    DECLARE_MESSAGE_MAP()
};

}  // namespace kv
