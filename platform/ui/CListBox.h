#pragma once
// A list box of text lines.

#include <string>

#include "platform/ui/CWnd.h"

namespace kv {

class CListBox : public CWnd {
public:
    const char* GetRuntimeClassName() const override { return "CListBox"; }

    int AddString(const std::string& text);  // index of the new line
    int GetCount() const;
    std::string GetText(int index) const;
    void ResetContent();
};

}  // namespace kv
