#pragma once
// The line echo canceller's properties: its tail length (one slider, applied with Apply, which
// writes the length and its inverse and restarts the DSP) and residual echo suppression, switched
// at once. The mixer panel hands in its flags and the setup's tail length and takes all three
// back whatever the result:
//
//   CLECProp dlg(this);
//   dlg.m_bResOn = m_bResidualEcho;             // switch 13
//   dlg.m_bTailOn = m_bLineEchoTail;            // switch 12
//   dlg.m_nTail = TheSetup().LECTailLength;
//   dlg.m_pLink = &m_Protocol;
//   dlg.DoModal();
//   ... the three back.
//
// The length handed back is the last one applied (OK) or the opening one (Cancel); a slider
// position that was never applied is not taken.

#include <cstdint>

#include "link/CHIDProtocol.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/Controls.h"

namespace kv {

class CLECProp : public CDialog {
public:
    static constexpr UINT IDD = 134;
    explicit CLECProp(CWnd* parent = nullptr);
    const char* GetRuntimeClassName() const override { return "CLECProp"; }
    // Id 2 is Apply here: Escape is Cancel (4).
    UINT GetEscapeCommand() const override { return 4; }

    // The length a slider position applies: rounded down to an even number.
    static std::int16_t AppliedLength(int position);

    bool m_bResOn = false;            // in/out: residual echo suppression (block 13) on
    bool m_bLecOn = false;            // the line echo canceller (block 11) is on; read when it opens
    bool m_bTailOn = false;           // in/out: the tail length is above 0 (its section, block 12)
    std::int16_t m_nTail = 0;         // in/out: the setup's LECTailLength
    CHIDProtocol* m_pLink = nullptr;  // the panel's device object, not owned
    std::uint16_t m_nMaxTail = 200;   // the slider's upper end
    std::int16_t m_nCurrent = 0;      // the length the last Apply took (before any: the opening one)
    bool m_bRestored = false;         // the opening length was applied again

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override { OnClose(); }
    void OnHScroll(UINT code, UINT pos, CWnd* scrollBar);
    void OnResidualEchoSuppression();
    void OnApply();
    void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    // Applies m_nCurrent: connects when needed, then writes it and restarts the DSP (nothing
    // below protocol level 13).
    void Apply();
    void ApplyToDevice();
    void BackToOpeningLength();

    CSliderCtrl m_Slider;
};

}  // namespace kv
