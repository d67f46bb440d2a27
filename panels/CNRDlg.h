#pragma once
// The noise-reduction panel (algorithms 512, 513, 520, 521): the frame's part. Up to four
// channels, each with its noise reducer, one colour filter for all, and the USB paths of
// channels 1 and 2.

#include <array>

#include "panels/CPanelDlg.h"

namespace kv {

class CNRDlg : public CPanelDlg {
public:
    static constexpr UINT IDD = 149;
    explicit CNRDlg(CWnd* parent);
    static const PanelProfile& TheProfile();

    // What the channel layout needs, taken as the panel opens.
    int m_nDialogHeight = 0;
    int m_nDialogWidth = 0;
    int m_nColorFilterHeight = 0;
    RECT m_rcBackButton{};
    bool m_bFourChannelLayout = true;
    // The device's test point of each audio point: inputs of channels 1 to 4, then outputs.
    std::array<int, 8> m_TestPoints{};
    std::array<bool, 8> m_bRecordPoint{};
    std::array<bool, 8> m_bPlayPoint{};

protected:
    void InitPanelBeforeRefresh() override;
    void InitPanelAfterTitle() override;
    void OnStatusRefreshStart() override;

    DECLARE_MESSAGE_MAP()
};

}  // namespace kv
