#include "platform/ui/qt/EtchedGroove.h"

#include <QPainter>

namespace kv::ui {

void EtchedGroove::DrawRect(QPainter& p, const QRect& r, bool sunkenFirst) {
    // A stroked QRect covers its size plus the pen: the two outlines fill r exactly.
    p.setBrush(Qt::NoBrush);
    p.setPen(sunkenFirst ? Dark() : Light());
    p.drawRect(r.adjusted(0, 0, -2, -2));
    p.setPen(sunkenFirst ? Light() : Dark());
    p.drawRect(r.adjusted(1, 1, -1, -1));
}

void EtchedGroove::DrawLine(QPainter& p, const QRect& r, bool horizontal) {
    if (horizontal) {
        p.fillRect(r.x(), r.y(), r.width(), 1, Dark());
        if (r.height() > 1) p.fillRect(r.x(), r.y() + 1, r.width(), 1, Light());
    } else {
        p.fillRect(r.x(), r.y(), 1, r.height(), Dark());
        if (r.width() > 1) p.fillRect(r.x() + 1, r.y(), 1, r.height(), Light());
    }
}

}  // namespace kv::ui
