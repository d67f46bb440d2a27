/*
 * Draws a static control and reports its clicks. Each setter stores its item and schedules a
 * repaint. paintEvent draws one thing, in this order of precedence: the paint delegate, then the
 * icon, then the bitmap, then an etched line or frame, then text (Text kind only). Mouse handlers
 * run only with the notify flag. A press and a release inside the control send STN_CLICKED to the
 * owning dialog, and a double-click sends STN_DBLCLK.
 */
#include "platform/ui/qt/StaticWidget.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/ui/CDC.h"
#include "platform/ui/qt/DCImpl.h"
#include "platform/ui/qt/DialogWidget.h"
#include "platform/ui/qt/EtchedGroove.h"
#include "platform/ui/qt/PictureStore.h"

namespace kv::ui {

StaticWidget::StaticWidget(QWidget* parent, res::ControlKind kind, bool notify, res::TextAlign align)
    : QFrame(parent), kind_(kind), notify_(notify), align_(align) {
    // Without notify the widget never receives mouse events, so the click handlers below never
    // run.
    if (!notify_) setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void StaticWidget::SetText(const QString& text) {
    text_ = text;
    update();
}

// Returns the handle it replaces; nothing here frees either handle.
HICON StaticWidget::SetIcon(HICON icon) {
    HICON old = icon_;
    icon_ = icon;
    update();
    return old;
}

HBITMAP StaticWidget::SetBitmap(HBITMAP bitmap) {
    HBITMAP old = bitmap_;
    bitmap_ = bitmap;
    update();
    return old;
}

void StaticWidget::SetGreyText(bool grey) {
    greyText_ = grey;
    update();
}

QColor StaticWidget::TextColor() const {
    // Grey text takes the palette's Disabled colour even while the control is enabled.
    const bool grey = greyText_ || !isEnabled();
    return palette().color(grey ? QPalette::Disabled : QPalette::Active, QPalette::WindowText);
}

void StaticWidget::SetPaintDelegate(std::function<void(CDC&)> paint) {
    paint_ = std::move(paint);
    update();
}

void StaticWidget::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter p(this);
    if (paint_) {
        // The delegate draws through a device-context wrapper around this painter, and nothing
        // else is drawn after it.
        auto dc = MakePainterDC(p);
        paint_(*dc);
        return;
    }
    if (icon_ != nullptr) {
        QPixmap pm = PictureStore::Instance().Icon(icon_);
        // A disabled icon is drawn after conversion to 8-bit greyscale.
        if (!isEnabled()) pm = QPixmap::fromImage(pm.toImage().convertToFormat(QImage::Format_Grayscale8));
        p.drawPixmap(0, 0, pm);
        return;
    }
    if (bitmap_ != nullptr) {
        if (QImage* img = PictureStore::Instance().Bitmap(bitmap_)) p.drawImage(0, 0, *img);
        return;
    }
    if (res::IsEtched(kind_)) {
        PaintEtched(p);
        return;
    }
    if (kind_ == res::ControlKind::Text && !text_.isEmpty()) {
        int a = Qt::AlignTop | Qt::TextWordWrap;
        // Text is always top-aligned and word-wrapped; only the horizontal alignment comes from
        // align_.
        a |= align_ == res::TextAlign::Center ? Qt::AlignHCenter : align_ == res::TextAlign::Right ? Qt::AlignRight : Qt::AlignLeft;
        p.setPen(TextColor());
        p.setFont(font());
        p.drawText(contentsRect(), a, text_);
    }
}

void StaticWidget::PaintEtched(QPainter& p) {
    if (kind_ != res::ControlKind::EtchedFrame) {
        EtchedGroove::DrawLine(p, rect(), kind_ == res::ControlKind::LineHorizontal);
        return;
    }
    // A block hides the wire it sits on.
    p.fillRect(rect(), palette().color(QPalette::Window));
    EtchedGroove::DrawRect(p, rect());
    if (text_.isEmpty()) return;
    p.setPen(TextColor());
    p.setFont(font());
    p.drawText(rect().adjusted(2, 2, -2, -2), Qt::AlignCenter | Qt::TextWordWrap, text_);
}

void StaticWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressed_ = true;
}

void StaticWidget::mouseReleaseEvent(QMouseEvent* event) {
    // A release counts only after a left press seen here, and only inside the control, so dragging
    // off before letting go sends nothing.
    if (event->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    if (rect().contains(event->position().toPoint())) {
        if (DialogWidget* d = DialogWidget::Of(this)) d->NotifyCommand(this, STN_CLICKED);
    }
}

void StaticWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // The release that follows a double-click is not another click.
    pressed_ = false;
    if (DialogWidget* d = DialogWidget::Of(this)) d->NotifyCommand(this, STN_DBLCLK);
}

}  // namespace kv::ui
