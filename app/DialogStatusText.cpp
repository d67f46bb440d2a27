/*
 * Passes the setup object's status text and visibility straight to the referenced static control.
 */
#include "app/DialogStatusText.h"

#include "platform/ui/CStatic.h"

namespace kv {

void DialogStatusText::SetText(const std::string& text) { m_control.SetWindowText(text); }
void DialogStatusText::Show(bool visible) { m_control.ShowWindow(visible ? SW_SHOW : SW_HIDE); }

}  // namespace kv
