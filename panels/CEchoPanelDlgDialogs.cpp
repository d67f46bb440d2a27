// The block dialogs of the echo-cancelling panels: each gets the panel's own link and the record's
// or the panel's values, and hands them back whatever its result.
#include "app/SetupRecord.h"
#include "panels/CAEC_Prop.h"
#include "panels/CAGCType.h"
#include "panels/CColorFiltersDlg.h"
#include "panels/CEchoPanelDlg.h"
#include "panels/CMicAmp.h"
#include "panels/CNRProp.h"
#include "panels/SetupSwitches.h"

namespace kv {

namespace sw = setup_switch;

// Both register bytes are copied back into the record even if the dialog was cancelled.
void CEchoPanelDlg::RunAmplifierDialog(int index) {
    SetupRecord& r = TheSetup();
    CMicAmp dlg(this);
    dlg.m_nIndex = index;
    dlg.m_nInputBits = r.MicAmpBits;
    dlg.m_nOutputBits = r.OutAmpBits;
    dlg.m_pLink = &m_Protocol;
    dlg.DoModal();
    r.MicAmpBits = dlg.m_nInputBits;
    r.OutAmpBits = dlg.m_nOutputBits;
}

// A negative dereverbSwitch, such as -1, means the block has no dereverberation. The dialog is
// told it is unavailable, and no switch is read or written.
void CEchoPanelDlg::RunNoiseReductionDialog(bool farEnd, int dereverbSwitch) {
    SetupRecord& r = TheSetup();
    // A reference into the record: farEnd picks the speaker's level, otherwise the microphone's,
    // and the dialog's level is written back through it.
    std::uint16_t& level = farEnd ? r.SpkNRLevel : r.MicNRLevel;
    const bool dereverb = dereverbSwitch >= 0;
    CNRProp dlg(this);
    dlg.m_bFarEnd = farEnd;
    dlg.m_bDeReverberationAvailable = dereverb;
    // The cast to size_t happens only after the index has been checked to be non-negative.
    if (dereverb) dlg.m_bDeReverberation = m_bSwitch[static_cast<std::size_t>(dereverbSwitch)];
    dlg.m_nLevel = level;
    dlg.m_pLink = &m_Protocol;
    dlg.DoModal();
    level = dlg.m_nLevel;
    if (dereverb) m_bSwitch[static_cast<std::size_t>(dereverbSwitch)] = dlg.m_bDeReverberation;
}

// The DRC and AGC switches go into the dialog and come back from it as a pair.
void CEchoPanelDlg::RunAgcTypeDialog() {
    CAGCType dlg(this);
    dlg.m_bDrc = m_bSwitch[sw::kDrc];
    dlg.m_bAgc = m_bSwitch[sw::kAgc];
    dlg.m_pLink = &m_Protocol;
    dlg.DoModal();
    m_bSwitch[sw::kDrc] = dlg.m_bDrc;
    m_bSwitch[sw::kAgc] = dlg.m_bAgc;
    // The dialog has switched the chosen type on; the box only shows it.
    if (dlg.TypeChosen()) m_Diagram.SetChecked(m_Echo.agcCheck, true);
}

// The same microphone-or-speaker choice picks both the coefficient array and the length field, so
// the two always refer to the same filter.
void CEchoPanelDlg::RunColorFilterDialog(bool microphone) {
    SetupRecord& r = TheSetup();
    CColorFiltersDlg dlg(this);
    dlg.m_bMicrophone = microphone;
    dlg.m_pCoefficients = microphone ? r.MicColorFilter.data() : r.SpkColorFilter.data();
    dlg.m_nLength = microphone ? r.MicColorFilterLen : r.SpkColorFilterLen;
    dlg.m_pLink = &m_Protocol;
    dlg.DoModal();
    (microphone ? r.MicColorFilterLen : r.SpkColorFilterLen) = dlg.m_nLength;
}

void CEchoPanelDlg::RunEchoCancellerDialog() {
    CAEC_Prop dlg(this);
    // Sections 1 to 3 map to entries 0 to 2 of m_bSectionOn, both going in and coming back.
    dlg.m_bSectionOn = {m_bSwitch[sw::kSection1], m_bSwitch[sw::kSection2], m_bSwitch[sw::kSection3]};
    dlg.m_bNlpState = m_bSwitch[sw::kNonLinearState];
    dlg.m_bNlpOn = m_bSwitch[sw::kNonLinear];
    dlg.m_bAggressive = m_bSwitch[sw::kAggressive];
    dlg.m_pLink = &m_Protocol;
    dlg.DoModal();
    m_bSwitch[sw::kSection1] = dlg.m_bSectionOn[0];
    m_bSwitch[sw::kSection2] = dlg.m_bSectionOn[1];
    m_bSwitch[sw::kSection3] = dlg.m_bSectionOn[2];
    m_bSwitch[sw::kNonLinearState] = dlg.m_bNlpState;
    m_bSwitch[sw::kNonLinear] = dlg.m_bNlpOn;
    m_bSwitch[sw::kAggressive] = dlg.m_bAggressive;
}

// When the link is gone, only the device status is refreshed; when it is still connected, the DSP
// load is measured again.
void CEchoPanelDlg::AfterDspRestart() {
    if (!m_Protocol.IsConnected()) {
        UpdateDeviceStatus();
    } else {
        MeasureDspLoad();
    }
}

}  // namespace kv
