#pragma once
// A message box with or without an owner window, through the prompt service. Asked for on a
// worker thread, the box is handed to the UI thread and the worker goes on (the answer is IDOK).

#include <string>

#include "platform/system/PromptService.h"
#include "platform/ui/UiTypes.h"

namespace kv {

int MessageBox(HWND owner, const std::string& text, const std::string& caption, UINT type);

}  // namespace kv
