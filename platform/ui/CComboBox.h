#pragma once
// A drop-list combo box. Selections made in code notify nothing; a user's choice sends
// CBN_SELCHANGE.

#include <string>

#include "platform/ui/CWnd.h"

namespace kv {

class CComboBox : public CWnd {
public:
    const char* GetRuntimeClassName() const override { return "CComboBox"; }

    int AddString(const std::string& text);
    int DeleteString(int index);  // items left, CB_ERR for a bad index
    void ResetContent();
    int GetCount() const;
    int SetCurSel(int index);     // CB_ERR when index is -1 or out of range (selection cleared)
    int GetCurSel() const;
    int GetLBText(int index, std::string& text) const;
    std::string GetLBText(int index) const;
};

}  // namespace kv
