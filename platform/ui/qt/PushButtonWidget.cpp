#include "platform/ui/qt/PushButtonWidget.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "platform/ui/qt/PictureStore.h"

namespace kv::ui {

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
    }
}

}  // namespace kv::ui
