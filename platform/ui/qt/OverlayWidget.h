#pragma once
// What a dialog draws on itself (the drawn tool tip): a transparent layer over the controls
// that lets the mouse through. Drawings stay until their area is invalidated, as on a window
// whose background is repainted.

#include <QImage>
#include <QWidget>

namespace kv::ui {

class OverlayWidget final : public QWidget {
public:
    explicit OverlayWidget(QWidget* parent);
    QImage& Image() { return image_; }
    void Erase(const QRect& rect);
    void EraseAll();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage image_;
};

}  // namespace kv::ui
