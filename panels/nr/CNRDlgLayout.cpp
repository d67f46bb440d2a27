// The noise-reduction panel's layout: the USB paths, two or four channels, the block tips and
// the diagram's looks.
#include "app/SetupRecord.h"
#include "panels/nr/CNRDlg.h"
#include "panels/nr/NrControls.h"
#include "panels/nr/NrLayout.h"
#include "panels/nr/NrTips.h"

namespace kv {

namespace {

// The bottom band: the buttons on the band's row, the status line one row above, the run
// progress and "Use USB Audio" two rows above.
constexpr int kBandButtons[] = {kBackButton, kRunButton, kSaveButton, nr::kCancelRunButton};
constexpr int kBandSecondRow[] = {kRunProgress, nr::kUseUsbAudio};

}  // namespace

RECT CNRDlg::ItemRectInClient(int id) const {
    RECT r{};
    if (const CWnd* item = GetDlgItem(id)) {
        item->GetWindowRect(&r);
        ScreenToClient(&r);
    }
    return r;
}

void CNRDlg::SetControlTop(CWnd* control, int y) {
    if (control == nullptr) return;
    RECT r{};
    control->GetWindowRect(&r);
    ScreenToClient(&r);
    control->MoveWindow(r.left, y, r.right - r.left, r.bottom - r.top, TRUE);
}

void CNRDlg::LayoutUsbAudio() {
    const bool usb = m_Diagram.IsChecked(nr::kUseUsbAudio);
    m_Diagram.Show(nr::UsbPathIds(), usb);
    m_Diagram.AddTips(nr::UsbPathTips(usb));
}

void CNRDlg::LayoutChannels() {
    m_nChannels = TheSetup().NumChannels;
    const bool four = m_nChannels != 2;
    m_Diagram.Show(nr::ChannelThreeAndFourIds(), four);
    // A two-channel program has no channels 3 and 4 to set.
    for (unsigned item : nr::ChannelThreeAndFourItems()) {
        m_Menu.EnableMenuItem(item, MF_BYCOMMAND | (four ? MF_ENABLED : MF_GRAYED));
    }

    RECT filter = ItemRectInClient(nr::kColorFilterBlock);
    RECT back = m_rcBackButton;
    if (CWnd* button = GetDlgItem(kBackButton)) button->ClientToScreen(&back);
    ScreenToClient(&back);
    const int h = back.bottom - back.top;
    // The band moves by 0.4 of the block's height as created, truncated toward zero, the same
    // amount each way; a layout with the count it already has moves nothing.
    int y = back.top;
    if (four) {
        filter.bottom = filter.top + m_nColorFilterHeight;
        if (!m_bFourChannelLayout) y = back.top - static_cast<int>(m_nColorFilterHeight * -0.4);
    } else {
        filter.bottom = ItemRectInClient(nr::kChannel2NrBlock).bottom;
        if (m_bFourChannelLayout) y = back.top - static_cast<int>(m_nColorFilterHeight * 0.4);
    }
    m_bFourChannelLayout = four;

    // The on-line picture keeps its place beside the buttons: left where the template has it,
    // the two-channel window would cut it off.
    SetControlTop(GetDlgItem(kOnLinePicture), y + ItemRectInClient(kOnLinePicture).top - back.top);
    SetControlTop(GetDlgItem(kStatusLine), y - h);
    for (int id : kBandSecondRow) SetControlTop(GetDlgItem(id), y - 2 * h);
    for (int id : kBandButtons) SetControlTop(GetDlgItem(id), y);

    if (CWnd* block = GetDlgItem(nr::kColorFilterBlock)) {
        block->MoveWindow(filter, TRUE);
        block->Invalidate();
        block->UpdateWindow();
    }
    SetWindowPos(nullptr, 0, 0, m_nDialogWidth, four ? m_nDialogHeight : static_cast<int>(m_nDialogHeight * 0.8),
                 SWP_NOMOVE | SWP_NOZORDER);
    Invalidate();
    UpdateWindow();
}

void CNRDlg::SetBlockToolTips() {
    const UINT outputs = MF_BYCOMMAND | (m_bOutputAmplifiers ? MF_ENABLED : MF_GRAYED);
    m_Menu.EnableMenuItem(nr::ID_OUTPUT1_AMPLIFIER, outputs);
    m_Menu.EnableMenuItem(nr::ID_OUTPUT2_AMPLIFIER, outputs);
    m_Diagram.AddTips(nr::BlockTips({m_bNoConnectorInfo, m_bOutputAmplifiers}));
}

void CNRDlg::UpdateDiagramLooks() {
    for (int n = 1; n <= 4; ++n) {
        const nr::ChannelControls& c = nr::Channel(n);
        m_Diagram.SetGreyName(c.nrBlock, !m_Diagram.IsChecked(c.nrCheck));
    }
    m_Diagram.SetGreyName(nr::kColorFilterBlock, !m_Diagram.IsChecked(nr::kColorFilterCheck));
}

}  // namespace kv
