/*
 * Wraps the QListWidget found through the window registry; each call looks it up again and gives
 * LB_ERR, empty text or nothing when the handle has no list.
 */
#include "platform/ui/CListBox.h"

#include <QListWidget>

#include "platform/ui/qt/WindowRegistry.h"

namespace kv {

namespace {
QListWidget* W(HWND h) { return dynamic_cast<QListWidget*>(ui::WindowRegistry::Instance().Widget(h)); }
}  // namespace

int CListBox::AddString(const std::string& text) {
    QListWidget* l = W(m_hWnd);
    if (l == nullptr) return LB_ERR;
    l->addItem(QString::fromStdString(text));
    // Items are appended, so the new index is count - 1.
    return l->count() - 1;
}

int CListBox::GetCount() const {
    QListWidget* l = W(m_hWnd);
    return l != nullptr ? l->count() : LB_ERR;
}

std::string CListBox::GetText(int index) const {
    QListWidget* l = W(m_hWnd);
    if (l == nullptr || index < 0 || index >= l->count()) return {};
    return l->item(index)->text().toStdString();
}

void CListBox::ResetContent() {
    if (QListWidget* l = W(m_hWnd)) l->clear();
}

}  // namespace kv
