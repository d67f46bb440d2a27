#include "panels/dialogs/CFEDelay.h"

#include <charconv>
#include <string>

#include "app/ParameterWrites.h"
#include "app/SetupRecord.h"
#include "panels/dialogs/BlockDialogLink.h"

namespace kv {

namespace {
constexpr std::uint8_t kDelayPage = 0;
constexpr std::uint8_t kDelayParameter = 13;
}  // namespace

BEGIN_MESSAGE_MAP(CFEDelay, CDialog)
    ON_EN_KILLFOCUS(CFEDelay::kDelayField, &CFEDelay::OnKillFocusDelay)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

CFEDelay::CFEDelay(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CFEDelay::OnInitDialog() {
    CDialog::OnInitDialog();
    // The record's value unless the unit tells its own.
    m_nDelay = TheSetup().FarEndDelay;
    std::uint16_t value = 0;
    if (LinkAnswers(m_pLink) && m_pLink->GetParameter(kDelayPage, kDelayParameter, &value, 1) >= 0) {
        m_nDelay = static_cast<std::int16_t>(value);
    }
    m_nOpeningDelay = m_nDelay;
    ShowDelay();
    return TRUE;
}

std::optional<std::int16_t> CFEDelay::FieldValue() const {
    const std::string text = GetDlgItemText(kDelayField);
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    const auto last = text.find_last_not_of(" \t") + 1;
    std::int16_t value = 0;
    const auto [end, error] = std::from_chars(text.data() + first, text.data() + last, value);
    if (error != std::errc() || end != text.data() + last) return std::nullopt;
    return value;
}

void CFEDelay::ShowDelay() { SetDlgItemText(kDelayField, std::to_string(m_nDelay)); }

void CFEDelay::WriteDelay(std::int16_t delay) {
    if (LinkAnswers(m_pLink)) WriteParameterValue(*m_pLink, kDelayPage, kDelayParameter, delay);
}

void CFEDelay::OnKillFocusDelay() {
    // The field also loses the focus while the window goes; by then nothing is sent any more.
    if (IsEnded()) return;
    // A text that is no number is refused as an out-of-range value is: the last value comes back.
    const std::optional<std::int16_t> typed = FieldValue();
    if (typed && *typed >= kMinDelay && *typed <= kMaxDelay) {
        m_nDelay = *typed;
        WriteDelay(m_nDelay);
    } else {
        ShowDelay();
    }
    CWnd* focus = GetFocus();
    if (focus != nullptr && focus == GetDlgItem(IDOK)) OnOK();
}

void CFEDelay::OnOK() {
    // A click on OK both moves the focus away from the field, which ends the dialog, and clicks:
    // it ends once.
    if (IsEnded()) return;
    // Enter in the field sends its value and keeps the dialog open.
    CWnd* focus = GetFocus();
    if (focus != nullptr && focus == GetDlgItem(kDelayField)) {
        OnKillFocusDelay();
        return;
    }
    if (const std::optional<std::int16_t> shown = FieldValue()) m_nDelay = *shown;
    TheSetup().FarEndDelay = m_nDelay;
    EndDialog(IDOK);
}

void CFEDelay::OnCancel() {
    if (IsEnded()) return;
    TheSetup().FarEndDelay = m_nOpeningDelay;
    WriteDelay(m_nOpeningDelay);
    EndDialog(IDCANCEL);
}

void CFEDelay::OnClose() { EndDialog(0); }

}  // namespace kv
