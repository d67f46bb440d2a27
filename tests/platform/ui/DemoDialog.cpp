/*
 * Implements the demo dialogs the layer tests drive. LoadDemoResources registers the dialog
 * templates and the menu a single time. CDemoDlg's message map sends button, static, combo, edit,
 * menu-command, custom-message, timer and scroll notifications to handlers that append a fixed
 * text to log; some then call optional std::function hooks, so a test can add behaviour. Controls
 * are bound and the menu and sliders set up only for template 900. CDerivedDemoDlg chains its map
 * to CDemoDlg's, adding one entry and rebinding 1006.
 */
#include "tests/platform/ui/DemoDialog.h"

#include <gtest/gtest.h>

#include "res/ResourceStore.h"

namespace kv::test {

void LoadDemoResources() {
    // The function-local static runs the lambda once per process, so SetUp of every test can call
    // this freely; a failed AddFile is reported by EXPECT_TRUE with the error text, but loaded
    // still becomes true and the load is not retried.
    static const bool loaded = []() {
        auto& store = res::ResourceStore::Instance();
        std::string error;
        for (const char* f : {"900.dlg", "901.dlg", "902.dlg", "903.dlg"}) {
            EXPECT_TRUE(store.AddFile(res::ResourceKind::Dialog, std::string(KV_DEMO_DIR) + "/" + f, &error)) << error;
        }
        EXPECT_TRUE(store.AddFile(res::ResourceKind::Menu, std::string(KV_DEMO_DIR) + "/900.menu", &error)) << error;
        return true;
    }();
    (void)loaded;
}

// Control 1001 has separate click and double-click handlers, while 1006 and 1105 both reach
// OnApply.
BEGIN_MESSAGE_MAP(CDemoDlg, CDialog)
    ON_BN_CLICKED(1006, &CDemoDlg::OnApply)
    ON_BN_CLICKED(1008, &CDemoDlg::OnBack)
    ON_BN_CLICKED(1040, &CDemoDlg::OnDefaultButton)
    ON_BN_CLICKED(1009, &CDemoDlg::OnEcho)
    ON_BN_CLICKED(1010, &CDemoDlg::OnThrough)
    ON_BN_CLICKED(1011, &CDemoDlg::OnDirect)
    ON_STN_CLICKED(1001, &CDemoDlg::OnDspClick)
    ON_STN_DBLCLK(1001, &CDemoDlg::OnDspDblClk)
    ON_STN_CLICKED(1002, &CDemoDlg::OnMute)
    ON_STN_CLICKED(1020, &CDemoDlg::OnDisabledLabel)
    ON_STN_CLICKED(1021, &CDemoDlg::OnHiddenLabel)
    ON_CBN_SELCHANGE(1018, &CDemoDlg::OnChannel)
    ON_EN_KILLFOCUS(1019, &CDemoDlg::OnValueKillFocus)
    ON_STN_CLICKED(1030, &CDemoDlg::OnPoint)
    ON_STN_DBLCLK(1102, &CDemoDlg::OnBlockDblClk)
    ON_BN_CLICKED(1103, &CDemoDlg::OnBlockCheck)
    ON_BN_CLICKED(1105, &CDemoDlg::OnApply)
    ON_STN_CLICKED(1109, &CDemoDlg::OnUnder)
    ON_COMMAND(32600, &CDemoDlg::OnLoadSetup)
    ON_COMMAND(32700, &CDemoDlg::OnNested)
    ON_MESSAGE(WM_DEMO_PING, &CDemoDlg::OnPing)
    ON_MESSAGE(WM_DEMO_DATA, &CDemoDlg::OnData)
    ON_WM_TIMER()
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

void CDemoDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // For any template other than 900 no member is bound, so those dialogs run with their control
    // members unattached.
    if (GetTemplateId() != 900) return;
    DDX_Control(pDX, 1000, m_Status);
    DDX_Control(pDX, 1001, m_DspLabel);
    DDX_Control(pDX, 1002, m_Mute);
    DDX_Control(pDX, 1003, m_Picture);
    DDX_Control(pDX, 1004, m_Scope);
    DDX_Control(pDX, 1009, m_Echo);
    // The ids and members pair up by index: 1010 to m_Through, 1011 to m_Direct, 1012 to m_Right.
    const int radios[] = {1010, 1011, 1012};
    CButton* radioMembers[] = {&m_Through, &m_Direct, &m_Right};
    for (int i = 0; i < 3; ++i) DDX_Control(pDX, radios[i], *radioMembers[i]);
    DDX_Control(pDX, 1013, m_Volume);
    DDX_Control(pDX, 1014, m_Weight);
    DDX_Control(pDX, 1015, m_Bar);
    DDX_Control(pDX, 1016, m_Progress);
    DDX_Control(pDX, 1017, m_Pins);
    DDX_Control(pDX, 1018, m_Channel);
    DDX_Control(pDX, 1019, m_Value);
}

BOOL CDemoDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // "init" is logged after the base call, and onInit runs last, after the 900-only setup, so a
    // hook sees configured sliders and may call EndDialog, after which DoModal returns without
    // entering a loop.
    log.push_back("init");
    if (GetTemplateId() == 900) {
        m_Menu.LoadMenu(900);
        SetMenu(&m_Menu);
        // Range 0..24 with a tic every 3 gives marks at 0, 3, …, 24; arrow keys move by 1 and
        // paging by 4, and the volume starts at 0 (tests expect 0 untouched, 24 after dragging to
        // the end).
        m_Volume.SetRange(0, 24);
        m_Volume.SetPos(0);
        m_Volume.SetTicFreq(3);
        m_Volume.SetLineSize(1);
        m_Volume.SetPageSize(4);
        m_Weight.SetRange(0, 24);
        m_Weight.SetLineSize(1);
        m_Weight.SetPageSize(4);
    }
    if (onInit) onInit(*this);
    return TRUE;
}

void CDemoDlg::OnOK() {
    log.push_back("OnOK");
    CDialog::OnOK();
}

void CDemoDlg::OnCancel() {
    log.push_back("OnCancel");
    CDialog::OnCancel();
}

BOOL CDemoDlg::PreTranslateMessage(MSG* msg) {
    // A set hook replaces the base pre-translation entirely; its return value alone decides.
    if (onPreTranslate) return onPreTranslate(msg);
    return CDialog::PreTranslateMessage(msg);
}

void CDemoDlg::OnApply() {
    log.push_back("apply");
    if (onApply) onApply(*this);
}
void CDemoDlg::OnBack() {
    log.push_back("back");
    // EndDialog does not leave the handler, so "after EndDialog" is still logged and DoModal
    // returns 1 once the handler returns.
    EndDialog(1);
    log.push_back("after EndDialog");
}
void CDemoDlg::OnDefaultButton() { log.push_back("default"); }
// The check state is logged as a number, e.g. "echo 1" after a click that checks it.
void CDemoDlg::OnEcho() { log.push_back("echo " + std::to_string(m_Echo.GetCheck())); }
void CDemoDlg::OnThrough() { log.push_back("through"); }
void CDemoDlg::OnDirect() { log.push_back("direct"); }
void CDemoDlg::OnDspClick() { log.push_back("dsp click"); }
void CDemoDlg::OnDspDblClk() { log.push_back("dsp dblclk"); }
void CDemoDlg::OnMute() { log.push_back("mute"); }
void CDemoDlg::OnDisabledLabel() { log.push_back("disabled label"); }
void CDemoDlg::OnHiddenLabel() { log.push_back("hidden label"); }
void CDemoDlg::OnChannel() { log.push_back("channel " + std::to_string(m_Channel.GetCurSel())); }
void CDemoDlg::OnValueKillFocus() { log.push_back("value " + m_Value.GetWindowText()); }
void CDemoDlg::OnLoadSetup() {
    log.push_back("load setup");
    if (onLoadSetup) onLoadSetup(*this);
}
void CDemoDlg::OnNested() { log.push_back("nested command"); }
void CDemoDlg::OnPoint() { log.push_back("point"); }
void CDemoDlg::OnBlockDblClk() { log.push_back("block dblclk"); }
void CDemoDlg::OnBlockCheck() { log.push_back("block check"); }
void CDemoDlg::OnUnder() { log.push_back("under"); }

LRESULT CDemoDlg::OnPing(WPARAM w, LPARAM l) {
    // Both parameters go into the entry, e.g. "ping 1 2", and the sender gets 7 back.
    log.push_back("ping " + std::to_string(w) + " " + std::to_string(l));
    return 7;
}

LRESULT CDemoDlg::OnData(WPARAM, LPARAM, std::unique_ptr<MessagePayload> payload) {
    // If the payload is null or not a SamplesPayload, an empty vector is recorded, so received
    // still gains one entry per message.
    auto* p = dynamic_cast<SamplesPayload*>(payload.get());
    received.push_back(p != nullptr ? p->samples : std::vector<short>{});
    return 0;
}

void CDemoDlg::OnTimer(UINT_PTR id) {
    // Logging comes before the hook, so the entry stays even when the hook kills the timer or ends
    // the dialog.
    log.push_back("timer " + std::to_string(id));
    if (onTimer) onTimer(*this, id);
}

void CDemoDlg::OnVScroll(UINT code, UINT pos, CWnd* bar) {
    // The entry holds code, position, the bar's control id (0 without a bar) and the volume
    // position, e.g. "vscroll 5 24 1013 24".
    log.push_back("vscroll " + std::to_string(code) + " " + std::to_string(pos) + " " +
                  std::to_string(bar != nullptr ? bar->GetDlgCtrlID() : 0) + " " + std::to_string(m_Volume.GetPos()));
}

void CDemoDlg::OnHScroll(UINT code, UINT pos, CWnd* bar) {
    log.push_back("hscroll " + std::to_string(code) + " " + std::to_string(pos) + " " +
                  std::to_string(bar != nullptr ? bar->GetDlgCtrlID() : 0));
}

// Control 1083 is handled only here; 1006 is rebound, so in this dialog a click logs "derived
// apply" and neither OnApply nor onApply runs.
BEGIN_MESSAGE_MAP(CDerivedDemoDlg, CDemoDlg)
    ON_BN_CLICKED(1083, &CDerivedDemoDlg::OnExit)
    ON_BN_CLICKED(1006, &CDerivedDemoDlg::OnApplyDerived)
END_MESSAGE_MAP()

void CDerivedDemoDlg::OnExit() { log.push_back("exit"); }
void CDerivedDemoDlg::OnApplyDerived() { log.push_back("derived apply"); }

}  // namespace kv::test
