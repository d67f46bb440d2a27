#pragma once
// A static control: a label, an icon, a bitmap, or a picture drawn by its owner.

#include <functional>

#include "platform/ui/CWnd.h"

namespace kv {

class CBitmap;

class CStatic : public CWnd {
public:
    const char* GetRuntimeClassName() const override { return "CStatic"; }

    // Returns the icon shown before; GetIcon returns exactly the handle last set.
    HICON SetIcon(HICON icon);
    HICON GetIcon() const;
    HBITMAP SetBitmap(HBITMAP bitmap);
    HBITMAP GetBitmap() const;
    // Owner drawing: the delegate paints the control whenever it needs painting.
    void SetPaintDelegate(std::function<void(CDC&)> paint);
    // Shows a copy of an off-screen picture (drawn with a CDC) and repaints at once.
    void ShowPicture(const CBitmap& picture);
    // Draws the caption as a disabled control's while the control still takes clicks (the name
    // of a diagram block that is switched off).
    void SetGreyText(bool grey);
    bool IsGreyText() const;
};

}  // namespace kv
