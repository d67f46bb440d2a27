#pragma once
// The etched look of the dialogs: a dark groove with a light edge beside it, for frames drawn
// with a DC and for the etched line and frame controls alike.

#include <QColor>
#include <QRect>

class QPainter;

namespace kv::ui {

class EtchedGroove {
public:
    static QColor Dark() { return QColor(128, 128, 128); }
    static QColor Light() { return QColor(255, 255, 255); }
    // An etched (sunken first) or raised rectangle filling `r`.
    static void DrawRect(QPainter& p, const QRect& r, bool sunkenFirst = true);
    // A horizontal or vertical groove along the top or left edge of `r`, two pixels thick when
    // `r` allows.
    static void DrawLine(QPainter& p, const QRect& r, bool horizontal);
};

}  // namespace kv::ui
