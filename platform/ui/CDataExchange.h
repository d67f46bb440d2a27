#pragma once
// One pass of dialog data exchange (DoDataExchange).

#include "platform/ui/UiTypes.h"

namespace kv {

class CWnd;

// One pass of data exchange: controls to members (m_bSaveAndValidate) or members to controls.
// A value the user typed that does not fit its member stops the pass: the user is told, the
// control gets the focus, the member keeps its value and UpdateData returns FALSE.
class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}
    CWnd* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
    bool m_bFailed = false;
    void Fail() { m_bFailed = true; }
};

}  // namespace kv
