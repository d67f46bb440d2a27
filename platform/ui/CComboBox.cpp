/*
 * Maps combo-box calls onto the QComboBox behind the handle. Every call that changes the items or
 * the selection blocks the widget's signals, so only a user's choice reaches the dialog. A missing
 * widget or an out-of-range index gives CB_ERR.
 */
#include "platform/ui/CComboBox.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "platform/ui/qt/WindowRegistry.h"

namespace kv {

namespace {
QComboBox* W(HWND h) { return dynamic_cast<QComboBox*>(ui::WindowRegistry::Instance().Widget(h)); }
}  // namespace

int CComboBox::AddString(const std::string& text) {
    QComboBox* c = W(m_hWnd);
    if (c == nullptr) return CB_ERR;
    const QSignalBlocker block(c);
    // Qt selects the first item added to an empty box; restoring the saved index, then -1, undoes
    // that.
    const int selected = c->currentIndex();
    c->addItem(QString::fromStdString(text));
    c->setCurrentIndex(selected);  // adding never selects
    return c->count() - 1;
}

int CComboBox::DeleteString(int index) {
    QComboBox* c = W(m_hWnd);
    if (c == nullptr || index < 0 || index >= c->count()) return CB_ERR;
    const QSignalBlocker block(c);
    c->removeItem(index);
    // Removing the selected item lets Qt move the selection, with no notice since signals are
    // blocked.
    return c->count();
}

void CComboBox::ResetContent() {
    if (QComboBox* c = W(m_hWnd)) {
        const QSignalBlocker block(c);
        c->clear();
    }
}

int CComboBox::GetCount() const {
    QComboBox* c = W(m_hWnd);
    return c != nullptr ? c->count() : CB_ERR;
}

int CComboBox::SetCurSel(int index) {
    QComboBox* c = W(m_hWnd);
    if (c == nullptr) return CB_ERR;
    const QSignalBlocker block(c);
    // An invalid index clears the selection before reporting CB_ERR.
    if (index < 0 || index >= c->count()) {
        c->setCurrentIndex(-1);
        return CB_ERR;
    }
    c->setCurrentIndex(index);
    return index;
}

int CComboBox::GetCurSel() const {
    QComboBox* c = W(m_hWnd);
    return c != nullptr ? c->currentIndex() : CB_ERR;
}

int CComboBox::GetLBText(int index, std::string& text) const {
    QComboBox* c = W(m_hWnd);
    if (c == nullptr || index < 0 || index >= c->count()) return CB_ERR;
    text = c->itemText(index).toStdString();
    // The length counts UTF-8 bytes, not characters.
    return static_cast<int>(text.size());
}

// A bad index leaves the string empty.
std::string CComboBox::GetLBText(int index) const {
    std::string s;
    GetLBText(index, s);
    return s;
}

}  // namespace kv
