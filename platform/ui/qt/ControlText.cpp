/*
 * Reads and writes the text of a dialog control by testing its widget type in turn: static,
 * button, group box title, line edit or drop list. Any other widget is ignored on write and reads
 * as empty.
 */
#include "platform/ui/qt/ControlText.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

#include "platform/ui/qt/StaticWidget.h"

namespace kv::ui {

// On a drop list the item is matched case-insensitively; text with no match gives index -1, which
// clears the selection.
void SetControlText(QWidget* control, const QString& text) {
    if (auto* s = dynamic_cast<StaticWidget*>(control)) s->SetText(text);
    else if (auto* b = dynamic_cast<QAbstractButton*>(control)) b->setText(text);
    else if (auto* g = dynamic_cast<QGroupBox*>(control)) g->setTitle(text);
    else if (auto* e = dynamic_cast<QLineEdit*>(control)) e->setText(text);
    else if (auto* c = dynamic_cast<QComboBox*>(control)) {
        // A drop list shows only its items: select the one with this text, if any.
        c->setCurrentIndex(c->findText(text, Qt::MatchFixedString));
    }
}

QString ControlText(const QWidget* control) {
    if (auto* s = dynamic_cast<const StaticWidget*>(control)) return s->Text();
    if (auto* b = dynamic_cast<const QAbstractButton*>(control)) return b->text();
    if (auto* g = dynamic_cast<const QGroupBox*>(control)) return g->title();
    if (auto* e = dynamic_cast<const QLineEdit*>(control)) return e->text();
    if (auto* c = dynamic_cast<const QComboBox*>(control)) return c->currentText();
    return {};
}

}  // namespace kv::ui
