#pragma once
// The demo dialogs the layer's tests drive: they log every notification they get, so a test
// can see exactly what reached the message map and in which order.

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/CBitmap.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/Controls.h"

namespace kv::test {

constexpr UINT WM_DEMO_PING = WM_APP + 20;
constexpr UINT WM_DEMO_DATA = WM_APP + 21;

struct SamplesPayload : MessagePayload {
    std::vector<short> samples;
};

class CDemoDlg : public CDialog {
public:
    explicit CDemoDlg(CWnd* parent = nullptr, UINT templateId = 900) : CDialog(templateId, parent) {}
    const char* GetRuntimeClassName() const override { return "CDemoDlg"; }

    std::vector<std::string> log;
    std::vector<std::vector<short>> received;
    std::function<void(CDemoDlg&)> onInit;       // extra steps at the end of OnInitDialog
    std::function<void(CDemoDlg&)> onApply;      // what button 1006 does besides logging
    std::function<void(CDemoDlg&)> onLoadSetup;  // what File > Load Setup does besides logging
    std::function<BOOL(MSG*)> onPreTranslate;
    std::function<void(CDemoDlg&, UINT_PTR)> onTimer;

    CStatic m_Status, m_DspLabel, m_Mute, m_Picture, m_Scope;
    CButton m_Echo, m_Through, m_Direct, m_Right;
    CSliderCtrl m_Volume, m_Weight;
    CProgressCtrl m_Bar, m_Progress;
    CListBox m_Pins;
    CComboBox m_Channel;
    CEdit m_Value;
    CMenu m_Menu;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    void OnApply();
    void OnBack();
    void OnDefaultButton();
    void OnEcho();
    void OnThrough();
    void OnDirect();
    void OnDspClick();
    void OnDspDblClk();
    void OnMute();
    void OnDisabledLabel();
    void OnHiddenLabel();
    void OnChannel();
    void OnValueKillFocus();
    void OnLoadSetup();
    void OnNested();
    void OnPoint();
    void OnBlockDblClk();
    void OnBlockCheck();
    void OnUnder();
    LRESULT OnPing(WPARAM w, LPARAM l);
    LRESULT OnData(WPARAM w, LPARAM l, std::unique_ptr<MessagePayload> payload);
    void OnTimer(UINT_PTR id);
    void OnVScroll(UINT code, UINT pos, CWnd* bar);
    void OnHScroll(UINT code, UINT pos, CWnd* bar);

    DECLARE_MESSAGE_MAP()
};

// A derived dialog: adds an entry and overrides one of its base's.
class CDerivedDemoDlg : public CDemoDlg {
public:
    using CDemoDlg::CDemoDlg;
    const char* GetRuntimeClassName() const override { return "CDerivedDemoDlg"; }

protected:
    void OnExit();
    void OnApplyDerived();

    DECLARE_MESSAGE_MAP()
};

// Registers the demo templates and menu with the resource store (once).
void LoadDemoResources();

}  // namespace kv::test
