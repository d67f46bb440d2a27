#pragma once
// A modal dialog built from a template in res/dialogs. DoModal creates the window and its
// controls, binds member controls (DoDataExchange), runs OnInitDialog and then a modal loop that
// keeps dispatching posted messages and timers until EndDialog.

#include <map>
#include <memory>
#include <string>

#include "platform/ui/CDataExchange.h"
#include "platform/ui/CWnd.h"

namespace kv {

struct DialogState;

class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    const char* GetRuntimeClassName() const override { return "CDialog"; }

    // Runs the dialog; returns the EndDialog result, or -1 when the template is missing or the
    // program is ending.
    virtual int DoModal();
    // Ends the modal loop with `result` once the current handler returns; code after it in the
    // same handler still runs. Called during OnInitDialog, DoModal returns without a loop.
    void EndDialog(int result);

    UINT GetTemplateId() const { return m_nTemplateId; }
    CWnd* m_pParentWnd = nullptr;

    // The command that Escape sends: IDCANCEL, unless the dialog's id 2 is no cancel button.
    virtual UINT GetEscapeCommand() const { return IDCANCEL; }

    // Moves a child control to the dialog's keyboard focus.
    void GotoDlgCtrl(CWnd* control);

protected:
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

public:
    // The modal loop of this dialog is running (tests use it to see a dialog is still open).
    bool IsModalLoopRunning() const { return m_bInLoop && !m_bEnded; }
    bool IsEnded() const { return m_bEnded; }

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    // Fills member controls from the dialog (FALSE) — the binding DoDataExchange does.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    static const MessageMap* GetThisMessageMap();
    const MessageMap* GetMessageMap() const override;
    void DefaultClose() override { OnCancel(); }

private:
    UINT m_nTemplateId;
    int m_nModalResult = -1;
    bool m_bEnded = false;
    bool m_bInLoop = false;
    std::unique_ptr<DialogState> m_state;
};

// Binds a member control to the dialog's control with that id (done from DoDataExchange).
void DDX_Control(CDataExchange* pDX, int id, CWnd& control);
// A control's text as a number or as text.
void DDX_Text(CDataExchange* pDX, int id, int& value);
void DDX_Text(CDataExchange* pDX, int id, short& value);
void DDX_Text(CDataExchange* pDX, int id, std::string& value);

}  // namespace kv
