#pragma once
// What a CDC draws with: a target image (an off-screen bitmap or a dialog's overlay) or a
// painter lent by a paint event, plus the selected pen, brush, font and text state.

#include <QImage>
#include <QPainter>
#include <functional>
#include <memory>

#include "platform/ui/CDC.h"
#include "platform/ui/CFont.h"

namespace kv {

struct CDC::Impl {
    QImage* image = nullptr;
    QPainter* lent = nullptr;
    std::function<void(const QRect&)> onDraw;  // overlay: repaint what changed
    CBitmap* bitmap = nullptr;
    CPen defaultPen{PS_SOLID, 0, RGB(0, 0, 0)};
    CBrush defaultBrush{RGB(255, 255, 255)};
    CPen* pen = &defaultPen;
    CBrush* brush = &defaultBrush;
    CFont* font = nullptr;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    QPoint pos;

    // Runs one drawing operation with a painter set up for the current pen and brush.
    void Draw(const std::function<void(QPainter&)>& op, const QRect& touched);
    QFont Font() const;
};

namespace ui {
QColor ToQColor(COLORREF c);
QFont ToQFont(const CFont& font);
// A DC that draws with a painter a paint event lends (owner-drawn statics).
std::unique_ptr<CDC> MakePainterDC(QPainter& painter);
// A DC that draws onto an image and reports every change (a dialog's overlay).
std::unique_ptr<CDC> MakeImageDC(QImage& image, std::function<void(const QRect&)> onDraw);
}  // namespace ui

}  // namespace kv
