#include "platform/ui/qt/WindowTitleWidth.h"

#include <QFontDatabase>
#include <QFontMetrics>

namespace kv::ui {

namespace {
// The window's icon on one side of the text and its buttons on the other, each about 24 px.
constexpr int kTitleBarRoom = 4 * 24;
}  // namespace

int WindowTitleWidth(const QString& title) {
    if (title.isEmpty()) return 0;
    const QFontMetrics metrics(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    return metrics.horizontalAdvance(title) + kTitleBarRoom;
}

}  // namespace kv::ui
