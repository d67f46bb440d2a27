#pragma once
// A menu bar as authored in res/menus/<id>.menu:
//
//   menu 150
//   popup "File"
//     item 32600 "Load Setup ..."
//     separator
//     item 32669 "Show connectors pin definition" checked
//   end
//   popup "Help"
//     item 32603 "About Orvanel SDK ..."
//   end
//
// Popups may nest, 32 levels at most. Item flags: checked, grayed.

#include <string>
#include <vector>

#include "res/DialogTemplate.h"

namespace kv::res {

struct MenuItemTemplate {
    enum class Kind { Command, Separator, Popup };
    Kind kind = Kind::Command;
    unsigned commandId = 0;
    std::string caption;
    bool checked = false;
    bool grayed = false;
    std::vector<MenuItemTemplate> children;  // popups only

    bool operator==(const MenuItemTemplate&) const = default;
};

struct MenuTemplate {
    int id = 0;
    std::vector<MenuItemTemplate> popups;  // the bar: each entry is a popup or a command

    bool operator==(const MenuTemplate&) const = default;
};

ParseResult ParseMenuTemplate(const std::string& text, MenuTemplate& out);

}  // namespace kv::res
