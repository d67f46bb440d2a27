#pragma once
// A panel opens its block dialogs through these: each fills the dialog from the panel's flags and
// the setup record, hands it the panel's own link, runs it, and takes its values back whatever
// the dialog's result (a dialog has already sent every change to the unit).

#include <cstdint>

namespace kv {

class CPanelDlg;

// CMicAmp for amplifier `index`: both register bytes of the record in and back.
void RunAmplifierDialog(CPanelDlg& panel, int index);
// CNRProp for the far-end (speaker) or the microphone reducer; `level` is the record's level of
// that reducer, in and back. De-reverberation is offered only where `dereverberation` is given:
// the panel's flag, in and back. On an older unit the level is bits of the output register,
// which comes back into the record's OutAmpBits.
void RunNoiseReductionDialog(CPanelDlg& panel, bool farEnd, std::uint16_t& level, bool* dereverberation = nullptr);
// CColorFiltersDlg on the record's microphone or speaker filter; its length back.
void RunColorFilterDialog(CPanelDlg& panel, bool microphone);
// CAGCType on the panel's DRC (21) and AGC (14) flags, both back. True when one type is chosen
// now, which makes the gain-control stage active.
bool RunAgcTypeDialog(CPanelDlg& panel);
// CAEC_Prop on the panel's flags: the sections in use (3, 4, 5), the non-linear processing box
// (7) and state (6), the aggressive mode (8), all back.
void RunEchoCancellerDialog(CPanelDlg& panel, bool twoSections);

}  // namespace kv
