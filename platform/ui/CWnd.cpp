/*
 * Gives a window handle its operations by resolving the handle to a QWidget through WindowRegistry
 * on every call, so each operation falls back to a default result once the widget is gone. Dialogs
 * are DialogWidgets: their client area is a separate child widget, drawing goes to an overlay, and
 * only dialogs carry timers and menus. FromHandle returns the bound object that Attach registered,
 * or else a wrapper of the matching control class kept in a static map until its widget is
 * destroyed. Messages run through the message-map chain from the most derived class up, and
 * unmatched ones go to DefWindowProc.
 */
#include "platform/ui/CWnd.h"

#include <QApplication>
#include <QIcon>
#include <QScreen>
#include <QVariant>
#include <map>

#include "platform/system/PromptService.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CFont.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/qt/ControlFactory.h"
#include "platform/ui/qt/ControlText.h"
#include "platform/ui/qt/DCImpl.h"
#include "platform/ui/qt/DialogWidget.h"
#include "platform/ui/qt/OverlayWidget.h"
#include "platform/ui/qt/PictureStore.h"
#include "platform/ui/qt/WindowRegistry.h"

namespace kv {

using ui::DialogWidget;
using ui::WindowRegistry;

namespace {

// A null handle never reaches the registry.
QWidget* WidgetOf(HWND h) { return h == nullptr ? nullptr : WindowRegistry::Instance().Widget(h); }

// Client coordinates of a dialog are those of its client area (below the menu bar).
QWidget* ClientOf(QWidget* w) {
    // Only dialogs have a client area apart from the window; for any other widget the two are the
    // same.
    if (auto* d = dynamic_cast<DialogWidget*>(w)) return d->Client();
    return w;
}

// Wrappers for windows that no member object is bound to, of the class their kind calls for,
// so the classic casts of GetDlgItem's result hold. They live as long as their window.
std::map<HWND, std::unique_ptr<CWnd>>& Wrappers() {
    // The map is created on first use and keyed by handle; it owns every wrapper.
    static std::map<HWND, std::unique_ptr<CWnd>> wrappers;
    return wrappers;
}

std::unique_ptr<CWnd> MakeWrapper(QWidget* w) {
    // Widgets that are not controls, such as dialogs, get a plain CWnd.
    if (!ui::IsControl(w)) return std::make_unique<CWnd>();
    using K = res::ControlKind;
    // Static-looking kinds (lines, frames, icons) become CStatic and group boxes become CButton,
    // so dynamic_cast<CButton*> in CheckDlgButton works on any button kind.
    switch (ui::ControlKindOf(w)) {
        case K::Text:
        case K::Icon:
        case K::Bitmap:
        case K::OwnerDrawn:
        case K::LineHorizontal:
        case K::LineVertical:
        case K::EtchedFrame: return std::make_unique<CStatic>();
        case K::GroupBox:
        case K::PushButton:
        case K::DefPushButton:
        case K::CheckBox:
        case K::RadioButton: return std::make_unique<CButton>();
        case K::SliderVertical:
        case K::SliderHorizontal: return std::make_unique<CSliderCtrl>();
        case K::ProgressVertical:
        case K::ProgressHorizontal: return std::make_unique<CProgressCtrl>();
        case K::ListBox: return std::make_unique<CListBox>();
        case K::ComboBox: return std::make_unique<CComboBox>();
        case K::Edit: return std::make_unique<CEdit>();
    }
    // Reached only for a kind value that no case names.
    return std::make_unique<CWnd>();
}

}  // namespace

CWnd::CWnd() = default;

// Drops this object's permanent entry for its handle, so the registry is not left pointing at a
// destroyed object.
CWnd::~CWnd() {
    if (m_hWnd != nullptr) WindowRegistry::Instance().ClearPermanent(m_hWnd, this);
}

CWnd* CWnd::FromHandle(HWND hwnd) {
    QWidget* w = WidgetOf(hwnd);
    if (w == nullptr) return nullptr;
    // A bound member object always wins over a wrapper, even when a wrapper already exists for the
    // handle.
    if (CWnd* p = WindowRegistry::Instance().Permanent(hwnd)) return p;
    auto& wrappers = Wrappers();
    auto it = wrappers.find(hwnd);
    if (it != wrappers.end()) return it->second.get();
    auto wrapper = MakeWrapper(w);
    // The handle is set before the wrapper is stored, so the cached object is complete when it is
    // first returned.
    wrapper->m_hWnd = hwnd;
    CWnd* raw = wrapper.get();
    wrappers.emplace(hwnd, std::move(wrapper));
    // When the widget dies, its wrapper is erased, so a pointer from FromHandle must not be kept
    // past the widget.
    QObject::connect(w, &QObject::destroyed, [hwnd]() { Wrappers().erase(hwnd); });
    return raw;
}

bool CWnd::Attach(HWND hwnd) {
    // A dead handle leaves the current binding untouched.
    if (WidgetOf(hwnd) == nullptr) return false;
    // The old binding is released first, so one object is never registered under two handles.
    if (m_hWnd != nullptr) WindowRegistry::Instance().ClearPermanent(m_hWnd, this);
    m_hWnd = hwnd;
    WindowRegistry::Instance().SetPermanent(hwnd, this);
    // Runs after registration, so overrides can already use m_hWnd and FromHandle.
    PostAttach();
    return true;
}

HWND CWnd::Detach() {
    HWND h = m_hWnd;
    // The overlay DC draws on this window, so it cannot outlive the binding.
    m_pOverlayDC.reset();
    if (h != nullptr) WindowRegistry::Instance().ClearPermanent(h, this);
    m_hWnd = nullptr;
    return h;
}

int CWnd::GetDlgCtrlID() const { return ui::ControlId(WidgetOf(m_hWnd)); }

CWnd* CWnd::SetFocus() {
    // Read before focus moves; otherwise the call would return this window itself.
    CWnd* previous = GetFocus();
    QWidget* w = WidgetOf(m_hWnd);
    if (w != nullptr) {
        // A dialog is activated as a whole window instead of focusing the dialog widget.
        if (auto* d = dynamic_cast<DialogWidget*>(w)) d->activateWindow();
        else w->setFocus(Qt::OtherFocusReason);
    }
    return previous;
}

CWnd* CWnd::GetFocus() {
    // The nearest window with a handle: a combo box's inner parts count as the combo box.
    for (QWidget* w = QApplication::focusWidget(); w != nullptr; w = w->parentWidget()) {
        // Climbs from the focused widget to the nearest ancestor that has a handle.
        if (HWND h = WindowRegistry::Handle(w)) return FromHandle(h);
    }
    return nullptr;
}

CWnd* CWnd::GetDlgItem(int id) const {
    auto* d = dynamic_cast<DialogWidget*>(WidgetOf(m_hWnd));
    if (d == nullptr) return nullptr;
    // FromHandle gives nullptr when no widget stands behind the id's handle.
    return FromHandle(WindowRegistry::Handle(d->Control(id)));
}

void CWnd::SetDlgItemText(int id, const std::string& text) {
    if (CWnd* w = GetDlgItem(id)) w->SetWindowText(text);
}

std::string CWnd::GetDlgItemText(int id) const {
    CWnd* w = GetDlgItem(id);
    return w != nullptr ? w->GetWindowText() : std::string();
}

void CWnd::CheckDlgButton(int id, UINT check) {
    // An id that is missing or not a button is ignored.
    if (auto* b = dynamic_cast<CButton*>(GetDlgItem(id))) b->SetCheck(static_cast<int>(check));
}

UINT CWnd::IsDlgButtonChecked(int id) const {
    auto* b = dynamic_cast<CButton*>(GetDlgItem(id));
    // A missing or non-button id reads as 0.
    return b != nullptr ? static_cast<UINT>(b->GetCheck()) : 0;
}

void CWnd::CheckRadioButton(int first, int last, int id) {
    // Visits every id from first to last inclusive; for example, first 10, last 12, id 11 clears
    // 10 and 12 and checks 11. An id outside the range clears them all, and first greater than
    // last does nothing.
    for (int i = first; i <= last; ++i) CheckDlgButton(i, i == id ? BST_CHECKED : BST_UNCHECKED);
}

CWnd* CWnd::GetParent() const {
    QWidget* w = WidgetOf(m_hWnd);
    if (w == nullptr) return nullptr;
    // Top-level windows report no parent.
    if (w->isWindow()) return nullptr;
    // The parent is the control's top-level window, not its immediate parent widget, so a control
    // inside a dialog's client area resolves to the dialog.
    return FromHandle(WindowRegistry::Handle(w->window()));
}

void CWnd::SetWindowText(const std::string& text) {
    QWidget* w = WidgetOf(m_hWnd);
    if (w == nullptr) return;
    const QString s = QString::fromStdString(text);
    // Top-level windows use the title bar; controls go through the per-kind text helper.
    if (w->isWindow()) w->setWindowTitle(s);
    else ui::SetControlText(w, s);
}

std::string CWnd::GetWindowText() const {
    QWidget* w = WidgetOf(m_hWnd);
    if (w == nullptr) return {};
    if (w->isWindow()) return w->windowTitle().toStdString();
    return ui::ControlText(w).toStdString();
}

BOOL CWnd::ShowWindow(int nCmdShow) {
    QWidget* w = WidgetOf(m_hWnd);
    if (w == nullptr) return FALSE;
    // isHidden reflects only the widget's own hidden flag, so the result is the previous own state
    // even while an ancestor is hidden. Every command except SW_HIDE shows the window.
    const BOOL wasVisible = w->isHidden() ? FALSE : TRUE;
    w->setVisible(nCmdShow != SW_HIDE);
    if (!w->isWindow()) {
        // Showing or hiding a control changes the stacking among siblings, so the dialog's overlay
        // is raised again to keep drawings made through GetDC on top.
        if (auto* d = DialogWidget::Of(w)) d->RaiseOverlay();
    }
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const {
    QWidget* w = WidgetOf(m_hWnd);
    if (w == nullptr) return FALSE;
    return w->isVisible() ? TRUE : FALSE;
}

BOOL CWnd::EnableWindow(BOOL enable) {
    QWidget* w = WidgetOf(m_hWnd);
    if (w == nullptr) return FALSE;
    // Returns the previous disabled state: disabling an enabled control returns FALSE.
    const BOOL wasDisabled = w->isEnabled() ? FALSE : TRUE;
    w->setEnabled(enable != FALSE);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const {
    QWidget* w = WidgetOf(m_hWnd);
    return w != nullptr && w->isEnabled() ? TRUE : FALSE;
}

void CWnd::GetWindowRect(RECT* rect) const {
    QWidget* w = WidgetOf(m_hWnd);
    if (w == nullptr || rect == nullptr) return;
    // A top-level window's geometry is already in screen coordinates; a child is mapped from its
    // own origin.
    const QPoint tl = w->isWindow() ? w->geometry().topLeft() : w->mapToGlobal(QPoint(0, 0));
    *rect = RECT{tl.x(), tl.y(), tl.x() + w->width(), tl.y() + w->height()};
}

void CWnd::GetClientRect(RECT* rect) const {
    // For a dialog, the client rectangle is the client widget's size, with the menu bar excluded.
    QWidget* w = ClientOf(WidgetOf(m_hWnd));
    if (w == nullptr || rect == nullptr) return;
    *rect = RECT{0, 0, w->width(), w->height()};
}

void CWnd::ScreenToClient(POINT* point) const {
    QWidget* w = ClientOf(WidgetOf(m_hWnd));
    if (w == nullptr || point == nullptr) return;
    const QPoint p = w->mapFromGlobal(QPoint(point->x, point->y));
    *point = POINT{p.x(), p.y()};
}

// Converts the two corners separately, so the size is kept unless the mapping changes scale.
void CWnd::ScreenToClient(RECT* rect) const {
    if (rect == nullptr) return;
    POINT a{rect->left, rect->top};
    POINT b{rect->right, rect->bottom};
    ScreenToClient(&a);
    ScreenToClient(&b);
    *rect = RECT{a.x, a.y, b.x, b.y};
}

void CWnd::ClientToScreen(POINT* point) const {
    QWidget* w = ClientOf(WidgetOf(m_hWnd));
    if (w == nullptr || point == nullptr) return;
    const QPoint p = w->mapToGlobal(QPoint(point->x, point->y));
    *point = POINT{p.x(), p.y()};
}

void CWnd::ClientToScreen(RECT* rect) const {
    if (rect == nullptr) return;
    POINT a{rect->left, rect->top};
    POINT b{rect->right, rect->bottom};
    ClientToScreen(&a);
    ClientToScreen(&b);
    *rect = RECT{a.x, a.y, b.x, b.y};
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
    QWidget* w = WidgetOf(m_hWnd);
    if (w == nullptr) return;
    if (auto* d = dynamic_cast<DialogWidget*>(w)) {
        // Window rectangles of dialogs are their inner geometry, title bar excluded, both ways.
        d->SetOuterSize(width, height);
        // SetOuterSize runs first; setGeometry then reuses the size it produced and only moves the
        // dialog.
        d->setGeometry(x, y, d->width(), d->height());
    } else {
        // Negative sizes are clamped to 0.
        w->setGeometry(x, y, std::max(0, width), std::max(0, height));
    }
    if (repaint != FALSE) w->update();
}

void CWnd::MoveWindow(const RECT& rect, BOOL repaint) {
    MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), repaint);
}

void CWnd::BringWindowToTop() {
    QWidget* w = WidgetOf(m_hWnd);
    if (w == nullptr) return;
    w->raise();
    if (w->isWindow()) {
        w->activateWindow();
    } else if (auto* d = DialogWidget::Of(w)) {
        d->RaiseOverlay();
    }
}

// Sentinels compared by address only; neither is ever bound to a window.
const CWnd CWnd::wndTop;
const CWnd CWnd::wndBottom;

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
    QWidget* w = WidgetOf(m_hWnd);
    if (w == nullptr) return FALSE;
    if ((flags & SWP_NOMOVE) == 0) {
        // A top-level window is moved by setGeometry with its current size; a child is moved in
        // its parent's coordinates.
        if (w->isWindow()) w->setGeometry(x, y, w->width(), w->height());
        else w->move(x, y);
    }
    if ((flags & SWP_NOSIZE) == 0) {
        if (auto* d = dynamic_cast<DialogWidget*>(w)) d->SetOuterSize(cx, cy);
        else w->resize(std::max(0, cx), std::max(0, cy));
    }
    if ((flags & SWP_NOZORDER) == 0) {
        // nullptr counts as top. An insertAfter object that has no widget leaves the stacking
        // unchanged.
        if (insertAfter == &wndBottom) w->lower();
        else if (insertAfter == &wndTop || insertAfter == nullptr) w->raise();
        else if (QWidget* after = WidgetOf(insertAfter->m_hWnd)) w->stackUnder(after);
        if (!w->isWindow()) {
            if (auto* d = DialogWidget::Of(w)) d->RaiseOverlay();
        }
    }
    // Hide is applied after show, so a call that sets both flags leaves the window hidden.
    if ((flags & SWP_SHOWWINDOW) != 0) w->show();
    if ((flags & SWP_HIDEWINDOW) != 0) w->hide();
    return TRUE;
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* placement) const {
    QWidget* w = WidgetOf(m_hWnd);
    if (w == nullptr || placement == nullptr) return FALSE;
    const QRect r = w->geometry();
    placement->rcNormalPosition = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    // Checked in order: minimized outranks maximized, which outranks hidden.
    placement->showCmd = w->isMinimized() ? 2 : w->isMaximized() ? 3 : w->isHidden() ? SW_HIDE : SW_SHOWNORMAL;
    return TRUE;
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* placement) {
    QWidget* w = WidgetOf(m_hWnd);
    if (w == nullptr || placement == nullptr) return FALSE;
    const RECT& r = placement->rcNormalPosition;
    if (auto* d = dynamic_cast<DialogWidget*>(w)) {
        d->SetOuterSize(r.Width(), r.Height());
        d->setGeometry(r.left, r.top, d->width(), d->height());
    } else {
        w->setGeometry(r.left, r.top, std::max(0, r.Width()), std::max(0, r.Height()));
    }
    if (placement->showCmd == SW_HIDE) w->hide();
    else if (placement->showCmd != 0) w->show();
    return TRUE;
}

BOOL CWnd::GetNearestWorkArea(const RECT& rect, RECT* workArea) {
    if (workArea == nullptr) return FALSE;
    // Width and height are at least 1, so an empty rectangle can still overlap a screen.
    const QRect want(rect.left, rect.top, std::max(1, rect.Width()), std::max(1, rect.Height()));
    QScreen* best = nullptr;
    long long bestScore = -1;
    for (QScreen* s : QGuiApplication::screens()) {
        // The screen sharing the most area with the rectangle, else the closest one.
        const QRect overlap = s->geometry().intersected(want);
        const QPoint d = s->geometry().center() - want.center();
        // Any overlap scores its area plus 2^40, which lies above every non-overlapping score (0
        // or less). Without overlap, the negative Manhattan distance between centres is the score:
        // an overlap of 100x50 scores 5000 + 2^40, and a screen 300 away scores -300.
        const long long score = overlap.isEmpty() ? -static_cast<long long>(d.manhattanLength())
                                                  : static_cast<long long>(overlap.width()) * overlap.height() + (1LL << 40);
        // Because the comparison is strict, ties keep the earlier screen in Qt's list.
        if (best == nullptr || score > bestScore) {
            best = s;
            bestScore = score;
        }
    }
    // Fails only when Qt reports no screens.
    if (best == nullptr) return FALSE;
    // availableGeometry leaves out areas the system reserves, such as docks or task bars.
    const QRect a = best->availableGeometry();
    *workArea = RECT{a.left(), a.top(), a.left() + a.width(), a.top() + a.height()};
    return TRUE;
}

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon) {
    QWidget* w = WidgetOf(m_hWnd);
    if (w == nullptr) return nullptr;
    // Big and small icons are kept in separate properties, each storing the handle as an integer.
    const char* key = bigIcon != FALSE ? "kvBigIcon" : "kvSmallIcon";
    const QVariant old = w->property(key);
    w->setProperty(key, QVariant::fromValue<qulonglong>(reinterpret_cast<std::uintptr_t>(icon)));
    const QPixmap pm = ui::PictureStore::Instance().Icon(icon);
    // An icon that the store cannot resolve is still recorded, but the shown icon stays unchanged.
    if (!pm.isNull()) w->setWindowIcon(QIcon(pm));
    // nullptr when this kind of icon was never set.
    return old.isValid() ? reinterpret_cast<HICON>(static_cast<std::uintptr_t>(old.toULongLong())) : nullptr;
}

void CWnd::Invalidate(BOOL erase) { InvalidateRect(nullptr, erase); }

void CWnd::InvalidateRect(const RECT* rect, BOOL erase) {
    QWidget* w = WidgetOf(m_hWnd);
    if (w == nullptr) return;
    if (auto* d = dynamic_cast<DialogWidget*>(w)) {
        // Repainting the dialog's background wipes what was drawn on it there.
        if (erase != FALSE) {
            // Only an erasing invalidate clears the overlay; without erase, drawings stay through
            // the repaint.
            if (rect == nullptr) d->Overlay()->EraseAll();
            else d->Overlay()->Erase(QRect(rect->left, rect->top, rect->Width(), rect->Height()));
        }
        // The client widget holds the controls, so it is repainted rather than the dialog frame.
        d->Client()->update();
        return;
    }
    if (rect == nullptr) w->update();
    else w->update(QRect(rect->left, rect->top, rect->Width(), rect->Height()));
}

void CWnd::UpdateWindow() {
    QWidget* w = WidgetOf(m_hWnd);
    // Hidden windows are not painted.
    if (w == nullptr || !w->isVisible()) return;
    // A dialog's controls lie on its client area: repainting the window alone does not draw a
    // control that was just shown, the client area does.
    QWidget* client = ClientOf(w);
    // repaint paints at once, unlike update.
    client->repaint();
    if (client != w) w->repaint();
}

void CWnd::RedrawWindow() {
    QWidget* w = WidgetOf(m_hWnd);
    if (w == nullptr) return;
    // The update schedules a full repaint, and UpdateWindow then forces painting right away.
    w->update();
    UpdateWindow();
}

void CWnd::SetFont(CFont* font, BOOL redraw) {
    QWidget* w = WidgetOf(m_hWnd);
    // A font that was never created is ignored, and any earlier font stays.
    if (w == nullptr || font == nullptr || !font->IsCreated()) return;
    w->setFont(ui::ToQFont(*font));
    // Only the pointer is recorded, so GetFont returns the same object and the CFont must stay
    // alive while it is used.
    w->setProperty("kvFont", QVariant::fromValue<qulonglong>(reinterpret_cast<std::uintptr_t>(font)));
    if (redraw != FALSE) w->update();
}

CFont* CWnd::GetFont() const {
    QWidget* w = WidgetOf(m_hWnd);
    if (w == nullptr) return nullptr;
    const QVariant v = w->property("kvFont");
    return v.isValid() ? reinterpret_cast<CFont*>(static_cast<std::uintptr_t>(v.toULongLong())) : nullptr;
}

CWnd* CWnd::ChildWindowFromPoint(POINT point) const {
    QWidget* w = WidgetOf(m_hWnd);
    if (w == nullptr) return nullptr;
    QWidget* client = ClientOf(w);
    const QPoint p(point.x, point.y);
    // A point outside the client area gives nullptr rather than this window.
    if (!client->rect().contains(p)) return nullptr;
    // Children in stacking order, top first; disabled ones count, hidden ones do not (a hidden
    // scope over a visible control must not take its hover). Etched lines and frames are
    // drawing, not controls a pointer rests on, unless they take clicks.
    const QObjectList& kids = client->children();
    // A Qt widget's child list follows stacking order, so walking it backwards meets the topmost
    // child first.
    for (auto it = kids.crbegin(); it != kids.crend(); ++it) {
        auto* child = qobject_cast<QWidget*>(*it);
        if (child == nullptr || !ui::IsControl(child) || child->isHidden()) continue;
        if (res::IsEtched(ui::ControlKindOf(child)) && child->testAttribute(Qt::WA_TransparentForMouseEvents)) continue;
        // Only immediate children of the client area are tested, against geometry in client
        // coordinates.
        if (child->geometry().contains(p)) return FromHandle(WindowRegistry::Handle(child));
    }
    // The const_cast lets a const method return the window itself.
    return const_cast<CWnd*>(this);
}

int CWnd::MessageBox(const std::string& text, const std::string& caption, UINT type) {
    return ::kv::MessageBox(m_hWnd, text, caption, type);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam, std::unique_ptr<MessagePayload> payload) {
    return ::kv::PostMessage(m_hWnd, message, wParam, lParam, std::move(payload)) ? TRUE : FALSE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Runs the handler synchronously on the caller's stack, with no payload, unlike PostMessage.
    return WindowProc(message, wParam, lParam);
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapseMs, void*) {
    auto* d = dynamic_cast<DialogWidget*>(WidgetOf(m_hWnd));
    // Only dialogs carry timers; elsewhere the call returns 0 and starts nothing.
    if (d == nullptr) return 0;
    d->StartTimer(id, elapseMs);
    return id;
}

BOOL CWnd::KillTimer(UINT_PTR id) {
    auto* d = dynamic_cast<DialogWidget*>(WidgetOf(m_hWnd));
    return d != nullptr && d->StopTimer(id) ? TRUE : FALSE;
}

BOOL CWnd::SetMenu(CMenu* menu) {
    auto* d = dynamic_cast<DialogWidget*>(WidgetOf(m_hWnd));
    if (d == nullptr) return FALSE;
    // nullptr detaches the menu bar. The CMenu pointer is kept beside the shared menu data so
    // GetMenu can return the same object.
    d->AttachMenu(menu != nullptr ? menu->Shared() : nullptr);
    d->setProperty("kvMenu", QVariant::fromValue<qulonglong>(reinterpret_cast<std::uintptr_t>(menu)));
    return TRUE;
}

CMenu* CWnd::GetMenu() const {
    QWidget* w = WidgetOf(m_hWnd);
    if (w == nullptr) return nullptr;
    const QVariant v = w->property("kvMenu");
    return v.isValid() ? reinterpret_cast<CMenu*>(static_cast<std::uintptr_t>(v.toULongLong())) : nullptr;
}

void CWnd::DrawMenuBar() {
    if (auto* d = dynamic_cast<DialogWidget*>(WidgetOf(m_hWnd))) d->RebuildMenuBar();
}

CDC* CWnd::GetDC() {
    auto* d = dynamic_cast<DialogWidget*>(WidgetOf(m_hWnd));
    if (d == nullptr) return nullptr;
    // Repeated calls return the same DC until ReleaseDC; a DC made while bound to another handle
    // is replaced.
    if (m_pOverlayDC && m_hOverlayWnd == m_hWnd) return m_pOverlayDC.get();  // one DC until released
    ui::OverlayWidget* overlay = d->Overlay();
    // The DC draws into the overlay's image, and the callback schedules a repaint of each
    // rectangle the DC reports as changed.
    m_pOverlayDC = ui::MakeImageDC(overlay->Image(), [overlay](const QRect& r) { overlay->update(r); });
    m_hOverlayWnd = m_hWnd;
    return m_pOverlayDC.get();
}

int CWnd::ReleaseDC(CDC* dc) {
    // Only the DC from GetDC is released; any other pointer returns 0 and changes nothing.
    if (dc != nullptr && dc == m_pOverlayDC.get()) {
        m_pOverlayDC.reset();
        return 1;
    }
    return 0;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // SendMessage has no payload to pass, so handlers get an empty pointer.
    std::unique_ptr<MessagePayload> none;
    LRESULT result = 0;
    if (Dispatch(message, wParam, lParam, none, result)) return result;
    return DefWindowProc(message, wParam, lParam);
}

bool CWnd::Dispatch(UINT message, WPARAM wParam, LPARAM lParam, std::unique_ptr<MessagePayload>& payload,
                    LRESULT& result) {
    // Walks from this class's map up through base; the first matching entry wins, so derived
    // entries shadow base ones.
    for (const MessageMap* map = GetMessageMap(); map != nullptr; map = map->base) {
        for (const MessageMapEntry& e : map->entries) {
            if (e.message != message) continue;
            // WM_COMMAND entries must also match the control id in LOWORD and the notification
            // code in HIWORD: wParam 1001 with code 0 matches only the entry whose id is 1001 and
            // code is 0.
            if (message == WM_COMMAND && (e.id != LOWORD(wParam) || e.code != HIWORD(wParam))) continue;
            result = e.handler(*this, wParam, lParam, payload);
            return true;
        }
    }
    return false;
}

const MessageMap* CWnd::GetThisMessageMap() {
    // The empty map with no base ends every chain.
    static const MessageMap map{nullptr, {}};
    return &map;
}

const MessageMap* CWnd::GetMessageMap() const { return GetThisMessageMap(); }

LRESULT CWnd::DefWindowProc(UINT message, WPARAM, LPARAM) {
    // Only WM_CLOSE has a default action; any other unhandled message returns 0.
    if (message == WM_CLOSE) DefaultClose();
    return 0;
}

// Empty defaults, so map entries can name them in classes that do not declare their own.
void CWnd::OnTimer(UINT_PTR) {}
void CWnd::OnVScroll(UINT, UINT, CWnd*) {}
void CWnd::OnHScroll(UINT, UINT, CWnd*) {}
void CWnd::OnClose() { DefaultClose(); }
void CWnd::OnDestroy() {}

}  // namespace kv
