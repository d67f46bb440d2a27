#pragma once
// A window as the dialogs see it: a handle plus the operations they call on it. The object is
// thin; the window itself lives in the layer and may go away first, after which every operation
// is a harmless no-op (a control object that outlives its dialog is normal).

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/MessageMap.h"
#include "platform/ui/UiTypes.h"

namespace kv {

class CDC;
class CFont;
class CMenu;
class ToolTipSource;

class CWnd {
public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;

    HWND GetSafeHwnd() const { return m_hWnd; }
    // The permanent object of a window: the bound member control or the dialog itself, else a
    // wrapper that the owning dialog keeps. nullptr for a handle that does not exist.
    static CWnd* FromHandle(HWND hwnd);
    // Binds this object to an existing window (a control of a dialog). False when it is gone.
    bool Attach(HWND hwnd);
    HWND Detach();

    int GetDlgCtrlID() const;
    // Keyboard focus: SetFocus returns the window that had it; GetFocus is the window that has
    // it now (inside a kill-focus notice: the one that takes it).
    CWnd* SetFocus();
    static CWnd* GetFocus();
    CWnd* GetDlgItem(int id) const;
    void SetDlgItemText(int id, const std::string& text);
    std::string GetDlgItemText(int id) const;
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;
    // Checks `id` and clears every other radio button from `first` to `last`.
    void CheckRadioButton(int first, int last, int id);
    CWnd* GetParent() const;
    // The object's class name, as each dialog class reports it (tests check which panel opened).
    virtual const char* GetRuntimeClassName() const { return "CWnd"; }

    void SetWindowText(const std::string& text);
    std::string GetWindowText() const;
    void GetWindowText(std::string& text) const { text = GetWindowText(); }

    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;

    // Geometry: window rectangles in screen coordinates, client rectangles from (0, 0).
    void GetWindowRect(RECT* rect) const;
    void GetClientRect(RECT* rect) const;
    void ScreenToClient(POINT* point) const;
    void ScreenToClient(RECT* rect) const;
    void ClientToScreen(POINT* point) const;
    void ClientToScreen(RECT* rect) const;
    // Controls: position in the parent's client coordinates. Dialogs: the outer window, in
    // screen coordinates.
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(const RECT& rect, BOOL repaint = TRUE);
    // Brings the window to the top of its siblings' stacking order.
    void BringWindowToTop();
    // Position, size, stacking (&wndTop / &wndBottom, or nullptr with SWP_NOZORDER) and
    // showing in one call.
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    static const CWnd wndTop;
    static const CWnd wndBottom;
    BOOL GetWindowPlacement(WINDOWPLACEMENT* placement) const;
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* placement);
    // The work area of the screen nearest to a rectangle (screen coordinates).
    static BOOL GetNearestWorkArea(const RECT& rect, RECT* workArea);
    // The window's icon (dialogs), for the title bar and the task switcher.
    HICON SetIcon(HICON icon, BOOL bigIcon);

    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(const RECT* rect, BOOL erase = TRUE);
    void UpdateWindow();
    void RedrawWindow();

    void SetFont(CFont* font, BOOL redraw = TRUE);
    CFont* GetFont() const;

    // The topmost immediate child under a point in client coordinates that is not hidden
    // (disabled children count); this window itself when the point is over no such child.
    CWnd* ChildWindowFromPoint(POINT point) const;

    // The drawn tool tip painting on this window, as tests read its hints (not owned; the tip
    // registers itself and lives no longer than its window object).
    void SetToolTipSource(const ToolTipSource* source) { m_pToolTipSource = source; }
    const ToolTipSource* GetToolTipSource() const { return m_pToolTipSource; }

    // Message boxes through the prompt service, owned by this window.
    int MessageBox(const std::string& text, const std::string& caption = "", UINT type = 0);

    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0,
                     std::unique_ptr<MessagePayload> payload = nullptr);
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // Window timers: ticks arrive as WM_TIMER on the UI thread; the same id replaces a running
    // timer; all die with the window.
    UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs, void* unused = nullptr);
    BOOL KillTimer(UINT_PTR id);

    // Menus (dialogs only).
    BOOL SetMenu(CMenu* menu);
    CMenu* GetMenu() const;
    void DrawMenuBar();

    // Drawing straight onto this dialog (the drawn tool tip): what is drawn stays until the
    // area is invalidated. The DC is valid until ReleaseDC.
    CDC* GetDC();
    int ReleaseDC(CDC* dc);

    // Seen before dispatch: mouse moves over this dialog and over any of its children.
    virtual BOOL PreTranslateMessage(MSG* msg);
    // Dispatches through the message map; unhandled messages go to DefWindowProc.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Default handlers that map entries may name when a class does not declare its own.
    void OnTimer(UINT_PTR id);
    void OnVScroll(UINT code, UINT pos, CWnd* scrollBar);
    void OnHScroll(UINT code, UINT pos, CWnd* scrollBar);
    void OnClose();
    void OnDestroy();

    // Used by the layer to deliver a message with its payload; true when a handler ran.
    bool Dispatch(UINT message, WPARAM wParam, LPARAM lParam,
                  std::unique_ptr<MessagePayload>& payload, LRESULT& result);

protected:
    static const MessageMap* GetThisMessageMap();
    virtual const MessageMap* GetMessageMap() const;
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // What WM_CLOSE does when nobody handles it (dialogs: cancel).
    virtual void DefaultClose() {}
    // Called once Attach has bound the object to its window.
    virtual void PostAttach() {}

private:
    const ToolTipSource* m_pToolTipSource = nullptr;
    std::unique_ptr<CDC> m_pOverlayDC;
    HWND m_hOverlayWnd = nullptr;  // the window m_pOverlayDC draws on
};

namespace msgmap {
template <class T>
MessageMapEntry Scroll(UINT message, void (T::*fn)(UINT, UINT, CWnd*)) {
    return {message, 0, 0, [fn](CWnd& w, WPARAM wp, LPARAM lp, std::unique_ptr<MessagePayload>&) {
                (static_cast<T&>(w).*fn)(LOWORD(wp), HIWORD(wp),
                                         CWnd::FromHandle(reinterpret_cast<HWND>(lp)));
                return LRESULT{0};
            }};
}
}  // namespace msgmap

}  // namespace kv
