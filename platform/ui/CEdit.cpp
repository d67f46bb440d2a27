/*
 * Switches the QLineEdit behind this handle to or from read-only; nothing happens when the handle
 * has no line edit.
 */
#include "platform/ui/CEdit.h"

#include <QLineEdit>

#include "platform/ui/qt/WindowRegistry.h"

namespace kv {

void CEdit::SetReadOnly(BOOL readOnly) {
    if (auto* e = dynamic_cast<QLineEdit*>(ui::WindowRegistry::Instance().Widget(m_hWnd))) {
        e->setReadOnly(readOnly != FALSE);
    }
}

}  // namespace kv
