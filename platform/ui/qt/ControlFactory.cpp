/*
 * Turns one control template into a configured Qt widget on a dialog's client area, and tags the
 * widget with the template's id and kind as dynamic properties. Buttons, check boxes, radios and
 * drop lists are wired so that user actions reach the dialog as WM_COMMAND notifications through
 * DialogWidget::NotifyCommand. ControlId, ControlKindOf and IsControl read the tags back, which is
 * how DialogWidget finds radio groups and tab stops among its widgets.
 */
#include "platform/ui/qt/ControlFactory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QProgressBar>
#include <QVariant>

#include "platform/ui/Pictures.h"
#include "platform/ui/qt/CheckBoxWidget.h"
#include "platform/ui/qt/DialogWidget.h"
#include "platform/ui/qt/EditWidget.h"
#include "platform/ui/qt/PushButtonWidget.h"
#include "platform/ui/qt/RadioWidget.h"
#include "platform/ui/qt/SliderWidget.h"
#include "platform/ui/qt/StaticWidget.h"

namespace kv::ui {

namespace {
// Property names under which CreateControl stores a widget's template id and kind.
constexpr const char* kIdProperty = "kvId";
constexpr const char* kKindProperty = "kvKind";
}  // namespace

int ControlId(const QWidget* widget) {
    const QVariant v = widget != nullptr ? widget->property(kIdProperty) : QVariant();
    // A null widget, or one CreateControl did not make, gives 0.
    return v.isValid() ? v.toInt() : 0;
}

res::ControlKind ControlKindOf(const QWidget* widget) {
    // Expects a non-null widget; one without the kind property reads as the kind whose value is 0.
    return static_cast<res::ControlKind>(widget->property(kKindProperty).toInt());
}

// Checks the kind rather than the id, because ControlId answers 0 both for an untagged widget and
// for a template id of 0.
bool IsControl(const QWidget* widget) { return widget != nullptr && widget->property(kKindProperty).isValid(); }

QWidget* CreateControl(DialogWidget& dialog, QWidget* client, const res::ControlTemplate& t) {
    using K = res::ControlKind;
    const QString caption = QString::fromStdString(t.caption);
    QWidget* w = nullptr;
    switch (t.kind) {
        case K::Text:
        case K::Icon:
        case K::Bitmap:
        case K::OwnerDrawn:
        case K::LineHorizontal:
        case K::LineVertical:
        case K::EtchedFrame: {
            auto* s = new StaticWidget(client, t.kind, t.notify, t.align);
            s->SetText(caption);
            if (t.border) s->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            // A template's icon fills its control: 32 × 32 for most, smaller for the diagrams'
            // arrowheads and branch dots.
            if (t.kind == K::Icon && t.imageId > 0) {
                // A side of 0 or less falls back to 32 on its own, so a 0 × 16 template asks for a
                // 32 × 16 icon.
                s->SetIcon(LoadIcon(static_cast<UINT>(t.imageId), t.width > 0 ? t.width : 32, t.height > 0 ? t.height : 32));
            }
            if (t.kind == K::Bitmap && t.imageId > 0) s->SetBitmap(LoadBitmap(static_cast<UINT>(t.imageId)));
            w = s;
            break;
        }
        case K::GroupBox: {
            auto* g = new QGroupBox(caption, client);
            // A frame drawn around its neighbours; it takes no clicks of its own.
            g->setAttribute(Qt::WA_TransparentForMouseEvents);
            w = g;
            break;
        }
        case K::PushButton:
        case K::DefPushButton: {
            auto* b = new PushButtonWidget(client, t.kind == K::DefPushButton);
            b->setText(caption);
            // The button is the connection's context, so the connection ends with it; clicked
            // comes from user clicks and click(), not from setChecked or setDown.
            QObject::connect(b, &QAbstractButton::clicked, b, [&dialog, b]() { dialog.NotifyCommand(b, BN_CLICKED); });
            w = b;
            break;
        }
        case K::CheckBox: {
            auto* c = new CheckBoxWidget(caption, client);
            QObject::connect(c, &QAbstractButton::clicked, c, [&dialog, c]() { dialog.NotifyCommand(c, BN_CLICKED); });
            w = c;
            break;
        }
        case K::RadioButton: {
            auto* r = new RadioWidget(client);
            r->setText(caption);
            QObject::connect(r, &QAbstractButton::clicked, r, [&dialog, r]() { dialog.NotifyCommand(r, BN_CLICKED); });
            w = r;
            break;
        }
        case K::SliderVertical:
        case K::SliderHorizontal:
            w = new SliderWidget(client, t.kind == K::SliderVertical ? Qt::Vertical : Qt::Horizontal);
            break;
        case K::ProgressVertical:
        case K::ProgressHorizontal: {
            auto* p = new QProgressBar(client);
            p->setOrientation(t.kind == K::ProgressVertical ? Qt::Vertical : Qt::Horizontal);
            p->setTextVisible(false);
            p->setRange(0, 100);
            p->setValue(0);
            w = p;
            break;
        }
        case K::ListBox: {
            auto* l = new QListWidget(client);
            for (const auto& item : t.items) l->addItem(QString::fromStdString(item));
            w = l;
            break;
        }
        case K::ComboBox: {
            auto* c = new QComboBox(client);
            for (const auto& item : t.items) c->addItem(QString::fromStdString(item));
            // Index -1 leaves the box empty until the user or SetControlText picks an item.
            c->setCurrentIndex(-1);
            // activated: the user's choice only, never a selection made in code.
            QObject::connect(c, &QComboBox::activated, c, [&dialog, c](int) { dialog.NotifyCommand(c, CBN_SELCHANGE); });
            w = c;
            break;
        }
        case K::Edit: {
            auto* e = new EditWidget(client);
            e->setText(caption);
            w = e;
            break;
        }
    }
    w->setProperty(kIdProperty, t.id);
    w->setProperty(kKindProperty, static_cast<int>(t.kind));
    // A drop-list's height in a template covers its open list; the closed box keeps its own.
    int height = t.height;
    // For example, a 120-pixel template with a 24-pixel size hint gets 24, an 18-pixel hint is
    // raised to 22, and a 15-pixel template stays 15.
    if (t.kind == K::ComboBox) height = std::min(t.height, std::max(22, w->sizeHint().height()));
    w->setGeometry(t.x, t.y, t.width, height);
    // Tab reaches only tab stops; a click still focuses any button, edit or list.
    if (w->focusPolicy() != Qt::NoFocus) w->setFocusPolicy(t.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    w->setEnabled(t.enabled);
    w->setVisible(t.visible);
    return w;
}

}  // namespace kv::ui
