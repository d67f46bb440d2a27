/*
 * Pushes Qt's wait cursor onto the override stack while a QApplication exists, and pops it on
 * destruction only if it was pushed.
 */
#include "platform/ui/BusyCursor.h"

#include <QApplication>
#include <QCursor>

namespace kv {

BusyCursor::BusyCursor() {
    if (qApp == nullptr) return;
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    m_shown = true;
}

BusyCursor::~BusyCursor() {
    if (m_shown && qApp != nullptr) QApplication::restoreOverrideCursor();
}

}  // namespace kv
