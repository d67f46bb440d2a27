#pragma once
// Dialog templates and menus written back as template text, for the tests: what the writer
// makes of a parsed template must parse to the same template again.

#include <string>

#include "res/DialogTemplate.h"
#include "res/MenuResource.h"

namespace kv::res::test {

std::string WriteDialogTemplate(const DialogTemplate& dialog);
std::string WriteMenuTemplate(const MenuTemplate& menu);

}  // namespace kv::res::test
