#include "platform/ui/CWnd.h"

#include <QApplication>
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
#include "platform/ui/qt/WindowRegistry.h"

namespace kv {

using ui::DialogWidget;
using ui::WindowRegistry;

namespace {

QWidget* WidgetOf(HWND h) { return h == nullptr ? nullptr : WindowRegistry::Instance().Widget(h); }

// Client coordinates of a dialog are those of its client area (below the menu bar).
QWidget* ClientOf(QWidget* w) {
    if (auto* d = dynamic_cast<DialogWidget*>(w)) return d->Client();
    return w;
}

// Wrappers for windows that no member object is bound to, of the class their kind calls for,
// so the classic casts of GetDlgItem's result hold. They live as long as their window.
std::map<HWND, std::unique_ptr<CWnd>>& Wrappers() {
    static std::map<HWND, std::unique_ptr<CWnd>> wrappers;
    return wrappers;
}

std::unique_ptr<CWnd> MakeWrapper(QWidget* w) {
    if (!ui::IsControl(w)) return std::make_unique<CWnd>();
    using K = res::ControlKind;
    switch (ui::ControlKindOf(w)) {
        case K::Text:
        case K::Icon:
        case K::Bitmap:
        case K::OwnerDrawn: return std::make_unique<CStatic>();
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
    return std::make_unique<CWnd>();
}

}  // namespace

CWnd::CWnd() = default;

CWnd::~CWnd() {
    if (m_hWnd != nullptr) WindowRegistry::Instance().ClearPermanent(m_hWnd, this);
}

CWnd* CWnd::FromHandle(HWND hwnd) {
    QWidget* w = WidgetOf(hwnd);
    if (w == nullptr) return nullptr;
    if (CWnd* p = WindowRegistry::Instance().Permanent(hwnd)) return p;
    auto& wrappers = Wrappers();
    auto it = wrappers.find(hwnd);
    if (it != wrappers.end()) return it->second.get();
    auto wrapper = MakeWrapper(w);
    wrapper->m_hWnd = hwnd;
    CWnd* raw = wrapper.get();
    wrappers.emplace(hwnd, std::move(wrapper));
    QObject::connect(w, &QObject::destroyed, [hwnd]() { Wrappers().erase(hwnd); });
    return raw;
}

bool CWnd::Attach(HWND hwnd) {
    if (WidgetOf(hwnd) == nullptr) return false;
    if (m_hWnd != nullptr) WindowRegistry::Instance().ClearPermanent(m_hWnd, this);
    m_hWnd = hwnd;
    WindowRegistry::Instance().SetPermanent(hwnd, this);
    PostAttach();
    return true;
}

HWND CWnd::Detach() {
    HWND h = m_hWnd;
    if (h != nullptr) WindowRegistry::Instance().ClearPermanent(h, this);
    m_hWnd = nullptr;
    return h;
}

int CWnd::GetDlgCtrlID() const { return ui::ControlId(WidgetOf(m_hWnd)); }

CWnd* CWnd::GetDlgItem(int id) const {
    auto* d = dynamic_cast<DialogWidget*>(WidgetOf(m_hWnd));
    if (d == nullptr) return nullptr;
    return FromHandle(WindowRegistry::Handle(d->Control(id)));
}

CWnd* CWnd::GetParent() const {
    QWidget* w = WidgetOf(m_hWnd);
    if (w == nullptr) return nullptr;
    if (w->isWindow()) return nullptr;
    return FromHandle(WindowRegistry::Handle(w->window()));
}

void CWnd::SetWindowText(const std::string& text) {
    QWidget* w = WidgetOf(m_hWnd);
    if (w == nullptr) return;
    const QString s = QString::fromStdString(text);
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
    const BOOL wasVisible = w->isHidden() ? FALSE : TRUE;
    w->setVisible(nCmdShow != SW_HIDE);
    if (!w->isWindow()) {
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
    const QPoint tl = w->isWindow() ? w->geometry().topLeft() : w->mapToGlobal(QPoint(0, 0));
    *rect = RECT{tl.x(), tl.y(), tl.x() + w->width(), tl.y() + w->height()};
}

void CWnd::GetClientRect(RECT* rect) const {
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
    w->setGeometry(x, y, std::max(0, width), std::max(0, height));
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

void CWnd::Invalidate(BOOL erase) { InvalidateRect(nullptr, erase); }

void CWnd::InvalidateRect(const RECT* rect, BOOL erase) {
    QWidget* w = WidgetOf(m_hWnd);
    if (w == nullptr) return;
    if (auto* d = dynamic_cast<DialogWidget*>(w)) {
        // Repainting the dialog's background wipes what was drawn on it there.
        if (erase != FALSE) {
            if (rect == nullptr) d->Overlay()->EraseAll();
            else d->Overlay()->Erase(QRect(rect->left, rect->top, rect->Width(), rect->Height()));
        }
        d->Client()->update();
        return;
    }
    if (rect == nullptr) w->update();
    else w->update(QRect(rect->left, rect->top, rect->Width(), rect->Height()));
}

void CWnd::UpdateWindow() {
    QWidget* w = WidgetOf(m_hWnd);
    if (w != nullptr && w->isVisible()) w->repaint();
}

void CWnd::RedrawWindow() {
    QWidget* w = WidgetOf(m_hWnd);
    if (w == nullptr) return;
    w->update();
    UpdateWindow();
}

void CWnd::SetFont(CFont* font, BOOL redraw) {
    QWidget* w = WidgetOf(m_hWnd);
    if (w == nullptr || font == nullptr || !font->IsCreated()) return;
    w->setFont(ui::ToQFont(*font));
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
    if (!client->rect().contains(p)) return nullptr;
    // Children in stacking order, top first; hidden and disabled ones count.
    const QObjectList& kids = client->children();
    for (auto it = kids.crbegin(); it != kids.crend(); ++it) {
        auto* child = qobject_cast<QWidget*>(*it);
        if (child == nullptr || !ui::IsControl(child)) continue;
        if (child->geometry().contains(p)) return FromHandle(WindowRegistry::Handle(child));
    }
    return const_cast<CWnd*>(this);
}

int CWnd::MessageBox(const std::string& text, const std::string& caption, UINT type) {
    return ::kv::MessageBox(m_hWnd, text, caption, type);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam, std::unique_ptr<MessagePayload> payload) {
    return ::kv::PostMessage(m_hWnd, message, wParam, lParam, std::move(payload)) ? TRUE : FALSE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return WindowProc(message, wParam, lParam);
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapseMs, void*) {
    auto* d = dynamic_cast<DialogWidget*>(WidgetOf(m_hWnd));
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
    ui::OverlayWidget* overlay = d->Overlay();
    m_pOverlayDC = ui::MakeImageDC(overlay->Image(), [overlay](const QRect& r) { overlay->update(r); });
    return m_pOverlayDC.get();
}

int CWnd::ReleaseDC(CDC* dc) {
    if (dc != nullptr && dc == m_pOverlayDC.get()) {
        m_pOverlayDC.reset();
        return 1;
    }
    return 0;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    std::unique_ptr<MessagePayload> none;
    LRESULT result = 0;
    if (Dispatch(message, wParam, lParam, none, result)) return result;
    return DefWindowProc(message, wParam, lParam);
}

bool CWnd::Dispatch(UINT message, WPARAM wParam, LPARAM lParam, std::unique_ptr<MessagePayload>& payload,
                    LRESULT& result) {
    for (const MessageMap* map = GetMessageMap(); map != nullptr; map = map->base) {
        for (const MessageMapEntry& e : map->entries) {
            if (e.message != message) continue;
            if (message == WM_COMMAND && (e.id != LOWORD(wParam) || e.code != HIWORD(wParam))) continue;
            result = e.handler(*this, wParam, lParam, payload);
            return true;
        }
    }
    return false;
}

const MessageMap* CWnd::GetThisMessageMap() {
    static const MessageMap map{nullptr, {}};
    return &map;
}

const MessageMap* CWnd::GetMessageMap() const { return GetThisMessageMap(); }

LRESULT CWnd::DefWindowProc(UINT message, WPARAM, LPARAM) {
    if (message == WM_CLOSE) DefaultClose();
    return 0;
}

void CWnd::OnTimer(UINT_PTR) {}
void CWnd::OnVScroll(UINT, UINT, CWnd*) {}
void CWnd::OnHScroll(UINT, UINT, CWnd*) {}
void CWnd::OnClose() { DefaultClose(); }
void CWnd::OnDestroy() {}

}  // namespace kv
