#pragma once
// A bitmap: a picture from res/pictures (LoadBitmap) or an off-screen picture of a given size
// that a CDC draws into (CreateBitmap) and a static control shows a copy of.

#include "platform/ui/UiTypes.h"

namespace kv {

class CBitmap {
public:
    CBitmap() = default;
    ~CBitmap();
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    BOOL LoadBitmap(UINT id);
    // A black off-screen picture of width × height pixels.
    BOOL CreateBitmap(int width, int height);
    HBITMAP GetSafeHandle() const { return m_hBitmap; }
    operator HBITMAP() const { return m_hBitmap; }
    SIZE GetSize() const;

private:
    HBITMAP m_hBitmap = nullptr;
};

}  // namespace kv
