#pragma once
// A push button; optionally drawn with pictures (a bitmap button: up, down, focus and disabled
// pictures, or one picture set on the button), which takes the style's focus outline over its
// picture. Enter is handled by the dialog, not here.

#include <QPushButton>
#include <QRect>
#include <array>

#include "platform/ui/UiTypes.h"

namespace kv::ui {

class PushButtonWidget final : public QPushButton {
public:
    PushButtonWidget(QWidget* parent, bool isDefault);
    bool IsTemplateDefault() const { return default_; }

    void SetStateBitmaps(HBITMAP up, HBITMAP down, HBITMAP focus, HBITMAP disabled);
    HBITMAP SetImage(HBITMAP bitmap);
    HBITMAP Image() const { return image_; }
    HICON SetIconImage(HICON icon);
    HICON IconImage() const { return icon_; }
    // The picture currently drawn (bitmap buttons), for tests.
    HBITMAP ShownBitmap() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Outlines `face`, a picture that covers the style's frame, while the button shows the focus.
    void DrawFocusOutline(QPainter& p, const QRect& face) const;

    bool default_;
    std::array<HBITMAP, 4> states_{};
    HBITMAP image_ = nullptr;
    HICON icon_ = nullptr;
};

}  // namespace kv::ui
