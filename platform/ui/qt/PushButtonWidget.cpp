#include "platform/ui/qt/PushButtonWidget.h"

#include <QPainter>
#include <QPen>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

#include "platform/ui/qt/PictureStore.h"

namespace kv::ui {

namespace {

// The colour the style outlines a control in while it has the keyboard focus (push buttons,
// boxes, radios, a slider's thumb): the highlight a shade darker, and never lighter than a
// middle tone.
QColor FocusOutlineColor(const QPalette& palette) {
    QColor outline = palette.color(QPalette::Highlight).darker(125);
    if (outline.value() > 160) outline.setHsl(outline.hue(), outline.saturation(), 160);
    return outline;
}

}  // namespace

PushButtonWidget::PushButtonWidget(QWidget* parent, bool isDefault) : QPushButton(parent), default_(isDefault) {
    // The dialog decides what Enter does; Qt's own default-button logic stays out of it.
    setAutoDefault(false);
    setDefault(false);
}

void PushButtonWidget::SetStateBitmaps(HBITMAP up, HBITMAP down, HBITMAP focus, HBITMAP disabled) {
    states_ = {up, down, focus, disabled};
    update();
}

HBITMAP PushButtonWidget::SetImage(HBITMAP bitmap) {
    HBITMAP old = image_;
    image_ = bitmap;
    update();
    return old;
}

HICON PushButtonWidget::SetIconImage(HICON icon) {
    HICON old = icon_;
    icon_ = icon;
    update();
    return old;
}

HBITMAP PushButtonWidget::ShownBitmap() const {
    if (states_[0] == nullptr) return image_;
    if (!isEnabled() && states_[3] != nullptr) return states_[3];
    if (isDown() && states_[1] != nullptr) return states_[1];
    if (hasFocus() && states_[2] != nullptr) return states_[2];
    return states_[0];
}

void PushButtonWidget::paintEvent(QPaintEvent* event) {
    if (states_[0] != nullptr) {
        // A bitmap button is its picture and nothing else.
        QPainter p(this);
        if (QImage* img = PictureStore::Instance().Bitmap(ShownBitmap())) {
            p.drawImage(rect(), *img);
        }
        DrawFocusOutline(p, rect());
        return;
    }
    if (image_ == nullptr && icon_ == nullptr) {
        QPushButton::paintEvent(event);
        return;
    }
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.text.clear();
    p.drawControl(QStyle::CE_PushButtonBevel, opt);
    QImage img;
    if (image_ != nullptr) {
        if (QImage* b = PictureStore::Instance().Bitmap(image_)) img = *b;
    } else {
        img = PictureStore::Instance().Icon(icon_).toImage();
    }
    if (!img.isNull()) {
        const QPoint at((width() - img.width()) / 2, (height() - img.height()) / 2);
        p.drawImage(at, img);
        // A bitmap is a button face of its own and hides the frame the style outlined; an
        // icon is a glyph on the style's face and leaves it showing.
        if (image_ != nullptr) DrawFocusOutline(p, QRect(at, img.size()));
    }
}

void PushButtonWidget::DrawFocusOutline(QPainter& p, const QRect& face) const {
    // Only where the style would outline a button: focused, and since a key moved the focus.
    QStyleOptionButton opt;
    initStyleOption(&opt);
    if (!opt.state.testFlag(QStyle::State_HasFocus) || !opt.state.testFlag(QStyle::State_KeyboardFocusChange)) return;
    // A ring of the focus colour just inside the face's own dark border (two pixels on the
    // pictures' 32 px grid), where it stands out against the light face: over the border itself
    // it would only change a dark colour for another.
    const qreal unit = std::min(face.width(), face.height()) / 32.0;
    const qreal inset = 3 * unit;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(FocusOutlineColor(palette()), 2 * unit));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(face).adjusted(inset, inset, -inset, -inset), 3 * unit, 3 * unit);
    p.restore();
}

}  // namespace kv::ui
