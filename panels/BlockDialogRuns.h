#pragma once
// The block dialogs as a panel's diagram opens them: each runs modally on the panel's own link
// and the values it hands back go into the setup record whatever the dialog returned.

namespace kv {

class CPanelDlg;
class DiagramControls;

// The amplifier settings of amplifier `index` (0-15): both register bytes come back.
void RunAmplifierDialog(CPanelDlg& panel, int index);
// The microphone's or the speaker's colour filter: the block greys while the dialog is open,
// the length comes back, and the block's check box is brought over the block again.
void RunColorFilterDialog(CPanelDlg& panel, DiagramControls& diagram, bool microphone, int block, int box);

}  // namespace kv
