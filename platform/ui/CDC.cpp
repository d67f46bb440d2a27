/*
 * A device context that draws either through a painter lent by a paint event or into a picture
 * image. Impl keeps the GDI-like selected pen, brush, font, colours and current position. Each
 * drawing call builds a lambda and the rectangle it touches and hands both to Impl::Draw. Draw
 * applies the selected objects and runs the lambda; for an image, it then reports the rectangle
 * through onDraw so a viewer can refresh. Selecting a CBitmap points the context at the store's
 * image for that handle; with no image, drawing does nothing.
 */
#include "platform/ui/CDC.h"

#include <QFontMetrics>
#include <utility>

#include "platform/ui/CBitmap.h"
#include "platform/ui/qt/DCImpl.h"
#include "platform/ui/qt/EtchedGroove.h"
#include "platform/ui/qt/PictureStore.h"

namespace kv {

namespace ui {

QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

QFont ToQFont(const CFont& font) {
    QFont f(QString::fromStdString(font.LinuxFace()));
    f.setPixelSize(font.PixelSize());
    f.setWeight(static_cast<QFont::Weight>(font.Weight()));
    f.setItalic(font.Italic());
    f.setUnderline(font.Underline());
    return f;
}

std::unique_ptr<CDC> MakePainterDC(QPainter& painter) {
    auto dc = std::make_unique<CDC>();
    // The painter is borrowed and never ended here, so the context must not outlive the paint
    // event.
    dc->GetImpl()->lent = &painter;
    return dc;
}

std::unique_ptr<CDC> MakeImageDC(QImage& image, std::function<void(const QRect&)> onDraw) {
    auto dc = std::make_unique<CDC>();
    // The image is referenced, not copied, so it must outlive the context.
    dc->GetImpl()->image = &image;
    dc->GetImpl()->onDraw = std::move(onDraw);
    return dc;
}

}  // namespace ui

void CDC::Impl::Draw(const std::function<void(QPainter&)>& op, const QRect& touched) {
    // pen and brush are used unchecked; SelectObject substitutes the defaults for null rather than
    // storing it.
    auto setup = [&](QPainter& p) {
        QPen qp(ui::ToQColor(pen->m_color));
        qp.setWidth(pen->m_width);
        qp.setStyle(pen->m_style == PS_DASH ? Qt::DashLine : pen->m_style == PS_DOT ? Qt::DotLine : Qt::SolidLine);
        p.setPen(qp);
        p.setBrush(ui::ToQColor(brush->m_color));
        p.setFont(Font());
        op(p);
    };
    if (lent != nullptr) {
        // save and restore leave the lent painter as the paint handler set it.
        lent->save();
        setup(*lent);
        lent->restore();
        return;
    }
    if (image == nullptr || image->isNull()) return;
    {
        QPainter p(image);
        setup(p);
    }
    if (onDraw) onDraw(touched);
}

QFont CDC::Impl::Font() const {
    // With no created font, text uses an 11-pixel Liberation Sans.
    if (font != nullptr && font->IsCreated()) return ui::ToQFont(*font);
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(11);
    return f;
}

CDC::CDC() : m_impl(std::make_unique<Impl>()) {}
CDC::~CDC() = default;

// A context gets its target from SelectObject, so there is nothing to copy from the other one.
BOOL CDC::CreateCompatibleDC(CDC*) { return TRUE; }

BOOL CDC::DeleteDC() {
    // Only drops the target; the bitmap itself stays with its owner.
    m_impl->image = nullptr;
    m_impl->bitmap = nullptr;
    return TRUE;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    CBitmap* old = m_impl->bitmap;
    m_impl->bitmap = bitmap;
    // The image follows the selected bitmap and becomes null when it is deselected.
    m_impl->image = bitmap != nullptr ? ui::PictureStore::Instance().Bitmap(bitmap->GetSafeHandle()) : nullptr;
    return old;
}

CPen* CDC::SelectObject(CPen* pen) {
    CPen* old = m_impl->pen;
    m_impl->pen = pen != nullptr ? pen : &m_impl->defaultPen;
    return old;
}

CBrush* CDC::SelectObject(CBrush* brush) {
    CBrush* old = m_impl->brush;
    m_impl->brush = brush != nullptr ? brush : &m_impl->defaultBrush;
    return old;
}

CFont* CDC::SelectObject(CFont* font) {
    CFont* old = m_impl->font;
    // Null is kept, and Font() then falls back to the default face.
    m_impl->font = font;
    return old;
}

// Each setter returns the previous value, as GDI does.
COLORREF CDC::SetTextColor(COLORREF color) { return std::exchange(m_impl->textColor, color); }
COLORREF CDC::SetBkColor(COLORREF color) { return std::exchange(m_impl->bkColor, color); }
int CDC::SetBkMode(int mode) { return std::exchange(m_impl->bkMode, mode); }

POINT CDC::MoveTo(int x, int y) {
    const POINT old{m_impl->pos.x(), m_impl->pos.y()};
    m_impl->pos = QPoint(x, y);
    return old;
}

BOOL CDC::LineTo(int x, int y) {
    const QPoint from = m_impl->pos;
    const QPoint to(x, y);
    // Like GDI, the end point itself is not drawn.
    m_impl->Draw([&](QPainter& p) { p.drawLine(QLineF(from, to)); }, QRect(from, to).normalized().adjusted(-2, -2, 2, 2));
    // The end point becomes the start of the next LineTo.
    m_impl->pos = to;
    return TRUE;
}

BOOL CDC::Polyline(const POINT* points, int count) {
    if (points == nullptr || count < 2) return FALSE;
    QPolygon poly(count);
    for (int i = 0; i < count; ++i) poly.setPoint(i, points[i].x, points[i].y);
    m_impl->Draw([&](QPainter& p) { p.drawPolyline(poly); }, poly.boundingRect().adjusted(-2, -2, 2, 2));
    return TRUE;
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom) {
    // GDI excludes right and bottom: (0,0,10,10) gives a QRect covering 0..9. drawRect of the
    // rectangle shrunk by one paints pixels 0 to 9 with a one-pixel pen.
    const QRect r(QPoint(left, top), QPoint(right - 1, bottom - 1));
    m_impl->Draw([&](QPainter& p) { p.drawRect(r.adjusted(0, 0, -1, -1)); }, r);
    return TRUE;
}

void CDC::FillRect(const RECT* rect, CBrush* brush) {
    if (rect == nullptr) return;
    const QRect r(rect->left, rect->top, rect->Width(), rect->Height());
    // A null brush falls back to the selected one.
    const QColor c = ui::ToQColor(brush != nullptr ? brush->m_color : m_impl->brush->m_color);
    m_impl->Draw([&](QPainter& p) { p.fillRect(r, c); }, r);
}

void CDC::FillSolidRect(const RECT* rect, COLORREF color) {
    CBrush b(color);
    FillRect(rect, &b);
}

BOOL CDC::DrawEdge(RECT* rect, UINT edge, UINT) {
    if (rect == nullptr) return FALSE;
    const QRect r(rect->left, rect->top, rect->Width(), rect->Height());
    // Etched and sunken edges draw the dark line first, and any other edge the light one; the
    // flags argument is not used.
    const bool sunkenFirst = edge == EDGE_ETCHED || edge == EDGE_SUNKEN;
    m_impl->Draw(
        [&](QPainter& p) { ui::EtchedGroove::DrawRect(p, r, sunkenFirst); },
        r);
    return TRUE;
}

BOOL CDC::TextOut(int x, int y, const std::string& text) {
    const QString s = QString::fromStdString(text);
    const QFontMetrics fm(m_impl->Font());
    const QRect r(x, y, fm.horizontalAdvance(s), fm.height());
    const QColor fg = ui::ToQColor(m_impl->textColor);
    const QColor bg = ui::ToQColor(m_impl->bkColor);
    // In any mode but OPAQUE, the background stays untouched.
    const bool opaque = m_impl->bkMode == OPAQUE;
    m_impl->Draw(
        [&](QPainter& p) {
            if (opaque) p.fillRect(r, bg);
            p.setPen(fg);
            // drawText takes the baseline, so adding the ascent turns the GDI top-left position
            // into it.
            p.drawText(QPoint(x, y + fm.ascent()), s);
        },
        r);
    return TRUE;
}

SIZE CDC::GetTextExtent(const std::string& text) const {
    const QFontMetrics fm(m_impl->Font());
    return SIZE{fm.horizontalAdvance(QString::fromStdString(text)), fm.height()};
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int sx, int sy, DWORD) {
    if (source == nullptr || source->m_impl->image == nullptr) return FALSE;
    // Copied first so that a blit within one image reads its pixels before they are overwritten;
    // the raster operation is not used.
    const QImage part = source->m_impl->image->copy(sx, sy, width, height);
    const QRect r(x, y, width, height);
    m_impl->Draw([&](QPainter& p) { p.drawImage(QPoint(x, y), part); }, r);
    return TRUE;
}

}  // namespace kv
