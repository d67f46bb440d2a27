#pragma once
// The window behind a CDialog: an optional menu bar above a client area that holds the controls
// in template order, plus a transparent overlay on top for what the dialog draws on itself.
// Keys and the close box are routed the way the dialogs expect (Escape and the close box reach
// OnCancel; Enter clicks the focused push button, else the template's default button even when
// hidden, else OnOK).

#include <QDialog>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <map>
#include <memory>

#include "platform/ui/UiTypes.h"
#include "res/DialogTemplate.h"


namespace kv {
class CDialog;
class CWnd;
struct MenuShared;
}  // namespace kv

namespace kv::ui {

class OverlayWidget;

class DialogWidget final : public QDialog {
public:
    DialogWidget(CDialog* owner, const res::DialogTemplate& tmpl);
    ~DialogWidget() override;

    static DialogWidget* Of(const QWidget* widget);  // the dialog a widget belongs to

    CDialog* Owner() const { return owner_; }
    void ForgetOwner() { owner_ = nullptr; }
    QWidget* Client() const { return client_; }
    OverlayWidget* Overlay() const { return overlay_; }
    QWidget* Control(int id) const;
    int TemplateId() const { return templateId_; }

    // Control notifications into the owner's message map.
    void NotifyCommand(QWidget* control, UINT code);
    void NotifyScroll(QWidget* slider, UINT code, int pos);
    void SendCommand(UINT id, UINT code = 0);

    // The radio group a radio button belongs to (template group-start flags).
    std::vector<QWidget*> RadioGroup(QWidget* radio) const;
    // Where Tab stops, in template order: every shown and enabled control with a tab stop, and
    // for each radio group its checked radio (else its first radio that can take the focus).
    std::vector<QWidget*> TabStops() const;

    // Timers.
    void StartTimer(UINT_PTR id, UINT ms);
    bool StopTimer(UINT_PTR id);
    bool HasTimer(UINT_PTR id) const;
    bool HasTimers() const { return !timers_.empty(); }

    // Menus.
    void AttachMenu(std::shared_ptr<MenuShared> menu);
    std::shared_ptr<MenuShared> Menu() const { return menu_; }
    void RebuildMenuBar();
    QMenuBar* MenuBar() const { return menuBar_; }
    // Runs a menu command as the menu bar would: nothing when the item is missing or greyed.
    bool TriggerMenuCommand(UINT id);

    // Keeps the overlay above every control after stacking changes.
    void RaiseOverlay();
    void SetClientSize(int width, int height);
    // Dialogs keep the size their code gives them; the user does not resize them.
    void SetOuterSize(int width, int height);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void reject() override;
    void accept() override;

private:
    void Layout();
    CDialog* owner_;
    int templateId_;
    QWidget* client_;
    OverlayWidget* overlay_;
    QPointer<QMenuBar> menuBar_;
    std::shared_ptr<MenuShared> menu_;
    std::map<int, QWidget*> controls_;
    std::vector<QWidget*> order_;        // creation order
    std::vector<int> groupStarts_;       // index into order_ of each group start
    int defaultButtonId_ = 0;
    std::map<UINT_PTR, std::unique_ptr<QTimer>> timers_;
};

}  // namespace kv::ui
