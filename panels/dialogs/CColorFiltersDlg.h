#pragma once
// The colour filter of the microphone or the speaker path: eight presets, each sent to the device
// as soon as it is clicked so the user can listen; OK keeps the chosen one in the setup, Cancel
// (Escape, the close box) puts the setup's filter back into the device. The panel stores the
// length back whatever the result:
//
//   CColorFiltersDlg dlg(this);
//   dlg.m_bMicrophone = true;
//   dlg.m_pCoefficients = TheSetup().MicColorFilter.data();
//   dlg.m_nLength = TheSetup().MicColorFilterLen;
//   dlg.m_pLink = &m_Protocol;
//   dlg.DoModal();
//   TheSetup().MicColorFilterLen = dlg.m_nLength;

#include <array>
#include <cstdint>

#include "link/CHIDProtocol.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/Controls.h"
#include "app/ColorFilterPresets.h"

namespace kv {

class CColorFiltersDlg : public CDialog {
public:
    static constexpr UINT IDD = 178;
    explicit CColorFiltersDlg(CWnd* parent = nullptr);
    const char* GetRuntimeClassName() const override { return "CColorFiltersDlg"; }

    // The preset buttons, in preset order.
    static constexpr std::array<int, kColorFilterPresets> kPresetIds = {1004, 1000, 1001, 1002, 1003, 1006, 1005, 1007};

    // The first preset equal to a filter of that length under the bandwidth's set, or -1.
    static int MatchPreset(const std::int16_t* coefficients, int length, int bandwidth);
    // Writes a filter to the path's parameter (page 1: 3 microphone, 0 speaker).
    static void WriteFilter(CHIDProtocol* link, bool microphone, const std::int16_t* coefficients, int length);

    bool m_bMicrophone = false;              // else the speaker path
    std::int16_t* m_pCoefficients = nullptr; // the setup's 65 taps of the path, not owned
    std::int16_t m_nLength = 0;              // in/out: the setup's length of the path
    CHIDProtocol* m_pLink = nullptr;         // the panel's device object, not owned

    int m_nChosen = -1;   // the preset clicked last
    int m_nOpening = -1;  // the preset the setup's filter was when the dialog opened

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    void OnFilter1() { Choose(0); }
    void OnFilter2() { Choose(1); }
    void OnFilter3() { Choose(2); }
    void OnFilter4() { Choose(3); }
    void OnFilter5() { Choose(4); }
    void OnFilter6() { Choose(5); }
    void OnFilter7() { Choose(6); }
    void OnFilter8() { Choose(7); }
    DECLARE_MESSAGE_MAP()

private:
    void Choose(int preset);
    std::array<CButton, kColorFilterPresets> m_Buttons;
};

}  // namespace kv
