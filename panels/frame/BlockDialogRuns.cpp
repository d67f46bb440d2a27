/*
 * Each function builds its dialog on the panel and fills it from TheSetup() or the panel's
 * m_bSwitch flags. It gives the dialog &panel.m_Protocol as its link, runs DoModal, and copies the
 * fields back without looking at the result. That copy-back is what keeps the record and flags in
 * step with what the dialog may already have sent to the unit. Dropping it would leave them out of
 * date for the next save.
 */
#include "panels/frame/BlockDialogRuns.h"

#include "app/SetupRecord.h"
#include "panels/dialogs/CAEC_Prop.h"
#include "panels/dialogs/CAGCType.h"
#include "panels/dialogs/CColorFiltersDlg.h"
#include "panels/dialogs/CMicAmp.h"
#include "panels/dialogs/CNRProp.h"
#include "panels/frame/CPanelDlg.h"
#include "panels/diagram/SetupSwitches.h"

namespace kv {

namespace sw = setup_switch;

void RunAmplifierDialog(CPanelDlg& panel, int index) {
    SetupRecord& setup = TheSetup();
    CMicAmp dlg(&panel);
    dlg.m_nIndex = index;
    dlg.m_nInputBits = setup.MicAmpBits;
    dlg.m_nOutputBits = setup.OutAmpBits;
    dlg.m_pLink = &panel.m_Protocol;
    dlg.DoModal();
    setup.MicAmpBits = dlg.m_nInputBits;
    setup.OutAmpBits = dlg.m_nOutputBits;
}

// The level always comes back. OutAmpBits comes back only when HoldsRegister() says the dialog
// worked on the register, and the de-reverberation flag only when a pointer was given.
void RunNoiseReductionDialog(CPanelDlg& panel, bool farEnd, std::uint16_t& level, bool* dereverberation) {
    CNRProp dlg(&panel);
    dlg.m_bFarEnd = farEnd;
    dlg.m_bDeReverberationAvailable = dereverberation != nullptr;
    if (dereverberation != nullptr) dlg.m_bDeReverberation = *dereverberation;
    dlg.m_nLevel = level;
    dlg.m_nRegister = TheSetup().OutAmpBits;
    dlg.m_pLink = &panel.m_Protocol;
    dlg.DoModal();
    level = dlg.m_nLevel;
    if (dlg.HoldsRegister()) TheSetup().OutAmpBits = dlg.m_nRegister;
    if (dereverberation != nullptr) *dereverberation = dlg.m_bDeReverberation;
}

void RunColorFilterDialog(CPanelDlg& panel, bool microphone) {
    SetupRecord& setup = TheSetup();
    // This is a reference into the record, so the length written after the dialog lands in the
    // same filter's field. The coefficients are handed over by pointer and edited in place.
    std::int16_t& length = microphone ? setup.MicColorFilterLen : setup.SpkColorFilterLen;
    CColorFiltersDlg dlg(&panel);
    dlg.m_bMicrophone = microphone;
    dlg.m_pCoefficients = microphone ? setup.MicColorFilter.data() : setup.SpkColorFilter.data();
    dlg.m_nLength = length;
    dlg.m_pLink = &panel.m_Protocol;
    dlg.DoModal();
    length = dlg.m_nLength;
}

bool RunAgcTypeDialog(CPanelDlg& panel) {
    CAGCType dlg(&panel);
    dlg.m_bDrc = panel.m_bSwitch[sw::kDrc];
    dlg.m_bAgc = panel.m_bSwitch[sw::kAgc];
    dlg.m_pLink = &panel.m_Protocol;
    dlg.DoModal();
    panel.m_bSwitch[sw::kDrc] = dlg.m_bDrc;
    panel.m_bSwitch[sw::kAgc] = dlg.m_bAgc;
    // This is asked after both flags are copied back, so the caller sees the same choice the panel
    // now holds.
    return dlg.TypeChosen();
}

void RunEchoCancellerDialog(CPanelDlg& panel, bool twoSections) {
    auto& flags = panel.m_bSwitch;
    CAEC_Prop dlg(&panel);
    dlg.m_bTwoSections = twoSections;
    // The three section flags go in as an array indexed 0 to 2 and come back in that same order.
    dlg.m_bSectionOn = {flags[sw::kSection1], flags[sw::kSection2], flags[sw::kSection3]};
    dlg.m_bNlpOn = flags[sw::kNonLinear];
    dlg.m_bNlpState = flags[sw::kNonLinearState];
    dlg.m_bAggressive = flags[sw::kAggressive];
    dlg.m_pLink = &panel.m_Protocol;
    dlg.DoModal();
    flags[sw::kSection1] = dlg.m_bSectionOn[0];
    flags[sw::kSection2] = dlg.m_bSectionOn[1];
    flags[sw::kSection3] = dlg.m_bSectionOn[2];
    flags[sw::kNonLinear] = dlg.m_bNlpOn;
    flags[sw::kNonLinearState] = dlg.m_bNlpState;
    flags[sw::kAggressive] = dlg.m_bAggressive;
}

}  // namespace kv
