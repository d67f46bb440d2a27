#pragma once
// A static control: text, an icon, a bitmap, an owner-drawn picture, or an etched line or frame.
// With the notify flag it reports clicks and double-clicks (a double-click gives one click, then
// one double-click); without it, it lets the mouse through to what lies beneath, like a plain
// label.

#include <QFrame>
#include <functional>

#include "platform/ui/UiTypes.h"
#include "res/DialogTemplate.h"

class QPainter;

namespace kv {
class CDC;
}

namespace kv::ui {

class StaticWidget final : public QFrame {
public:
    StaticWidget(QWidget* parent, res::ControlKind kind, bool notify, res::TextAlign align);

    void SetText(const QString& text);
    QString Text() const { return text_; }
    HICON SetIcon(HICON icon);
    HICON Icon() const { return icon_; }
    HBITMAP SetBitmap(HBITMAP bitmap);
    HBITMAP Bitmap() const { return bitmap_; }
    void SetPaintDelegate(std::function<void(CDC&)> paint);
    bool HasPaintDelegate() const { return static_cast<bool>(paint_); }
    bool Notify() const { return notify_; }
    void SetGreyText(bool grey);
    bool GreyText() const { return greyText_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void PaintEtched(QPainter& p);
    QColor TextColor() const;

    res::ControlKind kind_;
    bool notify_;
    res::TextAlign align_;
    QString text_;
    HICON icon_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    std::function<void(CDC&)> paint_;
    bool pressed_ = false;
    bool greyText_ = false;
};

}  // namespace kv::ui
