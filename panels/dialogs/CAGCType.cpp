#include "panels/dialogs/CAGCType.h"

#include "panels/dialogs/BlockDialogLink.h"
#include "panels/dialogs/DialogControls.h"

namespace kv {

namespace {
constexpr int kDrcRadio = 1076;
constexpr int kAgcRadio = 1077;
}  // namespace

BEGIN_MESSAGE_MAP(CAGCType, CDialog)
    ON_BN_CLICKED(kDrcRadio, &CAGCType::OnDynamicRangeCompression)
    ON_BN_CLICKED(kAgcRadio, &CAGCType::OnAutomaticGainControl)
END_MESSAGE_MAP()

CAGCType::CAGCType(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CAGCType::OnInitDialog() {
    CDialog::OnInitDialog();
    SetChecked(*this, kDrcRadio, m_bDrc);
    SetChecked(*this, kAgcRadio, m_bAgc);
    return TRUE;
}

void CAGCType::Choose(bool drc) {
    m_bDrc = drc;
    m_bAgc = !drc;
    if (!LinkAnswers(m_pLink)) return;
    // The chosen block on, its partner off: one of the two is on while the stage is active.
    SendWord(m_pLink, drc ? 0x8415 : 0x8615);
    SendWord(m_pLink, drc ? 0x860E : 0x840E);
}

void CAGCType::OnDynamicRangeCompression() { Choose(IsChecked(*this, kDrcRadio)); }

void CAGCType::OnAutomaticGainControl() { Choose(!IsChecked(*this, kAgcRadio)); }

}  // namespace kv
