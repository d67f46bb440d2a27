/*
 * Wraps one picture handle: loaded pictures come from the shared loader, off-screen ones from the
 * picture store. The destructor hands whatever handle is held to the store's ReleaseMemoryBitmap.
 */
#include "platform/ui/CBitmap.h"

#include "platform/ui/Pictures.h"
#include "platform/ui/qt/PictureStore.h"

namespace kv {

CBitmap::~CBitmap() { ui::PictureStore::Instance().ReleaseMemoryBitmap(m_hBitmap); }

BOOL CBitmap::LoadBitmap(UINT id) {
    m_hBitmap = ::kv::LoadBitmap(id);
    return m_hBitmap != nullptr ? TRUE : FALSE;
}

BOOL CBitmap::CreateBitmap(int width, int height) {
    m_hBitmap = ui::PictureStore::Instance().NewMemoryBitmap(width, height);
    return m_hBitmap != nullptr ? TRUE : FALSE;
}

SIZE CBitmap::GetSize() const { return PictureSize(m_hBitmap); }

}  // namespace kv
