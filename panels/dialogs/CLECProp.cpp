#include "panels/dialogs/CLECProp.h"

#include <algorithm>

#include "app/DspHotRestart.h"
#include "app/SetupDeviceMapping.h"
#include "link/WireFormat.h"
#include "panels/dialogs/BlockDialogLink.h"
#include "panels/dialogs/DialogControls.h"

namespace kv {

namespace {

constexpr int kTailSlider = 1055;
constexpr int kResidualEcho = 1163;
constexpr int kApply = 2;
constexpr int kCancel = 4;

constexpr std::uint8_t kLecPage = 4;
constexpr std::uint8_t kTailParam = 0;
constexpr std::uint8_t kInverseParam = 1;

// Block 11 is the line echo canceller, 12 its tail section, 13 residual echo suppression.
constexpr std::uint16_t kReadLineEchoCanceller = 0x808B;
constexpr std::uint16_t kReadResidualEcho = 0x808D;
constexpr std::uint16_t kTailOn = 0x840C;
constexpr std::uint16_t kTailOff = 0x860C;
constexpr std::uint16_t kResidualEchoOn = 0x840D;
constexpr std::uint16_t kResidualEchoOff = 0x860D;

constexpr const char* kTitle = "Apply LEC properties";
constexpr const char* kAllocationFailedText = "Failed to allocate memory for the LEC filter.";

}  // namespace

BEGIN_MESSAGE_MAP(CLECProp, CDialog)
    ON_WM_HSCROLL()
    ON_BN_CLICKED(kResidualEcho, &CLECProp::OnResidualEchoSuppression)
    ON_BN_CLICKED(kApply, &CLECProp::OnApply)
    ON_BN_CLICKED(kCancel, &CLECProp::OnClose)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CLECProp::CLECProp(CWnd* parent) : CDialog(IDD, parent) {}

void CLECProp::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kTailSlider, m_Slider);
}

std::int16_t CLECProp::AppliedLength(int position) { return static_cast<std::int16_t>(position - position % 2); }

BOOL CLECProp::OnInitDialog() {
    CDialog::OnInitDialog();
    m_bRestored = false;
    if (LinkAnswers(m_pLink)) {
        const std::uint32_t residual = SendWord(m_pLink, kReadResidualEcho);
        if (residual != CHIDProtocol::kFailed) m_bResOn = BlockReadsOn(residual);
        const std::uint32_t lec = SendWord(m_pLink, kReadLineEchoCanceller);
        if (lec != CHIDProtocol::kFailed) m_bLecOn = BlockReadsOn(lec);
    }
    // A longer tail than the slider reaches shows at its end, but stays the length in force: only
    // an Apply changes it, so closing the dialog untouched writes nothing.
    m_nCurrent = m_nTail;
    m_Slider.SetRange(0, m_nMaxTail);
    m_Slider.SetPos(std::min<int>(m_nTail, m_nMaxTail));
    EnableControl(*this, kApply, false);
    SetChecked(*this, kResidualEcho, m_bResOn);
    return TRUE;
}

void CLECProp::OnHScroll(UINT, UINT, CWnd* scrollBar) {
    if (scrollBar != nullptr && scrollBar->GetDlgCtrlID() == kTailSlider) EnableControl(*this, kApply, true);
}

void CLECProp::OnResidualEchoSuppression() {
    const bool on = IsChecked(*this, kResidualEcho);
    // Sent whether or not the unit answers: without one the word goes nowhere.
    SendWord(m_pLink, on ? kResidualEchoOn : kResidualEchoOff);
    m_bResOn = on;
}

void CLECProp::OnApply() {
    m_nCurrent = AppliedLength(m_Slider.GetPos());
    Apply();
}

void CLECProp::Apply() {
    if (m_pLink == nullptr) return;
    if (!m_pLink->IsConnected() && !m_pLink->Connect(kFamilyKV210, false, true)) return;
    if (m_pLink->m_protocolLevel < 13) return;
    ApplyToDevice();
}

void CLECProp::ApplyToDevice() {
    EnableControl(*this, kApply, false);
    SetDlgItemText(kApply, "Wait...");
    {
        // Busy until the box about the outcome is closed.
        DspHotRestart restart(*m_pLink);
        m_pLink->ReopenReadHandle();
        const auto inverse = static_cast<std::uint16_t>(InverseLength(m_nCurrent));
        const auto length = static_cast<std::uint16_t>(m_nCurrent);
        m_pLink->SetParameter(kLecPage, kInverseParam, &inverse, 1);
        restart.Prepare();
        m_pLink->SetParameter(kLecPage, kTailParam, &length, 1);
        m_bTailOn = m_nCurrent > 0;
        SendWord(m_pLink, m_bLecOn && m_bTailOn ? kTailOn : kTailOff);
        const DspRestartOutcome outcome = restart.Restart();
        if (outcome == DspRestartOutcome::Resumed) {
            MessageBox(m_bRestored ? "LEC parameters set back to their initial values successfully." : "Successfull.",
                       kTitle, MB_OK | MB_ICONINFORMATION);
        } else {
            MessageBox(DspHotRestart::FailureText(outcome, kAllocationFailedText), kTitle, MB_OK | MB_ICONEXCLAMATION);
        }
    }
    SetDlgItemText(kApply, "Apply");
}

void CLECProp::BackToOpeningLength() {
    m_nCurrent = m_nTail;
    m_Slider.SetPos(std::min<int>(m_nTail, m_nMaxTail));
    m_bRestored = true;
}

void CLECProp::OnOK() {
    if (!LinkAnswers(m_pLink)) {
        m_nTail = m_nCurrent;
    } else if (m_nCurrent != m_nTail) {
        // The last length applied stays, unless the DSP could not allocate its filter: then the
        // opening length goes back.
        if (DspHotRestart::IsAllocationFailure(SendWord(m_pLink, CMD_QUERY_MODE))) {
            BackToOpeningLength();
            Apply();
        } else {
            m_nTail = m_nCurrent;
        }
    }
    EndDialog(IDOK);
}

void CLECProp::OnClose() {
    // Residual echo suppression stays as it is now.
    if (m_nCurrent != m_nTail) {
        BackToOpeningLength();
        Apply();
    }
    EndDialog(0);
}

}  // namespace kv
