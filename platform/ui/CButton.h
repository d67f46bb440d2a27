#pragma once
// Push buttons, check boxes and radio buttons. A click notifies the dialog only when the user
// clicks; SetCheck never does.

#include "platform/ui/CWnd.h"

namespace kv {

class CButton : public CWnd {
public:
    const char* GetRuntimeClassName() const override { return "CButton"; }

    void SetCheck(int check);
    int GetCheck() const;
    // A picture on the button in place of its text (returns the previous one).
    HBITMAP SetBitmap(HBITMAP bitmap);
    HBITMAP GetBitmap() const;
    HICON SetIcon(HICON icon);
    HICON GetIcon() const;
};

}  // namespace kv
