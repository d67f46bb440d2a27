/*
 * Fills the About box: on init it reads the program's version text, puts the SDK name in front,
 * sets the window icon and pushes the text into control 1101 through data exchange.
 */
#include "app/CAboutDlg.h"

#include "app/CVersionInfo.h"
#include "platform/ui/Pictures.h"

namespace kv {

CAboutDlg::CAboutDlg() : CDialog(IDD, nullptr) {}

void CAboutDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, 1101, m_strVersion);
}

BOOL CAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CVersionInfo info;
    m_strVersion = "Orvanel SDK Version " + info.Load(nullptr, false);
    SetIcon(LoadIcon(128), TRUE);
    UpdateData(FALSE);
    return TRUE;
}

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
END_MESSAGE_MAP()

}  // namespace kv
