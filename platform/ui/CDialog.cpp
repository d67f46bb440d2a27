/*
 * Runs a modal dialog on a Qt widget built from a resource template, and moves values between its
 * controls and the dialog's members. DoModal creates the widget, attaches its registry handle to
 * this CWnd, places it over the parent, registers with ModalRuntime, calls OnInitDialog and then
 * runs a nested QEventLoop until EndDialog quits it. Teardown sends WM_DESTROY, hides and detaches
 * before the widget is freed. UpdateData builds one CDataExchange and passes it to the virtual
 * DoDataExchange, whose DDX_ helpers skip their work once a pass has failed.
 */
#include "platform/ui/CDialog.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/system/PromptService.h"
#include "platform/ui/ModalRuntime.h"
#include "platform/ui/qt/DialogWidget.h"
#include "platform/ui/qt/WindowRegistry.h"
#include "res/ResourceStore.h"

namespace kv {

// Lives for one DoModal run; loop is set only while exec runs, so EndDialog can tell whether there
// is a loop to quit.
struct DialogState {
    std::unique_ptr<ui::DialogWidget> widget;
    QPointer<QEventLoop> loop;
};

CDialog::CDialog(UINT templateId, CWnd* parent) : m_pParentWnd(parent), m_nTemplateId(templateId) {}

// A dialog destroyed while its widget still exists leaves the modal runtime and cuts the widget's
// link back to this object.
CDialog::~CDialog() {
    if (m_state && m_state->widget) {
        ModalRuntime::Instance().Pop(this);
        m_state->widget->ForgetOwner();
    }
}

int CDialog::DoModal() {
    ModalRuntime& runtime = ModalRuntime::Instance();
    // Once the program is ending, nothing is built and -1 is returned.
    if (runtime.Exiting()) return -1;
    const res::DialogTemplate* t = res::ResourceStore::Instance().Dialog(static_cast<int>(m_nTemplateId));
    if (t == nullptr) {
        std::fprintf(stderr, "kv210control: no dialog template %u\n", m_nTemplateId);
        return -1;
    }
    // Per-run state is reset so the same CDialog can be shown again; the result stays -1 until
    // EndDialog sets it.
    m_bEnded = false;
    m_bInLoop = false;
    m_nModalResult = -1;
    m_state = std::make_unique<DialogState>();
    m_state->widget = std::make_unique<ui::DialogWidget>(this, *t);
    ui::DialogWidget* w = m_state->widget.get();
    // After Attach, m_hWnd, GetDlgItem and SendMessage reach this widget.
    Attach(ui::WindowRegistry::Handle(w));
    w->setWindowModality(Qt::ApplicationModal);
    if (m_pParentWnd != nullptr) {
        // Open over the window that asked for it.
        if (QWidget* pw = ui::WindowRegistry::Instance().Widget(m_pParentWnd->m_hWnd)) {
            const QPoint c = pw->geometry().center();
            // Centre over the parent: a parent centred at (500, 400) and a 300×200 dialog give
            // (350, 300).
            QPoint at(c.x() - w->width() / 2, c.y() - w->height() / 2);
            // A panel larger than the page that opens it would start partly off the screen when
            // that page sits near a corner: keep it inside the screen's work area.
            QScreen* screen = QGuiApplication::screenAt(c);
            if (screen == nullptr) screen = pw->screen();
            if (screen != nullptr) {
                const QRect area = screen->availableGeometry();
                // QRect::right is inclusive, hence +1: for an area 0..1919 and a 400-wide dialog
                // at x 1700, min gives 1520; max keeps the left edge visible when the dialog is
                // wider than the area.
                at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - w->width())));
                at.setY(std::max(area.top(), std::min(at.y(), area.bottom() + 1 - w->height())));
            }
            w->move(at);
        }
    }
    runtime.Push(this);
    runtime.NotifyStart(*this);
    // OnInitDialog may call EndDialog; then the window is never shown and no loop runs.
    OnInitDialog();
    if (!m_bEnded && !runtime.Exiting()) {
        w->show();
        w->activateWindow();
        m_bInLoop = true;
        // The hook runs after showing and may end the dialog, so the ended check is repeated
        // before the loop starts.
        runtime.RunHook(*this);
        if (!m_bEnded && !runtime.Exiting()) {
            QEventLoop loop;
            // EndDialog exits the loop through this pointer; it is cleared afterwards because the
            // loop is a local.
            m_state->loop = &loop;
            loop.exec(QEventLoop::DialogExec);
            m_state->loop = nullptr;
        }
        m_bInLoop = false;
    }
    // Order matters: WM_DESTROY is sent while the handle is still attached, and the widget is
    // freed only after it is hidden and detached.
    runtime.Pop(this);
    SendMessage(WM_DESTROY, 0, 0);
    w->ForgetOwner();
    w->hide();
    Detach();
    m_state->widget.reset();
    // Leaving without EndDialog, for example because the program is exiting, reports -1.
    if (!m_bEnded) m_nModalResult = -1;
    return m_nModalResult;
}

void CDialog::EndDialog(int result) {
    m_nModalResult = result;
    m_bEnded = true;
    // Called during OnInitDialog there is no loop yet; the flag alone makes DoModal skip the loop.
    if (m_state && m_state->loop) m_state->loop->exit(0);
}

void CDialog::GotoDlgCtrl(CWnd* control) {
    if (control == nullptr) return;
    if (QWidget* w = ui::WindowRegistry::Instance().Widget(control->m_hWnd)) w->setFocus(Qt::OtherFocusReason);
}

BOOL CDialog::OnInitDialog() {
    // The default start-up fills the controls from the members.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() { EndDialog(IDOK); }

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    // FALSE when a DDX_ helper found a typed value that does not fit its member.
    return dx.m_bFailed ? FALSE : TRUE;
}

// IDOK and IDCANCEL reach the virtual OnOK / OnCancel unless a derived map takes them.
const MessageMap* CDialog::GetThisMessageMap() {
    // Built once on first use; CWnd's map is the base, so lookup can go on to it.
    static const MessageMap map{
        CWnd::GetThisMessageMap(),
        {
            MessageMapEntry{WM_COMMAND, BN_CLICKED, IDOK,
                            [](CWnd& w, WPARAM, LPARAM, std::unique_ptr<MessagePayload>&) {
                                static_cast<CDialog&>(w).OnOK();
                                return LRESULT{0};
                            }},
            MessageMapEntry{WM_COMMAND, BN_CLICKED, IDCANCEL,
                            [](CWnd& w, WPARAM, LPARAM, std::unique_ptr<MessagePayload>&) {
                                static_cast<CDialog&>(w).OnCancel();
                                return LRESULT{0};
                            }},
        }};
    return &map;
}

const MessageMap* CDialog::GetMessageMap() const { return GetThisMessageMap(); }

void DDX_Control(CDataExchange* pDX, int id, CWnd& control) {
    if (pDX == nullptr || pDX->m_pDlgWnd == nullptr) return;
    CWnd* item = pDX->m_pDlgWnd->GetDlgItem(id);
    // Repeated UpdateData calls find the control already bound and do nothing.
    if (item != nullptr && item == &control) return;  // already bound to this very control
    // A failed binding is only logged; the member control stays unbound.
    if (item == nullptr || !control.Attach(item->m_hWnd)) {
        std::fprintf(stderr, "kv210control: dialog has no control %d to bind\n", id);
    }
}

namespace {

// Reads a whole number with optional blanks around it; false for anything else or out of range.
bool ParseWhole(const std::string& text, long lo, long hi, long& out) {
    // Only spaces and tabs are trimmed; empty or all-blank text fails.
    const auto b = text.find_first_not_of(" \t");
    if (b == std::string::npos) return false;
    const auto e = text.find_last_not_of(" \t");
    const std::string t = text.substr(b, e - b + 1);
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(t.c_str(), &end, 10);
    // Rejects overflow of long, text with no digits, trailing characters such as "12a", and values
    // outside [lo, hi]: " 40000 " fails for a short because 40000 > 32767.
    if (errno != 0 || end == t.c_str() || *end != '\0' || v < lo || v > hi) return false;
    out = v;
    return true;
}

template <class Int>
void ExchangeWhole(CDataExchange* pDX, int id, Int& value) {
    // After a failure later fields are left alone, so the message and focus belong to the first
    // bad field.
    if (pDX == nullptr || pDX->m_pDlgWnd == nullptr || pDX->m_bFailed) return;
    CWnd* item = pDX->m_pDlgWnd->GetDlgItem(id);
    if (item == nullptr) return;
    if (pDX->m_bSaveAndValidate == FALSE) {
        item->SetWindowText(std::to_string(value));
        return;
    }
    long v = 0;
    // The bounds come from Int, so a short field allows -32768 to 32767, and the message quotes
    // those bounds.
    if (!ParseWhole(item->GetWindowText(), std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max(), v)) {
        pDX->m_pDlgWnd->MessageBox("Please enter a whole number from " + std::to_string(std::numeric_limits<Int>::min()) +
                                       " to " + std::to_string(std::numeric_limits<Int>::max()) + ".",
                                   pDX->m_pDlgWnd->GetWindowText(), MB_OK | MB_ICONEXCLAMATION);
        item->SetFocus();
        pDX->Fail();
        return;
    }
    // The cast keeps the value because v was checked to be within Int's range.
    value = static_cast<Int>(v);
}

}  // namespace

void DDX_Text(CDataExchange* pDX, int id, int& value) { ExchangeWhole(pDX, id, value); }
void DDX_Text(CDataExchange* pDX, int id, short& value) { ExchangeWhole(pDX, id, value); }

void DDX_Text(CDataExchange* pDX, int id, std::string& value) {
    if (pDX == nullptr || pDX->m_pDlgWnd == nullptr || pDX->m_bFailed) return;
    CWnd* item = pDX->m_pDlgWnd->GetDlgItem(id);
    if (item == nullptr) return;
    // Text exchange has no check and never fails the pass.
    if (pDX->m_bSaveAndValidate == FALSE) item->SetWindowText(value);
    else value = item->GetWindowText();
}

}  // namespace kv
