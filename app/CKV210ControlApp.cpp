/*
 * Creates the three shared fonts when the single application object is built and frees them when
 * it goes. It starts the program by running the start dialog modally, and on a signal it ends the
 * program by closing whichever window is in front before exiting.
 */
#include "app/CKV210ControlApp.h"

#include "app/CKV210ControlDlg.h"
#include "platform/system/ProfileSettings.h"
#include "platform/ui/ProcessExit.h"

namespace kv {

namespace {
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE PROOF_QUALITY = 2;
constexpr BYTE FF_SWISS_DEFAULT_PITCH = 0x20;
constexpr const char* kFace = "Microsoft Sans Serif";
}  // namespace

CKV210ControlApp::CKV210ControlApp() {
    m_HeadingFont.CreateFont(22, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, DEFAULT_QUALITY,
                             FF_SWISS_DEFAULT_PITCH, kFace);
    m_OptionFont.CreateFont(18, 0, 0, 0, FW_MEDIUM, 0, 0, 0, ANSI_CHARSET, 0, 0, PROOF_QUALITY,
                            FF_SWISS_DEFAULT_PITCH, kFace);
    m_SmallBoldFont.CreateFont(16, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, PROOF_QUALITY,
                               FF_SWISS_DEFAULT_PITCH, kFace);
}

CKV210ControlApp::~CKV210ControlApp() {
    m_HeadingFont.DeleteObject();
    m_OptionFont.DeleteObject();
    m_SmallBoldFont.DeleteObject();
}

BOOL CKV210ControlApp::InitInstance() {
    SetProfileKey("Orvanel", "kv210control");
    CKV210ControlDlg dlg;
    dlg.DoModal();
    // FALSE: no message loop follows, so the program ends once the modal start dialog returns.
    return FALSE;
}

void CKV210ControlApp::EndOnSignal() {
    // WM_CLOSE goes to the front window first, so its own close path runs before ExitProgram.
    if (m_pMainWnd != nullptr) m_pMainWnd->CloseFrontWindow();
    ExitProgram(0);
}

CKV210ControlApp& TheApp() {
    // A function-local static, built on first call, so the fonts exist before any dialog uses
    // them.
    static CKV210ControlApp app;
    return app;
}

}  // namespace kv
