/*
 * Forwards static-control operations to the StaticWidget registered for m_hWnd. When that widget
 * is missing, setters do nothing and getters give nullptr or false. ShowPicture turns an
 * off-screen bitmap into a paint delegate, so the picture is drawn by the owner-drawing path that
 * SetPaintDelegate also uses.
 */
#include "platform/ui/CStatic.h"

#include <QImage>
#include <memory>

#include "platform/ui/CBitmap.h"
#include "platform/ui/CDC.h"
#include "platform/ui/qt/DCImpl.h"
#include "platform/ui/qt/PictureStore.h"
#include "platform/ui/qt/StaticWidget.h"
#include "platform/ui/qt/WindowRegistry.h"

namespace kv {

namespace {
// nullptr when the registry has no widget for the handle or when it is not a StaticWidget.
ui::StaticWidget* W(HWND h) { return dynamic_cast<ui::StaticWidget*>(ui::WindowRegistry::Instance().Widget(h)); }
}  // namespace

HICON CStatic::SetIcon(HICON icon) {
    auto* w = W(m_hWnd);
    return w != nullptr ? w->SetIcon(icon) : nullptr;
}

HICON CStatic::GetIcon() const {
    auto* w = W(m_hWnd);
    return w != nullptr ? w->Icon() : nullptr;
}

HBITMAP CStatic::SetBitmap(HBITMAP bitmap) {
    auto* w = W(m_hWnd);
    return w != nullptr ? w->SetBitmap(bitmap) : nullptr;
}

HBITMAP CStatic::GetBitmap() const {
    auto* w = W(m_hWnd);
    return w != nullptr ? w->Bitmap() : nullptr;
}

void CStatic::SetGreyText(bool grey) {
    if (auto* w = W(m_hWnd)) w->SetGreyText(grey);
}

bool CStatic::IsGreyText() const {
    auto* w = W(m_hWnd);
    return w != nullptr && w->GreyText();
}

void CStatic::SetPaintDelegate(std::function<void(CDC&)> paint) {
    if (auto* w = W(m_hWnd)) w->SetPaintDelegate(std::move(paint));
}

void CStatic::ShowPicture(const CBitmap& picture) {
    auto* w = W(m_hWnd);
    // The picture is found by its bitmap handle in the shared picture store.
    QImage* img = ui::PictureStore::Instance().Bitmap(picture.GetSafeHandle());
    // If either lookup fails, the previous delegate and picture stay as they were.
    if (w == nullptr || img == nullptr) return;
    // The copy freezes the picture, so later drawing on the bitmap does not change what is shown.
    // Holding it through shared_ptr keeps the std::function copyable, and all copies share one
    // image.
    auto copy = std::make_shared<QImage>(img->copy());
    w->SetPaintDelegate([copy](CDC& dc) {
        // The image is drawn unscaled at the top-left corner, and only when the DC lends a
        // painter.
        if (QPainter* p = dc.GetImpl()->lent) p->drawImage(0, 0, *copy);
    });
    // repaint paints at once rather than waiting for the event loop.
    w->repaint();
}

}  // namespace kv
