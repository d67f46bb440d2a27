/*
 * Forwards the setup object's progress calls to the referenced control, using its 32-bit range
 * setter and show or hide.
 */
#include "app/DialogProgressBar.h"

#include "platform/ui/CProgressCtrl.h"

namespace kv {

void DialogProgressBar::SetRange(int lower, int upper) { m_control.SetRange32(lower, upper); }
void DialogProgressBar::SetPos(int position) { m_control.SetPos(position); }
void DialogProgressBar::Show(bool visible) { m_control.ShowWindow(visible ? SW_SHOW : SW_HIDE); }

}  // namespace kv
