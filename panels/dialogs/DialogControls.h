#pragma once
// Check, enable and show a dialog's controls by id, as the block dialogs do all the time.

#include "platform/ui/CWnd.h"

namespace kv {

void SetChecked(CWnd& dlg, int id, bool checked);
bool IsChecked(const CWnd& dlg, int id);
void EnableControl(CWnd& dlg, int id, bool enabled);
void ShowControl(CWnd& dlg, int id, bool shown);

}  // namespace kv
