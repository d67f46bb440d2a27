#pragma once
// The application object: the fonts the dialogs share, and the start-up that runs the start
// dialog as the program's main window. One per program (TheApp).

#include <string>

#include "platform/ui/CFont.h"

namespace kv {

class CKV210ControlDlg;

class CKV210ControlApp {
public:
    CKV210ControlApp();
    ~CKV210ControlApp();
    CKV210ControlApp(const CKV210ControlApp&) = delete;
    CKV210ControlApp& operator=(const CKV210ControlApp&) = delete;

    // Names the profile, runs the start dialog; FALSE: the program ends with it.
    BOOL InitInstance();

    // Ctrl+C or kill: the front window is closed as its close box would close it (a panel saves
    // the last setup, the start dialog and the algorithm page do not), then every dialog ends
    // and the program leaves main in order. On the user-interface thread.
    void EndOnSignal();

    // The start dialog while it is up (it registers itself); nullptr otherwise.
    CKV210ControlDlg* m_pMainWnd = nullptr;

    // The start dialog listens to the machine's device events (udev's, else the kernel's); tests
    // turn it off and raise the simulated device's notices only.
    bool m_bKernelDeviceEvents = true;
    // Where other instances' codes arrive; empty: the user's runtime folder.
    std::string m_strInstanceFolder;

    CFont m_HeadingFont;     // 22 px bold: the start dialog's heading, the mixer panel's titles
    CFont m_OptionFont;      // 18 px medium: the start dialog's choices
    CFont m_SmallBoldFont;   // 16 px bold: the panels' own texts
};

CKV210ControlApp& TheApp();

}  // namespace kv
