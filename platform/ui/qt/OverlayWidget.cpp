/*
 * Keeps drawings in an ARGB image the widget's size, painted over the widgets below it; erasing
 * clears pixels to transparent and repaints only that area.
 */
#include "platform/ui/qt/OverlayWidget.h"

#include <QPainter>
#include <QResizeEvent>

namespace kv::ui {

OverlayWidget::OverlayWidget(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void OverlayWidget::Erase(const QRect& rect) {
    if (image_.isNull()) return;
    QPainter p(&image_);
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.fillRect(rect, Qt::transparent);
    p.end();
    update(rect);
}

void OverlayWidget::EraseAll() { Erase(image_.rect()); }

void OverlayWidget::paintEvent(QPaintEvent* event) {
    if (image_.isNull()) return;
    QPainter p(this);
    p.drawImage(event->rect(), image_, event->rect());
}

void OverlayWidget::resizeEvent(QResizeEvent* event) {
    // The old drawing is copied to the top-left of a new transparent image: growing keeps it,
    // shrinking cuts off what falls outside.
    QImage next(event->size(), QImage::Format_ARGB32_Premultiplied);
    next.fill(Qt::transparent);
    if (!image_.isNull()) {
        QPainter p(&next);
        p.drawImage(0, 0, image_);
    }
    image_ = std::move(next);
}

}  // namespace kv::ui
