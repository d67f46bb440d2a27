#pragma once
// The start dialog, the program's main window: two pages of choices, the device's on-line state,
// device changes, and the loop that opens the panel of the record's algorithm.

#include <memory>
#include <string>

#include "app/CDeviceSetup.h"
#include "app/CMFECToolTip.h"
#include "app/DialogProgressBar.h"
#include "app/DialogStatusText.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/Controls.h"

namespace kv {

class DeviceChangeMonitor;
class DeviceEventReceiver;

// WM_DEVICE_EVENT codes (lParam).
inline constexpr LPARAM DEVICE_EVENT_EXIT = 3;
inline constexpr LPARAM DEVICE_EVENT_PROGRAMMING_STARTED = 6;
inline constexpr LPARAM DEVICE_EVENT_PROGRAMMING_ENDED = 7;
inline constexpr LPARAM DEVICE_EVENT_DEVICE_CHANGED = 9;

class CKV210ControlDlg : public CDialog {
public:
    static constexpr UINT IDD = 102;
    explicit CKV210ControlDlg(CWnd* parent = nullptr);
    ~CKV210ControlDlg() override;
    const char* GetRuntimeClassName() const override { return "CKV210ControlDlg"; }

    // The dialog the main loop or the algorithm page runs now (nullptr when none).
    CDialog* m_pOpenPanel = nullptr;
    // The family chosen on page 2: 0 noise reduction, 1 echo canceller, 2 stereo, 3 mixer,
    // 4 beam-former, 5 sound card.
    int m_nFamily = 0;
    bool m_bBusy = false;
    int m_nPage = 1;

    void UpdateDeviceStatus();
    // The on-line picture and its tip, and nothing else: no connection, no word to the unit.
    void ShowOnLineState(bool onLine);
    void SetStatusToolTip(UINT id, const std::string& line1, const std::string& line2, const std::string& line3);
    // "Load setup and continue": true when a setup file was loaded into the device.
    bool LoadSetupAndContinue();
    // Closes the window in front as its close box would: the open panel or algorithm page, else
    // this dialog.
    void CloseFrontWindow();
    CMFECToolTip& ToolTip() { return m_ToolTip; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    void ShowPage(int page);
    void OnNext();
    void OnBack();
    void OnLoadSetup();
    void OnSaveSetupAs();
    void OnDeviceInformation();
    void OnAbout();
    void OnDestroy();
    LRESULT OnDeviceChange(WPARAM event, LPARAM data);
    LRESULT OnDeviceEvent(WPARAM, LPARAM code);

    DECLARE_MESSAGE_MAP()

private:
    // Compares the main family's presence with the link's open state; on a difference refreshes
    // the status and tells the open panel.
    void CheckDevicePresence();
    void RunMainLoop();
    void RestoreStartPage();
    // Runs a setup transfer that may reset the device, with this dialog held and its on-line
    // picture following the unit (SetupTransferHold): device changes wait until it ends, then
    // presence is checked once.
    template <class F>
    bool WithoutDeviceChanges(F&& transfer);

    CDeviceSetup m_DeviceSetup;
    CMFECToolTip m_ToolTip;
    CMenu m_Menu;
    HBITMAP m_hConnected = nullptr;
    HBITMAP m_hNotConnected = nullptr;
    POINT m_LastMouse;

    CStatic m_Heading, m_StatusText, m_Connection;
    CButton m_Next, m_Back;
    CProgressCtrl m_Progress;
    DialogProgressBar m_ProgressAdapter{m_Progress};
    DialogStatusText m_StatusAdapter{m_StatusText};

    bool m_bInDeviceChange = false;
    bool m_bCheckAgain = false;
    std::string m_strDeniedNode;  // the node last reported as not readable
    std::unique_ptr<DeviceChangeMonitor> m_pDeviceChanges;
    std::unique_ptr<DeviceEventReceiver> m_pDeviceEvents;
};

}  // namespace kv
