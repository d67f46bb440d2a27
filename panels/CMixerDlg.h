#pragma once
// The mixer panel (algorithms 518 and 540): the frame's part. Four microphone inputs mixed into
// the send path; while the setup is read from the device the diagram gives way to a wait text.

#include "panels/CPanelDlg.h"

namespace kv {

class CMixerDlg : public CPanelDlg {
public:
    static constexpr UINT IDD = 156;
    explicit CMixerDlg(CWnd* parent);
    static const PanelProfile& TheProfile();

protected:
    void ApplyPanelSetupSteps() override;
    void InitPanelBeforeRefresh() override;
    void InitPanelAfterRefresh() override;
    void OnStatusRefreshStart() override;
    void OnStatusOffLine() override;
    void OnStatusConnecting() override;
    void OnStatusRefreshEnd(bool connected) override;
    // Hides or shows the whole diagram at once.
    virtual void ShowDiagram(bool show);

    void OnMuteUsbToSpeaker();

    bool m_bDiagramHidden = false;

    DECLARE_MESSAGE_MAP()
};

}  // namespace kv
