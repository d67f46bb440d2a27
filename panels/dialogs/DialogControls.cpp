/*
 * Thin wrappers that check, enable and show a dialog's controls by id. Enabling and showing do
 * nothing when the id has no control.
 */
#include "panels/dialogs/DialogControls.h"

namespace kv {

void SetChecked(CWnd& dlg, int id, bool checked) { dlg.CheckDlgButton(id, checked ? BST_CHECKED : BST_UNCHECKED); }

// Only BST_CHECKED counts, so an indeterminate box reads as unchecked.
bool IsChecked(const CWnd& dlg, int id) { return dlg.IsDlgButtonChecked(id) == BST_CHECKED; }

void EnableControl(CWnd& dlg, int id, bool enabled) {
    if (CWnd* control = dlg.GetDlgItem(id)) control->EnableWindow(enabled ? TRUE : FALSE);
}

void ShowControl(CWnd& dlg, int id, bool shown) {
    if (CWnd* control = dlg.GetDlgItem(id)) control->ShowWindow(shown ? SW_SHOW : SW_HIDE);
}

}  // namespace kv
