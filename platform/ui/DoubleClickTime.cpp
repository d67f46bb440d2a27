/*
 * Reads Qt's double-click interval in milliseconds and turns a zero or negative value into 0.
 */
#include "platform/ui/DoubleClickTime.h"

#include <QGuiApplication>
#include <QStyleHints>

namespace kv {

UINT GetDoubleClickTime() {
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    return interval > 0 ? static_cast<UINT>(interval) : 0u;
}

}  // namespace kv
