#pragma once
// The echo-canceller panel (algorithms 514, 515, 516, 522, 523, 524): the frame's part. Its
// diagram's controls and handlers build on this.

#include <array>

#include "panels/CPanelDlg.h"

namespace kv {

class CAECDlg : public CPanelDlg {
public:
    static constexpr UINT IDD = 137;
    explicit CAECDlg(CWnd* parent);
    static const PanelProfile& TheProfile();

    // "Channel 1" (1) or "Channel 2" (2).
    int m_nSelectedChannel = 1;
    // 136, 147, 139, 148: the amplifier pictures of the two channels.
    std::array<HICON, 4> m_hAmplifierIcon{};

protected:
    bool HasThreeWay() const override;
    void ApplyPanelSetupSteps() override;
    void InitPanelBeforeRefresh() override;
    void InitPanelAfterTitle() override;

    void OnMuteUsbToSpeaker();

    DECLARE_MESSAGE_MAP()
};

}  // namespace kv
