#pragma once
// Runs the program's dialogs headless (Qt's offscreen platform) and operates them as a user
// would, by control id: clicks are real mouse events at the control's centre, so a hidden or
// disabled control, or one covered by another, gets nothing. Qt-free, for any test suite.
//
//   DialogDriver driver;
//   driver.OnNextModal([&](CDialog& dlg) {
//       EXPECT_EQ(driver.Text(dlg, 1080), "");
//       driver.Click(dlg, 1008);      // the handler ends the dialog
//   });
//   EXPECT_EQ(panel.DoModal(), 1);
//
// Each script runs inside DoModal after OnInitDialog, with the window shown. A dialog that opens
// with no script queued fails the test and is closed with -1; so is one still open once its
// script has run and the loop has handled what was pending.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/CDialog.h"
#include "platform/ui/UiTypes.h"

namespace kv::testing {

// A column of a file chooser's detail view as it opened: its header, where it starts in the
// view (0 at the view's left edge), how wide it is, and how wide it needs to be to show its
// header and every entry of the folder whole.
struct FileColumnSeen {
    std::string header;
    int left = 0;
    int width = 0;
    int need = 0;
};

// What a real (Qt) message box or file chooser showed, for tests of the program's own prompts.
struct RealPromptSeen {
    bool isFileDialog = false;
    std::string title;
    std::string text;
    int icon = 0;                          // MB_ICON* of the box
    std::vector<int> buttons;              // IDOK, IDCANCEL, IDYES, IDNO offered
    std::vector<std::string> nameFilters;  // file dialogs
    std::string defaultSuffix;
    bool confirmOverwrite = false;
    bool save = false;
    std::string proposedName;
    std::string directory;  // file dialogs: the folder they opened in
    std::string nameField;  // file dialogs: what the name field held when they opened
    // File dialogs: the detail view's columns once the folder's entries were read, and how wide
    // the view shows them.
    std::vector<FileColumnSeen> columns;
    int viewWidth = 0;
    // Boxes: every line (or table cell) of text as the box lays it out, with its left edge in
    // pixels, so that a test can see what lines up.
    std::vector<std::pair<std::string, int>> shownText;
    // Boxes: the box's width, the width its text has and the width the text needs to show every
    // line whole, and the width its title needs (WindowTitleWidth).
    int width = 0;
    int textWidth = 0;
    int textNeed = 0;
    int titleNeed = 0;
};

enum class Key { Enter, Escape, Space, Tab, Up, Down, Left, Right, PageUp, PageDown, Home, End };

class DialogDriver {
public:
    using Script = std::function<void(CDialog&)>;

    DialogDriver();
    ~DialogDriver();
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;

    void OnNextModal(Script script);
    std::size_t PendingScripts() const;
    // Class names of the dialogs the scripts ran on, in order.
    const std::vector<std::string>& Opened() const;
    // Class names of every dialog whose DoModal started, also those that ended while they
    // initialised (a panel that finds another algorithm and ends with 100).
    const std::vector<std::string>& Started() const;

    // Reading a live dialog's controls.
    bool Exists(CWnd& dlg, int id) const;
    std::string Text(CWnd& dlg, int id) const;
    bool Visible(CWnd& dlg, int id) const;  // the control's own show state
    bool Enabled(CWnd& dlg, int id) const;
    int Checked(CWnd& dlg, int id) const;
    HICON Icon(CWnd& dlg, int id) const;
    HBITMAP Bitmap(CWnd& dlg, int id) const;
    int BitmapId(CWnd& dlg, int id) const;
    int SliderPos(CWnd& dlg, int id) const;
    std::pair<int, int> SliderRange(CWnd& dlg, int id) const;
    std::pair<int, int> ProgressRange(CWnd& dlg, int id) const;
    int ProgressPos(CWnd& dlg, int id) const;
    std::vector<std::string> ListLines(CWnd& dlg, int id) const;
    std::vector<std::string> ComboItems(CWnd& dlg, int id) const;
    int ComboSelection(CWnd& dlg, int id) const;
    RECT ControlRect(CWnd& dlg, int id) const;  // client coordinates
    bool HasFocus(CWnd& dlg, int id) const;
    // How often the control has been drawn since the driver was made.
    int PaintCount(CWnd& dlg, int id) const;
    // How often the dialog's window itself has been drawn since the driver was made.
    int WindowPaintCount(CWnd& dlg) const;
    std::string Title(CWnd& dlg) const;
    // The width the dialog needs to show its whole title in the desktop's title bar.
    int TitleNeed(CWnd& dlg) const;
    // The face (as matched among the installed ones), pixel size and weight a control is drawn with.
    std::string FontFamily(CWnd& dlg, int id) const;
    int FontPixelSize(CWnd& dlg, int id) const;
    int FontWeight(CWnd& dlg, int id) const;
    // The room a control's caption needs, drawn in its own font: text statics and frames wrap at
    // their width, so the height grows; buttons, check boxes, radios, group boxes and combo boxes
    // need the width given. 0 × 0 for controls without a caption.
    SIZE CaptionSize(CWnd& dlg, int id) const;
    // The colour of one pixel of the dialog as it is drawn now (client coordinates).
    COLORREF PixelAt(CWnd& dlg, POINT client) const;
    // The colours of a rectangle of the dialog as drawn now, row by row from its top left, in
    // one look (client coordinates; pixels outside the dialog read black).
    std::vector<COLORREF> PixelsIn(CWnd& dlg, const RECT& client) const;
    // The colours the screen shows over that rectangle of the dialog now, as the window system
    // has them: whatever was last put there, the dialog's picture or another window's.
    std::vector<COLORREF> ScreenPixelsIn(CWnd& dlg, const RECT& client) const;
    bool DialogVisible(CWnd& dlg) const;
    // Menu state of a command on the dialog's bar (MENU_NOT_FOUND when absent).
    UINT MenuState(CWnd& dlg, UINT command) const;
    // Sibling ids in stacking order, bottom first.
    std::vector<int> StackingOrder(CWnd& dlg) const;
    // The lines of the drawn tool tip a control has on this dialog (none: empty).
    std::vector<std::string> ToolTipLines(CWnd& dlg, int id) const;

    // Operating, as a user.
    bool Click(CWnd& dlg, int id);
    bool DoubleClick(CWnd& dlg, int id);
    bool ClickAt(CWnd& dlg, POINT client);
    void Focus(CWnd& dlg, int id);
    void PressKey(CWnd& dlg, Key key);              // to the focused control, else the dialog
    void PressKeyOn(CWnd& dlg, int id, Key key);    // focuses the control first
    void AltF4(CWnd& dlg);
    void CloseBox(CWnd& dlg);
    bool MenuCommand(CWnd& dlg, UINT command);      // false when missing or greyed
    // Opens the bar's menu at a position as a click on its title does: a real popup, left open
    // until CloseMenus. False when there is no enabled menu there.
    bool OpenMenu(CWnd& dlg, int position);
    // Opens a control's own context menu as a right-click does; false when it has none.
    bool OpenContextMenu(CWnd& dlg, int id);
    // Closes every open menu without choosing anything.
    void CloseMenus();
    bool SelectComboItem(CWnd& dlg, int id, int index);
    void TypeText(CWnd& dlg, int id, const std::string& text);
    void MoveMouse(CWnd& dlg, POINT client);
    // The pointer leaves the dialog's window.
    void MouseLeave(CWnd& dlg);
    // Rolls the mouse wheel over a control: positive notches away from the user.
    void Wheel(CWnd& dlg, int id, int notches);
    // Drags a slider's thumb to a position (thumb-track steps, then the release).
    void DragSlider(CWnd& dlg, int id, int pos);

    // Operating as a user whose events queue up: clicks, keys and menu picks are posted to the
    // dialog's window as the window system delivers them, and are taken when the program next
    // handles its events (a pump inside a long operation, or its loop afterwards), by whatever
    // lies under the pointer then.
    bool PostClick(CWnd& dlg, int id);
    void PostKey(CWnd& dlg, Key key);
    // A key's press and its release apart, as a user who holds the key down.
    void PostKeyDown(CWnd& dlg, Key key);
    void PostKeyUp(CWnd& dlg, Key key);
    // A click on the title of the bar's menu that holds the command and, once that menu has
    // dropped, a click on the command. False when no menu on the bar holds it.
    bool PostMenuCommand(CWnd& dlg, UINT command);
    // A drag in its parts, posted the same way: the left button pressed on a control (on a
    // slider, on its thumb), the pointer moved with the button held, and the button let go, at
    // points of the client area.
    bool PostPress(CWnd& dlg, int id);
    void PostDragTo(CWnd& dlg, POINT client);
    void PostRelease(CWnd& dlg, POINT client);
    // Text an input method commits to a control: the control gets the focus, and the text is
    // posted to it as the input method hands it over.
    void PostInputMethodText(CWnd& dlg, int id, const std::string& text);
    // Whether a button is held down, or a slider's thumb.
    bool Pressed(CWnd& dlg, int id) const;
    // Whether the busy (wait) cursor shows over the program's windows.
    bool BusyCursorShown() const;

    bool TimerActive(CWnd& dlg, UINT_PTR id) const;
    bool FireTimer(CWnd& dlg, UINT_PTR id);  // one tick by hand; false when not running
    void ProcessEvents();

    // The next real box or file chooser that opens is read and answered from inside its own
    // loop (a button; a path, or "" to cancel), and drawn to `screenshot` when one is named.
    // Without a script the service's own loop would wait for a user. `answering` runs just
    // before the answer, with the prompt still up: what the test reads or does at that moment.
    void AnswerNextRealBox(int button, const std::string& screenshot = "", std::function<void()> answering = {});
    void AnswerNextRealFileDialog(const std::string& path, const std::string& screenshot = "",
                                  std::function<void()> answering = {});
    // The next real file chooser is answered from the keyboard: `typed` goes key by key into its
    // name field in place of what that held, `answering` runs once the list of names that
    // complete it is up under the field, and Return takes the name.
    void TypeIntoNextRealFileDialog(const std::string& typed, std::function<void()> answering = {});
    const std::vector<RealPromptSeen>& RealPromptsSeen() const;

    // How many pictures the layer holds now (icons, bitmaps and off-screen pictures).
    std::size_t PicturesHeld() const;

    std::optional<int> ExitCode() const;
    bool SaveScreenshot(CWnd& dlg, const std::string& path) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Makes sure the dialog layer is up for tests (once per process, offscreen, no real prompts).
void EnsureUiSession();

}  // namespace kv::testing
