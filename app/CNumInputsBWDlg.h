#pragma once
// The algorithm choice page: unit model, channel count and bandwidth for the family chosen on the
// start dialog's page 2. It derives the algorithm id, refuses what the board cannot run, programs
// the device when it runs another program or older firmware, then runs the panel loop.

#include <cstdint>
#include <string>

#include "app/CDeviceSetup.h"
#include "app/CMFECToolTip.h"
#include "app/DialogProgressBar.h"
#include "app/DialogStatusText.h"
#include "link/CHIDProtocol.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/Controls.h"

namespace kv {

class CKV210ControlDlg;

class CNumInputsBWDlg : public CDialog {
public:
    static constexpr UINT IDD = 129;
    // `mainDlg`: the start dialog, whose family choice this page reads and rewrites and whose
    // open panel it sets while a panel runs.
    explicit CNumInputsBWDlg(CKV210ControlDlg* mainDlg);
    const char* GetRuntimeClassName() const override { return "CNumInputsBWDlg"; }

    // Sets model, channel and bandwidth choices for the family; false when the board cannot
    // run the family at all (with `checkPlatform`).
    bool ConfigureControls(bool checkPlatform);
    // The algorithm id the radios give, or 0 with `refusal` set to the box's text (empty when
    // the radios give no id).
    int DeriveAlgorithmId(std::string& refusal);
    void UpdateDeviceStatus();

    CHIDProtocol m_Protocol;
    HardwareConfiguration m_HwConfig;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCancel() override;

    void OnNext();
    void OnBack();
    void OnAbout();
    void OnDeviceInformation();
    void OnDestroy();
    LRESULT OnDeviceEvent(WPARAM, LPARAM code);
    LRESULT OnAudioUpdate(WPARAM value, LPARAM what);
    void OnEmulate();
    void OnModelS();
    void OnModelT();
    void OnFirstChannels();
    void OnSecondChannels();
    void OnFirstBandwidth();
    void OnSecondBandwidth();

    DECLARE_MESSAGE_MAP()

private:
    int Family() const;
    // The board runs only the small programs: a 108 MHz board, a 5506 DSP, or the box
    // "Emulate for KV210-S" checked.
    bool Limited() const;
    bool Checked(int id) const { return IsDlgButtonChecked(id) == BST_CHECKED; }
    void Check(int id, bool checked) { CheckDlgButton(id, checked ? BST_CHECKED : BST_UNCHECKED); }
    void Enable(int id, bool enabled);
    void RunPanels();

    CKV210ControlDlg* m_pMainDlg;
    bool m_bConnected = false;
    CDeviceSetup m_DeviceSetup;
    CMFECToolTip m_ToolTip;
    CMenu m_Menu;
    HBITMAP m_hConnected = nullptr;
    HBITMAP m_hNotConnected = nullptr;
    CStatic m_StatusText, m_Connection;
    CProgressCtrl m_Progress;
    DialogProgressBar m_ProgressAdapter{m_Progress};
    DialogStatusText m_StatusAdapter{m_StatusText};
};

}  // namespace kv
