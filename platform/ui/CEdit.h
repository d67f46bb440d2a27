#pragma once
// A one-line edit; its text is the window text, and losing the focus sends EN_KILLFOCUS.

#include "platform/ui/CWnd.h"

namespace kv {

class CEdit : public CWnd {
public:
    const char* GetRuntimeClassName() const override { return "CEdit"; }
    void SetReadOnly(BOOL readOnly = TRUE);
};

}  // namespace kv
