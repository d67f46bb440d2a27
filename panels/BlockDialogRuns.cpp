/*
 * Runs the amplifier and colour-filter block dialogs for a panel. Each dialog is seeded from the
 * shared setup record and given the panel's protocol link, and its values are written back after
 * DoModal returns, whatever it returned.
 */
#include "panels/BlockDialogRuns.h"

#include "app/SetupRecord.h"
#include "panels/CColorFiltersDlg.h"
#include "panels/CMicAmp.h"
#include "panels/CPanelDlg.h"
#include "panels/DiagramControls.h"

namespace kv {

void RunAmplifierDialog(CPanelDlg& panel, int index) {
    SetupRecord& r = TheSetup();
    CMicAmp dlg(&panel);
    dlg.m_nIndex = index;
    dlg.m_nInputBits = r.MicAmpBits;
    dlg.m_nOutputBits = r.OutAmpBits;
    dlg.m_pLink = &panel.m_Protocol;
    dlg.DoModal();
    r.MicAmpBits = dlg.m_nInputBits;
    r.OutAmpBits = dlg.m_nOutputBits;
}

void RunColorFilterDialog(CPanelDlg& panel, DiagramControls& diagram, bool microphone, int block, int box) {
    SetupRecord& r = TheSetup();
    // A reference into the record, so assigning the dialog's length writes straight into the
    // microphone's or the speaker's field.
    std::int16_t& length = microphone ? r.MicColorFilterLen : r.SpkColorFilterLen;
    diagram.Enable(block, false);
    CColorFiltersDlg dlg(&panel);
    dlg.m_bMicrophone = microphone;
    // The dialog gets a pointer into the record's coefficient array, not a copy of it.
    dlg.m_pCoefficients = microphone ? r.MicColorFilter.data() : r.SpkColorFilter.data();
    dlg.m_nLength = length;
    dlg.m_pLink = &panel.m_Protocol;
    dlg.DoModal();
    length = dlg.m_nLength;
    // The block is re-enabled before its check box is raised, so the box is drawn over the
    // re-enabled frame.
    diagram.Enable(block, true);
    diagram.BringToTop(box);
}

}  // namespace kv
