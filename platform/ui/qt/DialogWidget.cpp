/*
 * Builds the Qt window for a CDialog from its template and turns control signals, keys, timers and
 * menu actions into messages sent to the owning CDialog; the senders do nothing while owner_ is
 * null. The constructor makes every control through CreateControl and records template order,
 * group starts and the first default button, which RadioGroup, TabStops and focusNextPrevChild use
 * to order Tab. The menu bar is rebuilt from the shared menu model whenever it changes, and Layout
 * stacks it above the client area with the overlay sized to that area.
 */
#include "platform/ui/qt/DialogWidget.h"
#include "platform/system/PromptService.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QSlider>

#include "platform/ui/CDialog.h"
#include "platform/ui/CFont.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/qt/ControlFactory.h"
#include "platform/ui/qt/DCImpl.h"
#include "platform/ui/qt/OverlayWidget.h"
#include "platform/ui/qt/PushButtonWidget.h"
#include "platform/ui/qt/WindowRegistry.h"

#include <algorithm>

namespace kv::ui {

DialogWidget::DialogWidget(CDialog* owner, const res::DialogTemplate& tmpl)
    : QDialog(nullptr), owner_(owner), templateId_(tmpl.id) {
    // No Qt parent: hiding the dialog that opened this one must not hide this one.
    setWindowTitle(QString::fromStdString(tmpl.caption));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    CFont f;
    f.Create(-tmpl.fontPixels, FW_NORMAL, tmpl.fontFace);
    setFont(ToQFont(f));
    // The controls live on client_, below any menu bar, with its background filled behind them.
    client_ = new QWidget(this);
    client_->setAutoFillBackground(true);
    WindowRegistry::Instance().Register(this);
    int index = 0;
    for (const auto& c : tmpl.controls) {
        QWidget* w = CreateControl(*this, client_, c);
        WindowRegistry::Instance().Register(w);
        // With a duplicate id, Control returns the first control that had it, while order_ keeps
        // both.
        if (controls_.count(c.id) == 0) controls_[c.id] = w;
        order_.push_back(w);
        // Indexes are pushed in rising order, which RadioGroup's scan relies on.
        if (c.groupStart) groupStarts_.push_back(index);
        // Only the first DefPushButton counts; 0 stands for none.
        if (c.kind == res::ControlKind::DefPushButton && defaultButtonId_ == 0) defaultButtonId_ = c.id;
        ++index;
    }
    overlay_ = new OverlayWidget(client_);
    SetClientSize(tmpl.width, tmpl.height);
    RaiseOverlay();
}

DialogWidget::~DialogWidget() { timers_.clear(); }

DialogWidget* DialogWidget::Of(const QWidget* widget) {
    return widget != nullptr ? dynamic_cast<DialogWidget*>(widget->window()) : nullptr;
}

QWidget* DialogWidget::Control(int id) const {
    auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
}

// The template id is the low word and the code the high word of wParam, with the control's
// registered handle as lParam.
void DialogWidget::NotifyCommand(QWidget* control, UINT code) {
    if (owner_ == nullptr) return;
    const HWND h = WindowRegistry::Handle(control);
    owner_->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(ControlId(control)), code),
                        reinterpret_cast<LPARAM>(h));
}

void DialogWidget::NotifyScroll(QWidget* slider, UINT code, int pos) {
    if (owner_ == nullptr) return;
    // The orientation picks the message; code is the low word and pos the high word. The cast
    // expects a QSlider.
    const UINT msg = static_cast<QSlider*>(slider)->orientation() == Qt::Vertical ? WM_VSCROLL : WM_HSCROLL;
    owner_->SendMessage(msg, MAKEWPARAM(code, static_cast<unsigned>(pos)),
                        reinterpret_cast<LPARAM>(WindowRegistry::Handle(slider)));
}

// Used for Enter, Escape, accept and reject; the id need not name a control, as with IDOK.
void DialogWidget::SendCommand(UINT id, UINT code) {
    if (owner_ == nullptr) return;
    QWidget* c = Control(static_cast<int>(id));
    owner_->SendMessage(WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(WindowRegistry::Handle(c)));
}

// Example: with groupStarts_ {0, 3, 7} and the radio at index 4, the group spans indexes 3 to 6
// and keeps only the radios there; a widget not in order_ gives an empty group.
std::vector<QWidget*> DialogWidget::RadioGroup(QWidget* radio) const {
    int at = -1;
    for (std::size_t i = 0; i < order_.size(); ++i) {
        if (order_[i] == radio) at = static_cast<int>(i);
    }
    if (at < 0) return {};
    int first = 0;
    int end = static_cast<int>(order_.size());
    // The last start at or before `at` opens the group, and the first start after it ends it.
    for (int g : groupStarts_) {
        if (g <= at) first = g;
        else if (g < end) {
            end = g;
            break;
        }
    }
    std::vector<QWidget*> group;
    for (int i = first; i < end; ++i) {
        if (ControlKindOf(order_[static_cast<std::size_t>(i)]) == res::ControlKind::RadioButton) {
            group.push_back(order_[static_cast<std::size_t>(i)]);
        }
    }
    return group;
}

namespace {

// isVisibleTo counts controls that will show along with the dialog, so the order is right even
// before the dialog is shown.
bool CanTakeFocus(const QWidget* w, const QWidget* dialog) {
    return w->isVisibleTo(dialog) && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

}  // namespace

std::vector<QWidget*> DialogWidget::TabStops() const {
    std::vector<QWidget*> stops;
    std::vector<QWidget*> groupsDone;
    for (QWidget* w : order_) {
        if (ControlKindOf(w) == res::ControlKind::RadioButton) {
            const std::vector<QWidget*> group = RadioGroup(w);
            // Each group is handled once, keyed by its first radio.
            if (group.empty() || std::find(groupsDone.begin(), groupsDone.end(), group.front()) != groupsDone.end()) {
                continue;
            }
            groupsDone.push_back(group.front());
            QWidget* stop = nullptr;
            for (QWidget* r : group) {
                // Radios skip the TabFocus test: any radio that can take the focus may stand for
                // its group.
                if (!CanTakeFocus(r, this)) continue;
                if (static_cast<QAbstractButton*>(r)->isChecked()) {
                    stop = r;
                    break;
                }
                // The first focusable radio is the fallback when none is checked.
                if (stop == nullptr) stop = r;
            }
            if (stop != nullptr) stops.push_back(stop);
        } else if (CanTakeFocus(w, this) && (w->focusPolicy() & Qt::TabFocus) != 0) {
            stops.push_back(w);
        }
    }
    return stops;
}

bool DialogWidget::focusNextPrevChild(bool next) {
    const std::vector<QWidget*> stops = TabStops();
    // With no stop nothing moves, and false tells Qt the focus stayed.
    if (stops.empty()) return false;
    QWidget* current = focusWidget();
    // A radio that has the focus stands at its group's place.
    const std::vector<QWidget*> currentGroup =
        current != nullptr && ControlKindOf(current) == res::ControlKind::RadioButton ? RadioGroup(current)
                                                                                     : std::vector<QWidget*>{};
    int at = -1;
    for (std::size_t i = 0; i < stops.size(); ++i) {
        const bool inGroup = std::find(currentGroup.begin(), currentGroup.end(), stops[i]) != currentGroup.end();
        // Focus on any radio of a group, even one that is not its stop, maps to that group's stop.
        if (stops[i] == current || inGroup) at = static_cast<int>(i);
    }
    const int n = static_cast<int>(stops.size());
    // With 4 stops: from 3, Tab gives (3 + 1) % 4 = 0; from 0, Shift+Tab gives (0 + 3) % 4 = 3.
    // With no current stop, Tab goes to the first and Shift+Tab to the last.
    const int to = at < 0 ? (next ? 0 : n - 1) : (at + (next ? 1 : n - 1)) % n;
    stops[static_cast<std::size_t>(to)]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void DialogWidget::StartTimer(UINT_PTR id, UINT ms) {
    auto& t = timers_[id];
    // One QTimer and one connection per id; starting it again only restarts its countdown with the
    // new interval.
    if (!t) {
        t = std::make_unique<QTimer>();
        // The timer repeats until stopped, and owner_ is read at each timeout, so ForgetOwner
        // silences it.
        QObject::connect(t.get(), &QTimer::timeout, this, [this, id]() {
            if (owner_ != nullptr) owner_->SendMessage(WM_TIMER, id, 0);
        });
    }
    t->start(static_cast<int>(ms));
}

// Erasing destroys the QTimer, which stops it; false for an id never started or already stopped.
bool DialogWidget::StopTimer(UINT_PTR id) { return timers_.erase(id) != 0; }

bool DialogWidget::HasTimer(UINT_PTR id) const { return timers_.count(id) != 0; }

void DialogWidget::AttachMenu(std::shared_ptr<MenuShared> menu) {
    // Unhooks the previous model so its changes no longer rebuild this dialog.
    if (menu_) menu_->onChange = nullptr;
    menu_ = std::move(menu);
    if (menu_) {
        // The callback may outlive the dialog; the QPointer makes it do nothing then.
        QPointer<DialogWidget> self(this);
        menu_->onChange = [self]() {
            if (self) self->RebuildMenuBar();
        };
    }
    RebuildMenuBar();
}

namespace {

void FillMenu(QMenu* into, const MenuNode& node, DialogWidget* dialog) {
    for (const auto& c : node.children) {
        if (c->kind == MenuNode::Kind::Separator) {
            into->addSeparator();
        } else if (c->kind == MenuNode::Kind::Popup) {
            QMenu* sub = into->addMenu(QString::fromStdString(c->caption));
            sub->menuAction()->setEnabled(!c->grayed);
            FillMenu(sub, *c, dialog);
        } else {
            QAction* a = into->addAction(QString::fromStdString(c->caption));
            // Only a checked item is made checkable, so an unchecked one shows no check mark.
            a->setCheckable(c->checked);
            a->setChecked(c->checked);
            a->setEnabled(!c->grayed);
            const UINT id = c->id;
            a->setData(QVariant::fromValue<uint>(id));
            // Triggering goes through TriggerMenuCommand, which checks greying against the model
            // again.
            QObject::connect(a, &QAction::triggered, dialog, [dialog, id]() { dialog->TriggerMenuCommand(id); });
        }
    }
}

}  // namespace

void DialogWidget::RebuildMenuBar() {
    const int oldBar = menuBar_ ? menuBar_->sizeHint().height() : 0;
    // The client height comes from the old bar so the client area keeps its size: a 300-pixel
    // window with a 20-pixel bar has 280, and with no new bar the window becomes 280 high.
    const int clientHeight = height() - oldBar;
    // The old bar may be the one whose action is being handled right now: let it go later.
    if (menuBar_) {
        menuBar_->hide();
        menuBar_->deleteLater();
        menuBar_ = nullptr;
    }
    if (menu_ && menu_->root) {
        menuBar_ = new QMenuBar(this);
        // At the top level only popups and commands are shown; separators there are skipped.
        for (const auto& top : menu_->root->children) {
            if (top->kind == MenuNode::Kind::Popup) {
                QMenu* m = menuBar_->addMenu(QString::fromStdString(top->caption));
                m->menuAction()->setEnabled(!top->grayed);
                FillMenu(m, *top, this);
            } else if (top->kind == MenuNode::Kind::Command) {
                QAction* a = menuBar_->addAction(QString::fromStdString(top->caption));
                a->setEnabled(!top->grayed);
                const UINT id = top->id;
                QObject::connect(a, &QAction::triggered, this, [this, id]() { TriggerMenuCommand(id); });
            }
        }
        menuBar_->show();
    }
    const int newBar = menuBar_ ? menuBar_->sizeHint().height() : 0;
    // The menu bar lies outside the client area: the window grows or shrinks around it.
    if (newBar != oldBar) SetOuterSize(width(), clientHeight + newBar);
    Layout();
}

bool DialogWidget::TriggerMenuCommand(UINT id) {
    if (!menu_ || !menu_->root || owner_ == nullptr) return false;
    // Walk the model: a greyed item, or one inside a greyed popup, never fires.
    std::function<int(const MenuNode&)> state = [&](const MenuNode& n) -> int {
        for (const auto& c : n.children) {
            if (c->kind == MenuNode::Kind::Command && c->id == id) return c->grayed ? 0 : 1;
            if (c->kind == MenuNode::Kind::Popup) {
                const int s = state(*c);
                if (s >= 0) return c->grayed ? 0 : s;
            }
        }
        return -1;
    };
    // state gives -1 when the id is not under a node, 0 when it is greyed or under a greyed popup,
    // 1 when it can fire; the first match in tree order decides.
    if (state(*menu_->root) != 1) return false;
    owner_->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
    return true;
}

void DialogWidget::RaiseOverlay() { overlay_->raise(); }

void DialogWidget::SetClientSize(int width, int height) {
    const int bar = menuBar_ ? menuBar_->sizeHint().height() : 0;
    SetOuterSize(width, height + bar);
}

void DialogWidget::SetOuterSize(int width, int height) {
    // At least 1 × 1, and fixed so the user cannot resize the window.
    setFixedSize(std::max(1, width), std::max(1, height));
    Layout();
}

void DialogWidget::Layout() {
    const int bar = menuBar_ ? menuBar_->sizeHint().height() : 0;
    if (menuBar_) menuBar_->setGeometry(0, 0, width(), bar);
    client_->setGeometry(0, bar, width(), height() - bar);
    // overlay_ is a child of client_, so client_->rect() covers the whole client area.
    overlay_->setGeometry(client_->rect());
}

void DialogWidget::keyPressEvent(QKeyEvent* event) {
    // Without an owner, keys that reach here are dropped.
    if (owner_ == nullptr) return;
    switch (event->key()) {
        case Qt::Key_Escape:
            SendCommand(owner_->GetEscapeCommand());
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            // click() emits clicked, which reaches the owner as BN_CLICKED through NotifyCommand.
            if (auto* focused = dynamic_cast<PushButtonWidget*>(focusWidget())) {
                if (focused->isEnabled() && focused->isVisible()) {
                    focused->click();
                    return;
                }
            }
            if (defaultButtonId_ != 0) {
                // The template's default button gets Enter even when it is hidden.
                QWidget* def = Control(defaultButtonId_);
                // A disabled default button swallows Enter; IDOK is sent only when the template
                // has no default button.
                if (def != nullptr && def->isEnabled()) SendCommand(static_cast<UINT>(defaultButtonId_));
                return;
            }
            SendCommand(IDOK);
            return;
        }
        default:
            QWidget::keyPressEvent(event);
    }
}

void DialogWidget::closeEvent(QCloseEvent* event) {
    // The close box and Alt+F4: the dialog decides (WM_CLOSE, by default OnCancel).
    event->ignore();
    // Ignoring the event keeps the window open; closing is left to the owner.
    if (owner_ != nullptr) owner_->SendMessage(WM_CLOSE, 0, 0);
}

void DialogWidget::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    Layout();
}

void DialogWidget::reject() {
    // Qt's own reject and accept would hide the dialog; here they only send commands to the owner.
    if (owner_ != nullptr) SendCommand(owner_->GetEscapeCommand());
}

void DialogWidget::accept() { SendCommand(IDOK); }

}  // namespace kv::ui
