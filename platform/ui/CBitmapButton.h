#pragma once
// A push button drawn with pictures: up, down, focused and disabled.

#include "platform/ui/CButton.h"

namespace kv {

class CBitmapButton : public CButton {
public:
    const char* GetRuntimeClassName() const override { return "CBitmapButton"; }
    // Loads the pictures (0: none for that state); they show once the button is bound.
    BOOL LoadBitmaps(UINT up, UINT down = 0, UINT focus = 0, UINT disabled = 0);
    HBITMAP UpBitmap() const { return m_up; }

protected:
    void PostAttach() override;

private:
    void Apply();
    HBITMAP m_up = nullptr;
    HBITMAP m_down = nullptr;
    HBITMAP m_focus = nullptr;
    HBITMAP m_disabled = nullptr;
};

}  // namespace kv
