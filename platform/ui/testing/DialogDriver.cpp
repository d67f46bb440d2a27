/*
 * Drives the program's modal dialogs from tests without a user. The constructor routes prompts to
 * StrictPrompts and gives ModalRuntime a hook, so each modal dialog that starts runs the next
 * script queued by OnNextModal. It also installs filters that count paints and finish posted menu
 * picks; the destructor removes all of these and checks that every script ran. Queries find a
 * dialog's widget through the window registry and its controls by id, then read Qt state. Actions
 * either send events straight to a widget or post them to the top-level window, so the loop
 * handles them later as it handles real input. The AnswerNext and TypeInto calls queue a
 * zero-delay timer that handles a real Qt message box or chooser once it is modal, recording what
 * it showed.
 */
#include "platform/ui/testing/DialogDriver.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QCompleter>
#include <QDir>
#include <QElapsedTimer>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeView>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QWindow>
#include <QGroupBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontInfo>
#include <QMessageBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <map>

#include "platform/system/PromptService.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/ModalRuntime.h"
#include "platform/ui/ToolTipSource.h"
#include "platform/ui/UiSession.h"
#include "platform/ui/qt/ControlFactory.h"
#include "platform/ui/qt/ControlText.h"
#include "platform/ui/qt/DialogWidget.h"
#include "platform/ui/qt/PictureStore.h"
#include "platform/ui/qt/PushButtonWidget.h"
#include "platform/ui/qt/StaticWidget.h"
#include "platform/ui/qt/WindowRegistry.h"
#include "platform/ui/qt/WindowTitleWidth.h"

namespace kv::testing {

using ui::DialogWidget;

// The static initializer builds the session once per process; later calls do nothing. The
// offscreen platform is chosen only when QT_QPA_PLATFORM is unset.
void EnsureUiSession() {
    static UiSession* session = []() {
        if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // Static, so the arguments outlive the lambda that hands them to the session.
        static int argc = 1;
        static char name[] = "kv-tests";
        static char* argv[] = {name, nullptr};
        // The file choosers remember their folders and columns in Qt's own settings: tests start
        // from the chooser's defaults and leave the user's settings alone.
        static QTemporaryDir qtSettings;
        // If the temporary folder cannot be made, Qt's settings path stays at its default.
        if (qtSettings.isValid()) QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, qtSettings.path());
        // Never deleted; the session lasts until the process ends.
        return new UiSession(argc, argv, UiSession::Options{false});
    }();
    (void)session;
}

namespace {

// Until a test scripts its answers, any box or file dialog is a failure (and is answered
// Cancel / No so nothing blocks).
class StrictPrompts final : public PromptService {
public:
    // The low four bits of the style select the button set. Only MB_YESNO gets IDNO; every other
    // set gets IDCANCEL.
    int MessageBox(HWND, const std::string& text, const std::string& title, unsigned style) override {
        ADD_FAILURE() << "message box nobody expected: \"" << title << "\": " << text;
        return (style & 0x0F) == MB_YESNO ? IDNO : IDCANCEL;
    }
    // Returns false, as a cancelled chooser does, and leaves the output path untouched.
    bool FileDialog(HWND, const FileDialogRequest& r, std::string&) override {
        ADD_FAILURE() << "file dialog nobody expected, filter \"" << r.filter << "\"";
        return false;
    }
};

// Null when the dialog's handle has no registered widget, or that widget is not a DialogWidget.
DialogWidget* DialogOf(CWnd& dlg) {
    return dynamic_cast<DialogWidget*>(ui::WindowRegistry::Instance().Widget(dlg.m_hWnd));
}

QWidget* ControlOf(CWnd& dlg, int id) {
    DialogWidget* d = DialogOf(dlg);
    return d != nullptr ? d->Control(id) : nullptr;
}

// Null for a missing control or one of another type, so callers can try several types in turn.
template <class T>
T* As(CWnd& dlg, int id) {
    return dynamic_cast<T*>(ControlOf(dlg, id));
}

// Returns 0 for any value outside the enum's listed cases.
int QtKey(Key k) {
    switch (k) {
        case Key::Enter: return Qt::Key_Return;
        case Key::Escape: return Qt::Key_Escape;
        case Key::Space: return Qt::Key_Space;
        case Key::Tab: return Qt::Key_Tab;
        case Key::Up: return Qt::Key_Up;
        case Key::Down: return Qt::Key_Down;
        case Key::Left: return Qt::Key_Left;
        case Key::Right: return Qt::Key_Right;
        case Key::PageUp: return Qt::Key_PageUp;
        case Key::PageDown: return Qt::Key_PageDown;
        case Key::Home: return Qt::Key_Home;
        case Key::End: return Qt::Key_End;
    }
    return 0;
}

// Press and release are sent synchronously. Only Space carries text (a blank); the other keys
// carry none.
void SendKey(QWidget* to, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QString());
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(to, &release);
}

// The widget a real pointer would hit at a point of the client area.
QWidget* HitTarget(DialogWidget* d, QPoint client) {
    // childAt gives the deepest child under the point. Over bare client area it gives null, and
    // the client itself is hit.
    QWidget* target = d->Client()->childAt(client);
    return target != nullptr ? target : d->Client();
}

// A move carries no button. A press reports left with left held. A release reports left with
// nothing held.
void SendMouse(QWidget* target, QEvent::Type type, QPoint local) {
    const QPointF l(local);
    const QPointF g(target->mapToGlobal(local));
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent e(type, l, l, g, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  type == QEvent::MouseMove ? Qt::MouseButtons(Qt::NoButton) : buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

// The left button's part in a pointer event as the window system delivers it to a top-level
// window, at a point of the window: taken by whatever lies there (or holds the pointer) when it
// is handled. The event is made when its turn comes, as the window system's are: Qt keeps one
// point per pointer that every mouse event made shares, so events made ahead of their turn
// would all end up where the last one was made.
void PostMouseTo(QWidget* top, QEvent::Type type, QPoint local) {
    // A QPointer, so a window destroyed before the queued call runs reads null and the event is
    // dropped.
    QPointer<QWindow> window = top->windowHandle();
    if (window == nullptr) return;
    const QPointF l(local);
    const QPointF g(top->mapToGlobal(local));
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::MouseButtons(Qt::NoButton)
                                                                      : Qt::MouseButtons(Qt::LeftButton);
    // Queued on the application object, so the event runs on a later loop pass, after everything
    // posted before it.
    QMetaObject::invokeMethod(
        qApp,
        [window, type, l, g, button, held]() {
            if (window == nullptr) return;
            QMouseEvent event(type, l, l, g, button, held, Qt::NoModifier);
            // Sent to the QWindow rather than a widget, so Qt's window-level routing picks the
            // receiver, including open popups and mouse grabs.
            QCoreApplication::sendEvent(window, &event);
        },
        Qt::QueuedConnection);
}

// Press and release are queued separately, so anything the press opens, such as a menu, is up
// before the release is routed.
void PostClickTo(QWidget* top, QPoint local) {
    PostMouseTo(top, QEvent::MouseButtonPress, local);
    PostMouseTo(top, QEvent::MouseButtonRelease, local);
}

// Where a slider's thumb lies, in the slider's coordinates, as its style draws it.
QRect ThumbOf(const QSlider* slider) {
    // The slider's own description of itself is for its subclasses; a pointer to the member
    // reaches it without pretending the slider is one.
    struct Options : QSlider {
        static auto Init() { return &Options::initStyleOption; }
    };
    QStyleOptionSlider opt;
    (slider->*Options::Init())(&opt);
    return slider->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, slider);
}

// Looks only at the menu's direct actions, skipping submenus, and matches the command stored in
// each action's data.
QAction* CommandAction(const QMenu* menu, UINT command) {
    for (QAction* a : menu->actions()) {
        if (!a->menu() && a->data().isValid() && a->data().toUInt() == command) return a;
    }
    return nullptr;
}

// Finishes a posted menu pick: when the menu that holds the command drops, a click on the
// command follows. A pick whose title click was not taken ends when the events posted with it
// have been handled.
class MenuPicker final : public QObject {
public:
    // Call Arm, then PostEnd. The filter acts on the first menu shown after Arm that holds the
    // command. The posted User event disarms if the queued title click was handled without such a
    // menu.
    void Arm(UINT command) {
        command_ = command;
        armed_ = true;
    }
    // Posted after the click events, so it is handled after them.
    void PostEnd() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }
    // Never consumes the event. It queues a click at the action's centre in the shown menu, then
    // disarms so later menus are left alone.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!armed_ || event->type() != QEvent::Show) return false;
        auto* menu = qobject_cast<QMenu*>(watched);
        QAction* action = menu != nullptr ? CommandAction(menu, command_) : nullptr;
        if (action == nullptr) return false;
        armed_ = false;
        PostClickTo(menu, menu->actionGeometry(action).center());
        return false;
    }

protected:
    // Disarms; if the menu already showed, armed_ was cleared there and nothing changes.
    void customEvent(QEvent*) override { armed_ = false; }

private:
    UINT command_ = 0;
    bool armed_ = false;
};

}  // namespace

// Counts the paint events every widget receives: whether a window was drawn by a given moment.
class PaintCounter final : public QObject {
public:
    // Counts the paint events of every object in the application and never filters an event out.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++counts[watched];
        return false;
    }
    std::map<const QObject*, int> counts;
};

// State shared by the driver and the callbacks it installs. Those capture the raw Impl pointer,
// which is why the destructor removes the hooks and filters first.
struct DialogDriver::Impl {
    PaintCounter paints;
    MenuPicker picker;
    // Queue order: each modal dialog that starts takes the front script.
    std::deque<Script> scripts;
    // opened gets the class name of each dialog a script ran for; started gets each dialog the
    // start observer reported.
    std::vector<std::string> opened;
    std::vector<std::string> started;
    // One entry per real message box or file chooser answered.
    std::vector<RealPromptSeen> realSeen;
    StrictPrompts strict;
    // Restored on destruction, but only if the strict service is still the current one.
    PromptService* previousPrompts = nullptr;

    // Called through ModalRuntime's hook for each modal dialog. With no script queued, the test
    // fails and the dialog ends with -1.
    void Run(CDialog& dlg) {
        if (scripts.empty()) {
            ADD_FAILURE() << "dialog " << dlg.GetRuntimeClassName() << " (template " << dlg.GetTemplateId()
                          << ") opened with no script queued";
            dlg.EndDialog(-1);
            return;
        }
        // Moved out and popped before running, so a nested dialog opened by the script takes the
        // next script.
        Script s = std::move(scripts.front());
        scripts.pop_front();
        opened.emplace_back(dlg.GetRuntimeClassName());
        // The dialog is the active window, as it would be under a user's pointer, so keyboard
        // focus moves (and kill-focus notices) happen as on a desktop.
        if (QWidget* w = ui::WindowRegistry::Instance().Widget(dlg.m_hWnd)) QApplication::setActiveWindow(w);
        s(dlg);
        if (!dlg.IsEnded()) {
            // Let the loop handle what the script left pending; a dialog still open after that
            // would wait for a user who never comes. With timers running, their ticks may be
            // what ends it: then only a dialog open for seconds counts as forgotten.
            QPointer<QWidget> w = ui::WindowRegistry::Instance().Widget(dlg.m_hWnd);
            auto* dw = dynamic_cast<DialogWidget*>(w.data());
            // Without timers the check runs on the next loop pass (0 ms); with timers it waits
            // 5000 ms.
            const int grace = dw != nullptr && dw->HasTimers() ? 5000 : 0;
            CDialog* raw = &dlg;
            // The dialog's widget is the timer's context, so the check is dropped if the widget
            // goes first. Nothing fails while the runtime is exiting.
            QTimer::singleShot(grace, w.data(), [w, raw]() {
                if (w && !raw->IsEnded() && !ModalRuntime::Instance().Exiting()) {
                    ADD_FAILURE() << "dialog " << raw->GetRuntimeClassName() << " still open after its script";
                    raw->EndDialog(-1);
                }
            });
        }
    }
};

// The session must exist before the filters go on qApp, and the current prompt service is saved
// before the strict one replaces it.
DialogDriver::DialogDriver() : impl_(std::make_unique<Impl>()) {
    EnsureUiSession();
    impl_->previousPrompts = &Prompts();
    SetPromptService(&impl_->strict);
    // Reset before the hooks are set, so no state from an earlier driver carries over.
    ModalRuntime::Instance().Reset();
    Impl* impl = impl_.get();
    ModalRuntime::Instance().SetHook([impl](CDialog& dlg) { impl->Run(dlg); });
    ModalRuntime::Instance().SetStartObserver(
        [impl](CDialog& dlg) { impl->started.emplace_back(dlg.GetRuntimeClassName()); });
    qApp->installEventFilter(&impl_->paints);
    qApp->installEventFilter(&impl_->picker);
}

// Unhooks first, so no dialog runs a script during teardown. The final DeferredDelete pass deletes
// objects queued with deleteLater before the next test.
DialogDriver::~DialogDriver() {
    qApp->removeEventFilter(&impl_->picker);
    qApp->removeEventFilter(&impl_->paints);
    ModalRuntime::Instance().SetHook(nullptr);
    ModalRuntime::Instance().SetStartObserver(nullptr);
    ModalRuntime::Instance().Reset();
    if (&Prompts() == &impl_->strict) SetPromptService(impl_->previousPrompts);
    EXPECT_TRUE(impl_->scripts.empty()) << impl_->scripts.size() << " dialog script(s) never ran";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void DialogDriver::OnNextModal(Script script) { impl_->scripts.push_back(std::move(script)); }
std::size_t DialogDriver::PendingScripts() const { return impl_->scripts.size(); }
const std::vector<std::string>& DialogDriver::Opened() const { return impl_->opened; }
const std::vector<std::string>& DialogDriver::Started() const { return impl_->started; }

bool DialogDriver::Exists(CWnd& dlg, int id) const { return ControlOf(dlg, id) != nullptr; }

std::string DialogDriver::Text(CWnd& dlg, int id) const {
    QWidget* w = ControlOf(dlg, id);
    return w != nullptr ? ui::ControlText(w).toStdString() : std::string();
}

bool DialogDriver::Visible(CWnd& dlg, int id) const {
    QWidget* w = ControlOf(dlg, id);
    // isHidden reflects the control's own hidden flag, so a control in a hidden dialog can still
    // read as visible.
    return w != nullptr && !w->isHidden();
}

bool DialogDriver::Enabled(CWnd& dlg, int id) const {
    QWidget* w = ControlOf(dlg, id);
    // isEnabled is also false when any ancestor is disabled.
    return w != nullptr && w->isEnabled();
}

int DialogDriver::Checked(CWnd& dlg, int id) const {
    auto* b = As<QAbstractButton>(dlg, id);
    // A missing control or a non-button reads BST_UNCHECKED; no indeterminate state is reported.
    return b != nullptr && b->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

// Tries a static control first, then a push button; any other kind gives null.
HICON DialogDriver::Icon(CWnd& dlg, int id) const {
    if (auto* s = As<ui::StaticWidget>(dlg, id)) return s->Icon();
    if (auto* b = As<ui::PushButtonWidget>(dlg, id)) return b->IconImage();
    return nullptr;
}

HBITMAP DialogDriver::Bitmap(CWnd& dlg, int id) const {
    if (auto* s = As<ui::StaticWidget>(dlg, id)) return s->Bitmap();
    if (auto* b = As<ui::PushButtonWidget>(dlg, id)) return b->ShownBitmap();
    return nullptr;
}

int DialogDriver::BitmapId(CWnd& dlg, int id) const { return ui::PictureStore::Instance().Id(Bitmap(dlg, id)); }

int DialogDriver::SliderPos(CWnd& dlg, int id) const {
    auto* s = As<QSlider>(dlg, id);
    // -1 marks a missing control or one that is not a slider.
    return s != nullptr ? s->value() : -1;
}

std::pair<int, int> DialogDriver::SliderRange(CWnd& dlg, int id) const {
    auto* s = As<QSlider>(dlg, id);
    return s != nullptr ? std::pair{s->minimum(), s->maximum()} : std::pair{0, 0};
}

std::pair<int, int> DialogDriver::ProgressRange(CWnd& dlg, int id) const {
    auto* p = As<QProgressBar>(dlg, id);
    return p != nullptr ? std::pair{p->minimum(), p->maximum()} : std::pair{0, 0};
}

int DialogDriver::ProgressPos(CWnd& dlg, int id) const {
    auto* p = As<QProgressBar>(dlg, id);
    // Qt's reset puts a progress bar at minimum-1. Clamping makes that read as the minimum: a
    // reset 0..100 bar gives 0, not -1.
    return p != nullptr ? std::max(p->value(), p->minimum()) : -1;
}

std::vector<std::string> DialogDriver::ListLines(CWnd& dlg, int id) const {
    std::vector<std::string> lines;
    if (auto* l = As<QListWidget>(dlg, id)) {
        for (int i = 0; i < l->count(); ++i) lines.push_back(l->item(i)->text().toStdString());
    }
    return lines;
}

std::vector<std::string> DialogDriver::ComboItems(CWnd& dlg, int id) const {
    std::vector<std::string> items;
    if (auto* c = As<QComboBox>(dlg, id)) {
        for (int i = 0; i < c->count(); ++i) items.push_back(c->itemText(i).toStdString());
    }
    return items;
}

int DialogDriver::ComboSelection(CWnd& dlg, int id) const {
    auto* c = As<QComboBox>(dlg, id);
    // CB_ERR for a missing control; an empty combo gives Qt's -1.
    return c != nullptr ? c->currentIndex() : CB_ERR;
}

RECT DialogDriver::ControlRect(CWnd& dlg, int id) const {
    QWidget* w = ControlOf(dlg, id);
    if (w == nullptr) return {};
    const QRect g = w->geometry();
    // Right and bottom are exclusive. Position (10,20) with size 30x15 gives {10,20,40,35}.
    return RECT{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

int DialogDriver::PaintCount(CWnd& dlg, int id) const {
    QWidget* w = ControlOf(dlg, id);
    const auto found = impl_->paints.counts.find(w);
    // 0 for a missing control and for one not painted since the filter went on.
    return w == nullptr || found == impl_->paints.counts.end() ? 0 : found->second;
}

int DialogDriver::WindowPaintCount(CWnd& dlg) const {
    QWidget* w = DialogOf(dlg);
    const auto found = impl_->paints.counts.find(w);
    return w == nullptr || found == impl_->paints.counts.end() ? 0 : found->second;
}

bool DialogDriver::HasFocus(CWnd& dlg, int id) const {
    QWidget* w = ControlOf(dlg, id);
    DialogWidget* d = DialogOf(dlg);
    // Compares against the dialog's focus widget, so the answer holds even while the dialog is not
    // the active window.
    return w != nullptr && d != nullptr && d->focusWidget() == w;
}

std::string DialogDriver::Title(CWnd& dlg) const {
    DialogWidget* d = DialogOf(dlg);
    return d != nullptr ? d->windowTitle().toStdString() : std::string();
}

int DialogDriver::TitleNeed(CWnd& dlg) const {
    const DialogWidget* d = DialogOf(dlg);
    return d != nullptr ? ui::WindowTitleWidth(d->windowTitle()) : 0;
}

std::string DialogDriver::FontFamily(CWnd& dlg, int id) const {
    QWidget* w = ControlOf(dlg, id);
    // The face actually drawn with, after font matching: a face that is not installed shows.
    return w != nullptr ? QFontInfo(w->font()).family().toStdString() : std::string();
}

int DialogDriver::FontPixelSize(CWnd& dlg, int id) const {
    QWidget* w = ControlOf(dlg, id);
    // pixelSize is -1 when the font was given in points.
    return w != nullptr ? w->font().pixelSize() : 0;
}

int DialogDriver::FontWeight(CWnd& dlg, int id) const {
    QWidget* w = ControlOf(dlg, id);
    return w != nullptr ? static_cast<int>(w->font().weight()) : 0;
}

// Estimates the room a caption needs by control type. Static text and etched frames wrap to the
// control's width. Combos take their widest item. Check and radio boxes use their size hint. Group
// boxes and other buttons take the text width plus fixed padding. Any other control, or an empty
// caption, gives zero.
SIZE DialogDriver::CaptionSize(CWnd& dlg, int id) const {
    QWidget* w = ControlOf(dlg, id);
    if (w == nullptr) return SIZE{};
    const QFontMetrics fm(w->font());
    const QString text = ui::ControlText(w);
    if (dynamic_cast<ui::StaticWidget*>(w) != nullptr) {
        const res::ControlKind kind = ui::ControlKindOf(w);
        if (text.isEmpty() || (kind != res::ControlKind::Text && kind != res::ControlKind::EtchedFrame)) return SIZE{};
        // Frames keep two pixels of their groove free on every side.
        const int inset = kind == res::ControlKind::EtchedFrame ? 4 : 0;
        // A height of 100000 leaves the wrap unbounded downward. For a 100 px frame, the text
        // wraps in 96 px and 4 is added back to both dimensions.
        const QRect need = fm.boundingRect(QRect(0, 0, w->width() - inset, 100000), Qt::TextWordWrap, text);
        return SIZE{need.width() + inset, need.height() + inset};
    }
    if (auto* c = dynamic_cast<QComboBox*>(w)) {
        int widest = 0;
        // Items 50 and 80 px wide with a 13 px line give 80 + 13 + 8 = 101 by 13.
        for (int i = 0; i < c->count(); ++i) widest = std::max(widest, fm.horizontalAdvance(c->itemText(i)));
        // The drop button takes about a line's height on the right.
        return widest == 0 ? SIZE{} : SIZE{widest + fm.height() + 8, fm.height()};
    }
    if (text.isEmpty()) return SIZE{};
    if (dynamic_cast<QCheckBox*>(w) != nullptr || dynamic_cast<QRadioButton*>(w) != nullptr) {
        return SIZE{w->sizeHint().width(), fm.height()};
    }
    // Group boxes get 16 px beyond the text, other buttons 8.
    if (dynamic_cast<QGroupBox*>(w) != nullptr) return SIZE{fm.horizontalAdvance(text) + 16, fm.height()};
    if (dynamic_cast<QAbstractButton*>(w) != nullptr) return SIZE{fm.horizontalAdvance(text) + 8, fm.height()};
    return SIZE{};
}

COLORREF DialogDriver::PixelAt(CWnd& dlg, POINT client) const {
    DialogWidget* d = DialogOf(dlg);
    if (d == nullptr) return 0;
    // Renders the client afresh on each call, so the result reflects the current widget state, not
    // what reached the screen.
    const QImage img = d->Client()->grab().toImage();
    const QColor c = img.pixelColor(client.x, client.y);
    return RGB(c.red(), c.green(), c.blue());
}

std::vector<COLORREF> DialogDriver::PixelsIn(CWnd& dlg, const RECT& client) const {
    std::vector<COLORREF> pixels;
    DialogWidget* d = DialogOf(dlg);
    // An empty or inverted rectangle gives no pixels.
    if (d == nullptr || client.Width() <= 0 || client.Height() <= 0) return pixels;
    const QImage img = d->Client()->grab().toImage();
    pixels.reserve(static_cast<std::size_t>(client.Width()) * static_cast<std::size_t>(client.Height()));
    for (int y = client.top; y < client.bottom; ++y) {
        for (int x = client.left; x < client.right; ++x) {
            // Points outside the grabbed image read black, so the vector always holds
            // Width()*Height() entries, row by row.
            const QColor c = img.valid(x, y) ? img.pixelColor(x, y) : QColor(Qt::black);
            pixels.push_back(RGB(c.red(), c.green(), c.blue()));
        }
    }
    return pixels;
}

std::vector<COLORREF> DialogDriver::ScreenPixelsIn(CWnd& dlg, const RECT& client) const {
    std::vector<COLORREF> pixels;
    DialogWidget* d = DialogOf(dlg);
    if (d == nullptr || d->screen() == nullptr || client.Width() <= 0 || client.Height() <= 0) return pixels;
    const QPoint at = d->Client()->mapToGlobal(QPoint(client.left, client.top));
    // Reads the screen itself at the client's global position, so anything overlapping the window
    // shows, unlike in PixelsIn.
    const QImage img = d->screen()->grabWindow(0, at.x(), at.y(), client.Width(), client.Height()).toImage();
    pixels.reserve(static_cast<std::size_t>(client.Width()) * static_cast<std::size_t>(client.Height()));
    for (int y = 0; y < client.Height(); ++y) {
        for (int x = 0; x < client.Width(); ++x) {
            const QColor c = img.valid(x, y) ? img.pixelColor(x, y) : QColor(Qt::black);
            pixels.push_back(RGB(c.red(), c.green(), c.blue()));
        }
    }
    return pixels;
}

bool DialogDriver::DialogVisible(CWnd& dlg) const {
    QWidget* w = ui::WindowRegistry::Instance().Widget(dlg.m_hWnd);
    return w != nullptr && w->isVisible();
}

UINT DialogDriver::MenuState(CWnd& dlg, UINT command) const {
    CMenu* m = dlg.GetMenu();
    // MENU_NOT_FOUND also when the dialog has no menu.
    return m != nullptr ? m->GetMenuState(command, MF_BYCOMMAND) : MENU_NOT_FOUND;
}

std::vector<int> DialogDriver::StackingOrder(CWnd& dlg) const {
    std::vector<int> ids;
    DialogWidget* d = DialogOf(dlg);
    if (d == nullptr) return ids;
    // Children are listed bottom first, in the order that raise and lower maintain; non-control
    // children are skipped.
    for (QObject* o : d->Client()->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w != nullptr && ui::IsControl(w)) ids.push_back(ui::ControlId(w));
    }
    return ids;
}

std::vector<std::string> DialogDriver::ToolTipLines(CWnd& dlg, int id) const {
    const ToolTipSource* tips = dlg.GetToolTipSource();
    if (tips == nullptr) return {};
    // No tip source, or no entry for the id, gives an empty list.
    return tips->ToolTipLines(id).value_or(std::vector<std::string>{});
}

bool DialogDriver::ClickAt(CWnd& dlg, POINT client) {
    DialogWidget* d = DialogOf(dlg);
    if (d == nullptr) return false;
    const QPoint p(client.x, client.y);
    QPointer<QWidget> target = HitTarget(d, p);
    // Focus comes first, as a real click gives it, and only to an enabled widget that takes click
    // focus.
    if (target->isEnabled() && (target->focusPolicy() & Qt::ClickFocus) != 0) target->setFocus(Qt::MouseFocusReason);
    const QPoint local = target->mapFrom(d->Client(), p);
    SendMouse(target, QEvent::MouseButtonPress, local);
    // The press may delete the target, so the release is sent only if the target still exists.
    if (target) SendMouse(target, QEvent::MouseButtonRelease, local);
    return true;
}

bool DialogDriver::Click(CWnd& dlg, int id) {
    DialogWidget* d = DialogOf(dlg);
    QWidget* w = ControlOf(dlg, id);
    if (d == nullptr || w == nullptr) return false;
    const QPoint centre = w->geometry().center();
    QWidget* target = HitTarget(d, centre);
    // Computed before clicking: true only when the centre lands on the control or its child and
    // the control is enabled. The click is sent either way, to whatever lies there.
    const bool reaches = (target == w || w->isAncestorOf(target)) && w->isEnabled();
    ClickAt(dlg, POINT{centre.x(), centre.y()});
    return reaches;
}

bool DialogDriver::DoubleClick(CWnd& dlg, int id) {
    DialogWidget* d = DialogOf(dlg);
    QWidget* w = ControlOf(dlg, id);
    if (d == nullptr || w == nullptr) return false;
    const QPoint centre = w->geometry().center();
    QPointer<QWidget> target = HitTarget(d, centre);
    const bool reaches = (target == w || w->isAncestorOf(target)) && w->isEnabled();
    const QPoint local = target->mapFrom(d->Client(), centre);
    SendMouse(target, QEvent::MouseButtonPress, local);
    if (target) SendMouse(target, QEvent::MouseButtonRelease, local);
    // Qt's double-click order is press, release, double-click, release. StaticWidget clears
    // pressed_ on the double-click, so the last release adds no click.
    if (target) SendMouse(target, QEvent::MouseButtonDblClick, local);
    if (target) SendMouse(target, QEvent::MouseButtonRelease, local);
    return reaches;
}

void DialogDriver::Focus(CWnd& dlg, int id) {
    if (QWidget* w = ControlOf(dlg, id)) w->setFocus(Qt::OtherFocusReason);
}

void DialogDriver::PressKey(CWnd& dlg, Key key) {
    DialogWidget* d = DialogOf(dlg);
    if (d == nullptr) return;
    // Keys go to the dialog's focus widget, or to the dialog if nothing has focus.
    QWidget* to = d->focusWidget() != nullptr ? d->focusWidget() : d;
    SendKey(to, QtKey(key));
}

void DialogDriver::PressKeyOn(CWnd& dlg, int id, Key key) {
    QWidget* w = ControlOf(dlg, id);
    if (w == nullptr) return;
    w->setFocus(Qt::OtherFocusReason);
    SendKey(w, QtKey(key));
}

void DialogDriver::AltF4(CWnd& dlg) {
    // The window manager turns Alt+F4 into a close request, as it does for the close box.
    CloseBox(dlg);
}

void DialogDriver::CloseBox(CWnd& dlg) {
    // close() sends a close event, which the dialog may accept or ignore.
    if (DialogWidget* d = DialogOf(dlg)) d->close();
}

bool DialogDriver::MenuCommand(CWnd& dlg, UINT command) {
    DialogWidget* d = DialogOf(dlg);
    return d != nullptr && d->TriggerMenuCommand(command);
}

bool DialogDriver::OpenMenu(CWnd& dlg, int position) {
    DialogWidget* d = DialogOf(dlg);
    if (d == nullptr) return false;
    // The bar in use: one replaced by a new menu lingers hidden until it is deleted.
    QMenuBar* bar = nullptr;
    // The last visible bar found wins.
    for (QMenuBar* b : d->findChildren<QMenuBar*>()) {
        if (b->isVisible()) bar = b;
    }
    // An out-of-range position or a disabled title returns false without sending any event.
    if (bar == nullptr || position < 0 || position >= bar->actions().size()) return false;
    QAction* title = bar->actions().at(position);
    if (!title->isEnabled()) return false;
    const QPoint at = bar->actionGeometry(title).center();
    SendMouse(bar, QEvent::MouseButtonPress, at);
    SendMouse(bar, QEvent::MouseButtonRelease, at);
    // What the window system tells while the menu is up is handled while it is up.
    ProcessEvents();
    // True only if a popup is up after the loop has run, which is how an open menu shows.
    return QApplication::activePopupWidget() != nullptr;
}

bool DialogDriver::OpenContextMenu(CWnd& dlg, int id) {
    QWidget* w = ControlOf(dlg, id);
    if (w == nullptr || !w->isVisible()) return false;
    const QPoint at(w->width() / 2, w->height() / 2);
    // Sent directly at the control's centre, with the mouse as its reason, as a right click
    // reports it.
    QContextMenuEvent e(QContextMenuEvent::Mouse, at, w->mapToGlobal(at));
    QApplication::sendEvent(w, &e);
    ProcessEvents();
    return QApplication::activePopupWidget() != nullptr;
}

// Closes the topmost popup until none remains; closing one can make its parent menu the active
// popup again.
void DialogDriver::CloseMenus() {
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    ProcessEvents();
}

bool DialogDriver::SelectComboItem(CWnd& dlg, int id, int index) {
    auto* c = As<QComboBox>(dlg, id);
    if (c == nullptr || !c->isEnabled() || !c->isVisible() || index < 0 || index >= c->count()) return false;
    c->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which is what a user pick emits, so it is emitted
    // by hand, even for the index already current.
    emit c->activated(index);
    return true;
}

void DialogDriver::TypeText(CWnd& dlg, int id, const std::string& text) {
    auto* e = As<QLineEdit>(dlg, id);
    if (e == nullptr || !e->isEnabled()) return;
    e->setFocus(Qt::OtherFocusReason);
    // Selecting all before inserting replaces the whole content, as typing over a selection does.
    e->selectAll();
    e->insert(QString::fromStdString(text));
}

void DialogDriver::MoveMouse(CWnd& dlg, POINT client) {
    DialogWidget* d = DialogOf(dlg);
    if (d == nullptr) return;
    const QPoint p(client.x, client.y);
    QWidget* target = HitTarget(d, p);
    // A move with no button held, so only hover tracking sees it.
    SendMouse(target, QEvent::MouseMove, target->mapFrom(d->Client(), p));
}

void DialogDriver::MouseLeave(CWnd& dlg) {
    DialogWidget* d = DialogOf(dlg);
    if (d == nullptr) return;
    QEvent leave(QEvent::Leave);
    // Only the dialog gets the Leave event, not the control the pointer was over.
    QApplication::sendEvent(d, &leave);
}

void DialogDriver::Wheel(CWnd& dlg, int id, int notches) {
    QWidget* w = ControlOf(dlg, id);
    if (w == nullptr || !w->isEnabled() || !w->isVisible()) return;
    const QPointF local(w->width() / 2.0, w->height() / 2.0);
    // 120 units is one notch. A positive count rolls away from the user, which SliderWidget turns
    // into steps toward the minimum.
    QWheelEvent e(local, w->mapToGlobal(local), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
}

void DialogDriver::DragSlider(CWnd& dlg, int id, int pos) {
    auto* s = As<QSlider>(dlg, id);
    if (s == nullptr || !s->isEnabled()) return;
    // While the slider is down, setSliderPosition triggers SliderMove, reported as a thumb-track
    // step. Letting go emits sliderReleased, which sends the thumb-position and end-track notices.
    s->setSliderDown(true);
    s->setSliderPosition(pos);  // while down: a thumb-track step
    s->setSliderDown(false);
}

bool DialogDriver::PostClick(CWnd& dlg, int id) {
    DialogWidget* d = DialogOf(dlg);
    QWidget* w = ControlOf(dlg, id);
    if (d == nullptr || w == nullptr) return false;
    // Mapped into the top-level widget, because posted mouse events are routed from the window.
    PostClickTo(d, w->mapTo(d, w->rect().center()));
    return true;
}

namespace {

void PostKeyTo(CWnd& dlg, QEvent::Type type, Key key) {
    DialogWidget* d = DialogOf(dlg);
    QWindow* window = d != nullptr ? d->windowHandle() : nullptr;
    if (window == nullptr) return;
    const int k = QtKey(key);
    const QString text = k == Qt::Key_Space ? QStringLiteral(" ") : QString();
    // Posted to the QWindow, so it reaches whatever has focus when it is handled. Only Space
    // carries text.
    QCoreApplication::postEvent(window, new QKeyEvent(type, k, Qt::NoModifier, text));
}

}  // namespace

void DialogDriver::PostKey(CWnd& dlg, Key key) {
    // Both events are queued now and arrive in order on later loop passes.
    PostKeyDown(dlg, key);
    PostKeyUp(dlg, key);
}

void DialogDriver::PostKeyDown(CWnd& dlg, Key key) { PostKeyTo(dlg, QEvent::KeyPress, key); }

void DialogDriver::PostKeyUp(CWnd& dlg, Key key) { PostKeyTo(dlg, QEvent::KeyRelease, key); }

// Picks the first title whose menu holds the command directly. The picker is armed before the
// title click is queued and PostEnd is queued after it, so the menu's Show triggers the click on
// the command.
bool DialogDriver::PostMenuCommand(CWnd& dlg, UINT command) {
    DialogWidget* d = DialogOf(dlg);
    QMenuBar* bar = d != nullptr ? d->MenuBar() : nullptr;
    if (bar == nullptr) return false;
    for (QAction* title : bar->actions()) {
        if (title->menu() == nullptr || CommandAction(title->menu(), command) == nullptr) continue;
        impl_->picker.Arm(command);
        PostClickTo(d, bar->mapTo(d, bar->actionGeometry(title).center()));
        impl_->picker.PostEnd();
        return true;
    }
    return false;
}

bool DialogDriver::PostPress(CWnd& dlg, int id) {
    DialogWidget* d = DialogOf(dlg);
    QWidget* w = ControlOf(dlg, id);
    if (d == nullptr || w == nullptr) return false;
    const auto* slider = qobject_cast<QSlider*>(w);
    // A slider is pressed on its thumb, so the press starts a drag rather than a page step.
    const QPoint at = slider != nullptr ? ThumbOf(slider).center() : w->rect().center();
    // Only the press is queued. PostDragTo and PostRelease finish the gesture, and the window's
    // mouse grab routes them to the pressed widget.
    PostMouseTo(d, QEvent::MouseButtonPress, w->mapTo(d, at));
    return true;
}

void DialogDriver::PostDragTo(CWnd& dlg, POINT client) {
    if (DialogWidget* d = DialogOf(dlg)) {
        // Client coordinates are mapped into the top-level widget, because the window receives the
        // event.
        PostMouseTo(d, QEvent::MouseMove, d->Client()->mapTo(d, QPoint(client.x, client.y)));
    }
}

void DialogDriver::PostRelease(CWnd& dlg, POINT client) {
    if (DialogWidget* d = DialogOf(dlg)) {
        PostMouseTo(d, QEvent::MouseButtonRelease, d->Client()->mapTo(d, QPoint(client.x, client.y)));
    }
}

void DialogDriver::PostInputMethodText(CWnd& dlg, int id, const std::string& text) {
    QWidget* w = ControlOf(dlg, id);
    if (w == nullptr) return;
    w->setFocus(Qt::OtherFocusReason);
    // Posted as an input-method commit, the way composed text arrives, not as key presses.
    auto* e = new QInputMethodEvent();
    e->setCommitString(QString::fromStdString(text));
    QCoreApplication::postEvent(w, e);
}

bool DialogDriver::Pressed(CWnd& dlg, int id) const {
    if (const auto* b = As<QAbstractButton>(dlg, id)) return b->isDown();
    // Buttons report their down state and sliders whether the thumb is held; any other control
    // gives false.
    if (const auto* s = As<QSlider>(dlg, id)) return s->isSliderDown();
    return false;
}

bool DialogDriver::BusyCursorShown() const {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    // Only an override cursor with the wait shape counts.
    return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
}

bool DialogDriver::TimerActive(CWnd& dlg, UINT_PTR id) const {
    DialogWidget* d = DialogOf(dlg);
    return d != nullptr && d->HasTimer(id);
}

bool DialogDriver::FireTimer(CWnd& dlg, UINT_PTR id) {
    if (!TimerActive(dlg, id)) return false;
    // Sent synchronously, as if the timer had ticked. A stopped or unknown timer gives false and
    // gets no tick.
    dlg.SendMessage(WM_TIMER, id, 0);
    return true;
}

void DialogDriver::ProcessEvents() {
    // Posted events are delivered first, then one pass of the loop runs; events posted during that
    // pass may still wait.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

namespace {

// Any button other than these four reads 0.
int IdOf(QMessageBox::StandardButton b) {
    switch (b) {
        case QMessageBox::Ok: return IDOK;
        case QMessageBox::Cancel: return IDCANCEL;
        case QMessageBox::Yes: return IDYES;
        case QMessageBox::No: return IDNO;
        default: return 0;
    }
}

// Maps Qt's box icons to the MB_ICON values; NoIcon gives 0.
int IconOf(QMessageBox::Icon i) {
    switch (i) {
        case QMessageBox::Critical: return static_cast<int>(MB_ICONHAND);
        case QMessageBox::Question: return static_cast<int>(MB_ICONQUESTION);
        case QMessageBox::Warning: return static_cast<int>(MB_ICONEXCLAMATION);
        case QMessageBox::Information: return static_cast<int>(MB_ICONASTERISK);
        default: return 0;
    }
}

// The chooser's detail view once its model has read every entry of the folder that the chosen
// filter lets through, with its size, type and date (read on the model's own thread): the width
// each column needs for its header and its longest entry. Waits up to 5 s of real time.
void ReadFileColumns(QFileDialog& dlg, RealPromptSeen& seen) {
    auto* view = dlg.findChild<QTreeView*>(QStringLiteral("treeView"));
    auto* model = dlg.findChild<QFileSystemModel*>();
    if (view == nullptr || model == nullptr) return;
    // "wav files (*.wav)" lets "*.wav" through; folders are always listed.
    const QString filter = dlg.selectedNameFilter();
    // For "wav files (*.wav *.WAV)", the text after the last '(' minus its last character is
    // "*.wav *.WAV", split at blanks into two patterns. A filter with no '(' lets everything
    // through.
    const qsizetype open = filter.lastIndexOf(QLatin1Char('('));
    const QStringList patterns = open < 0 ? QStringList{QStringLiteral("*")}
                                          : filter.mid(open + 1).chopped(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const qsizetype entries =
        QDir(dlg.directory()).entryList(patterns, QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot).size();
    // Complete when the model has at least as many rows as the folder listing counted and column 2
    // has text in every row.
    auto complete = [&]() {
        const QModelIndex root = view->rootIndex();
        const int rows = model->rowCount(root);
        if (rows < entries) return false;
        for (int row = 0; row < rows; ++row) {
            if (model->data(model->index(row, 2, root)).toString().isEmpty()) return false;
        }
        return true;
    };
    QElapsedTimer waited;
    waited.start();
    while (!complete() && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // One more pass after the wait, so the view lays out what the model last reported.
    QCoreApplication::processEvents();
    QHeaderView* header = view->header();
    seen.viewWidth = view->viewport()->width();
    // Hidden columns are skipped, so the record holds only the columns a user can see.
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column)) continue;
        FileColumnSeen c;
        c.header = model->headerData(column, Qt::Horizontal).toString().toStdString();
        // Positions are in viewport coordinates, so a horizontally scrolled view gives shifted
        // left edges.
        c.left = header->sectionViewportPosition(column);
        c.width = header->sectionSize(column);
        // (The tree view keeps its own version of this measure protected.)
        c.need = std::max(header->sectionSizeHint(column), static_cast<QAbstractItemView*>(view)->sizeHintForColumn(column));
        seen.columns.push_back(c);
    }
}

}  // namespace

// The zero-delay timer runs on a later loop pass, inside the modal loop of a box opened after this
// call. If no message box is modal then, the test fails.
void DialogDriver::AnswerNextRealBox(int button, const std::string& screenshot, std::function<void()> answering) {
    Impl* impl = impl_.get();
    QTimer::singleShot(0, qApp, [impl, button, screenshot, answering = std::move(answering)]() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            ADD_FAILURE() << "no message box is open";
            return;
        }
        RealPromptSeen seen;
        seen.title = box->windowTitle().toStdString();
        seen.text = box->text().toStdString();
        seen.icon = IconOf(box->icon());
        seen.width = box->width();
        seen.titleNeed = ui::WindowTitleWidth(box->windowTitle());
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            // Laid out as the label lays it out: same font, same width.
            QTextDocument doc;
            doc.setDefaultFont(label->font());
            // Text QLabel would treat as rich is loaded as HTML; anything else as plain text.
            if (label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text())) {
                doc.setHtml(label->text());
            } else {
                doc.setPlainText(label->text());
            }
            doc.setTextWidth(label->width());
            for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
                // Each paragraph is recorded with its left offset, which shows whether it was
                // centred or indented.
                seen.shownText.emplace_back(b.text().toStdString(),
                                            static_cast<int>(doc.documentLayout()->blockBoundingRect(b).x()));
            }
            // Unwrapped, without the document's own margin (the label draws none).
            doc.setDocumentMargin(0);
            doc.setTextWidth(-1);
            // Rounded up, so a fractional width still counts in full.
            seen.textNeed = static_cast<int>(std::ceil(doc.size().width()));
            seen.textWidth = label->contentsRect().width();
        }
        if (!screenshot.empty()) box->grab().save(QString::fromStdString(screenshot), "PNG");
        QAbstractButton* chosen = nullptr;
        for (QAbstractButton* b : box->buttons()) {
            const int id = IdOf(box->standardButton(b));
            seen.buttons.push_back(id);
            // Every offered button is recorded. The chosen one is the button whose mapped id
            // equals the requested one.
            if (id == button) chosen = b;
        }
        impl->realSeen.push_back(seen);
        // answering runs after the record and the screenshot but before the click, while the box
        // is still up.
        if (answering) answering();
        if (chosen == nullptr) {
            ADD_FAILURE() << "the box offers no button " << button;
            box->reject();
            return;
        }
        chosen->click();
    });
}

namespace {

// What a real file chooser that is up shows, its detail view once the folder is read included.
RealPromptSeen SeenIn(QFileDialog& dlg) {
    RealPromptSeen seen;
    seen.isFileDialog = true;
    seen.title = dlg.windowTitle().toStdString();
    for (const QString& f : dlg.nameFilters()) seen.nameFilters.push_back(f.toStdString());
    seen.defaultSuffix = dlg.defaultSuffix().toStdString();
    seen.confirmOverwrite = !dlg.testOption(QFileDialog::DontConfirmOverwrite);
    seen.save = dlg.acceptMode() == QFileDialog::AcceptSave;
    const QStringList proposed = dlg.selectedFiles();
    if (!proposed.isEmpty()) seen.proposedName = QFileInfo(proposed.front()).fileName().toStdString();
    seen.directory = dlg.directory().absolutePath().toStdString();
    if (auto* name = dlg.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) seen.nameField = name->text().toStdString();
    ReadFileColumns(dlg, seen);
    return seen;
}

// A key pressed and let go as the window system delivers it to a top-level window: taken by
// the open popup, if any, else by the window's focus.
void SendKeyToWindow(QWindow& window, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(&window, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(&window, &release);
}

}  // namespace

void DialogDriver::AnswerNextRealFileDialog(const std::string& path, const std::string& screenshot,
                                            std::function<void()> answering) {
    Impl* impl = impl_.get();
    QTimer::singleShot(0, qApp, [impl, path, screenshot, answering = std::move(answering)]() {
        auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dlg == nullptr) {
            ADD_FAILURE() << "no file dialog is open";
            return;
        }
        impl->realSeen.push_back(SeenIn(*dlg));
        if (!screenshot.empty()) dlg->grab().save(QString::fromStdString(screenshot), "PNG");
        if (answering) answering();
        // An empty path answers Cancel.
        if (path.empty()) {
            dlg->reject();
            return;
        }
        // The chooser leaves its name field alone while that has the focus, as it has once the
        // chooser is up.
        if (auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name->clearFocus();
        dlg->selectFile(QString::fromStdString(path));
        QMetaObject::invokeMethod(dlg, "accept");  // what the Save / Open button does
    });
}

void DialogDriver::TypeIntoNextRealFileDialog(const std::string& typed, std::function<void()> answering) {
    Impl* impl = impl_.get();
    QTimer::singleShot(0, qApp, [impl, typed, answering = std::move(answering)]() {
        auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* name = dlg != nullptr ? dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        QWindow* window = dlg != nullptr ? dlg->windowHandle() : nullptr;
        if (name == nullptr || window == nullptr) {
            ADD_FAILURE() << "no file dialog is open";
            return;
        }
        impl->realSeen.push_back(SeenIn(*dlg));
        // The name field has the focus as the chooser opens; what it holds is selected first.
        SendKeyToWindow(*window, Qt::Key_A, Qt::ControlModifier, QString());
        for (const QChar c : QString::fromStdString(typed)) {
            // Each character goes as its upper-case key code with the character itself as text.
            // The field inserts the text, so case is kept.
            SendKeyToWindow(*window, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        }
        // The list of names that complete the typed one opens once the chooser's model has them
        // (read on its own thread), and is drawn once the window system has shown it.
        const QAbstractItemView* list = name->completer() != nullptr ? name->completer()->popup() : nullptr;
        // Visible and exposed means the completion list has been drawn at least once.
        const auto shown = [list] {
            return list != nullptr && list->isVisible() && list->windowHandle() != nullptr &&
                   list->windowHandle()->isExposed();
        };
        QElapsedTimer waited;
        waited.start();
        while (!shown() && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!shown()) ADD_FAILURE() << "no completion list opened under the name field";
        QCoreApplication::processEvents();
        if (answering) answering();
        // Return through the window accepts the name that the field or the completion list holds,
        // as a user's Enter would.
        SendKeyToWindow(*window, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    });
}

const std::vector<RealPromptSeen>& DialogDriver::RealPromptsSeen() const { return impl_->realSeen; }

// The number of pictures the store currently holds.
std::size_t DialogDriver::PicturesHeld() const { return ui::PictureStore::Instance().Size(); }

std::optional<int> DialogDriver::ExitCode() const { return ModalRuntime::Instance().ExitCode(); }

// Grabs the dialog's widget without the window frame and saves it as PNG; false also when saving
// fails.
bool DialogDriver::SaveScreenshot(CWnd& dlg, const std::string& path) const {
    QWidget* w = ui::WindowRegistry::Instance().Widget(dlg.m_hWnd);
    if (w == nullptr) return false;
    return w->grab().save(QString::fromStdString(path), "PNG");
}

}  // namespace kv::testing
