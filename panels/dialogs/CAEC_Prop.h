#pragma once
// The echo canceller's properties: how its filter memory per band is split between its sections
// (one slider, applied with Apply, which rewrites the section tables and restarts the DSP), non-
// linear processing with its soft or aggressive mode, and the adaptation speed. The panel hands in
// its flags and the setup's section tables, and takes the flags back whatever the result:
//
//   CAEC_Prop dlg(this);
//   dlg.m_bTwoSections = false;                      // true on the stereo panel
//   dlg.m_bSectionOn = {m_bW1, m_bW2, m_bW3};        // switches 3, 4, 5
//   dlg.m_bNlpOn = m_bNlp;                           // switch 7
//   dlg.m_bNlpState = m_bNlpState;                   // switch 6
//   dlg.m_bAggressive = m_bAggressive;               // switch 8
//   dlg.m_pLink = &m_Protocol;
//   dlg.DoModal();
//   ... and the same four back.
//
// The tables default to the setup's AECW1, AECW2 and AECW3; AECMemory, NumAECBands and
// AECStepSize are the setup's own.

#include <array>
#include <cstdint>

#include "link/CHIDProtocol.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/Controls.h"

namespace kv {

// The three section lengths the slider gives.
struct SectionLengths {
    std::int16_t w1 = 0;
    std::int16_t w2 = 0;
    std::int16_t w3 = 0;
    bool operator==(const SectionLengths&) const = default;
};

class CAEC_Prop : public CDialog {
public:
    static constexpr UINT IDD = 133;
    explicit CAEC_Prop(CWnd* parent = nullptr);
    const char* GetRuntimeClassName() const override { return "CAEC_Prop"; }
    // Id 2 is Apply here: Escape is Cancel (4).
    UINT GetEscapeCommand() const override { return 4; }

    // The lengths of a slider position. With two sections w3 keeps `w3` (the dialog holds -1).
    static SectionLengths SplitSections(int position, int memoryPerBand, bool twoSections, int w2Available,
                                        int w3Available, std::int16_t w3);
    // The radio (1102 Normal, 1103 Fast, 1104 Very Fast) of an adaptation step.
    static int SpeedRadioForStep(float step);

    bool m_bAecOn = false;                 // block 1 is on; read when the dialog opens
    bool m_bTwoSections = false;           // in: no third section (stereo panel)
    std::array<bool, 3> m_bSectionOn{};    // out: the sections in use, set by Apply
    std::int16_t* m_pW1Table;              // in: 64 bands each, the setup's tables by default
    std::int16_t* m_pW2Table;
    std::int16_t* m_pW3Table;
    bool m_bNlpOn = false;                 // in/out: non-linear processing on
    bool m_bNlpState = false;              // in/out: its state as the device has it
    bool m_bAggressive = false;            // in/out: aggressive, else soft
    CHIDProtocol* m_pLink = nullptr;       // the panel's device object, not owned

    std::int32_t m_nMemoryPerBand = 0;
    std::int16_t m_nW1 = 0, m_nW2 = 0, m_nW3 = 0;
    std::int16_t m_nW1Orig = 0, m_nW2Orig = 0, m_nW3Orig = 0;
    bool m_bRestored = false;              // the opening lengths were applied again
    bool m_bNlpOrig = false, m_bAggressiveOrig = false;
    std::int32_t m_nW2Available = 1, m_nW3Available = 1;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override { OnClose(); }
    void OnHScroll(UINT code, UINT pos, CWnd* scrollBar);
    void OnApply();
    void OnSoft();
    void OnAggressive();
    void OnNonLinearProcess();
    void OnNormal();
    void OnFast();
    void OnVeryFast();
    void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    void ReadDevice();
    void ShowNlp();
    void SetStep(float step);
    void ApplyToDevice(const std::array<std::int16_t, 64>& inverse1, const std::array<std::int16_t, 64>& inverse2,
                       const std::array<std::int16_t, 64>& inverse3, int bands);
    // The lengths now differ from the first band of the tables (a negative w3 counts as equal).
    bool DiffersFromTables(std::int16_t w1, std::int16_t w2, std::int16_t w3) const;
    void BackToOpeningLengths();

    CSliderCtrl m_Slider;
};

}  // namespace kv
