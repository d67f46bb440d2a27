#pragma once
// A menu bar loaded from res/menus, attached to a dialog with CWnd::SetMenu. Items are found by
// command id through every popup (MF_BYCOMMAND) or by position (MF_BYPOSITION). The attached
// dialog's bar follows every change; a greyed command never fires.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UiTypes.h"

namespace kv {

struct MenuNode {
    enum class Kind { Command, Separator, Popup };
    Kind kind = Kind::Command;
    UINT id = 0;
    std::string caption;
    bool checked = false;
    bool grayed = false;
    std::vector<std::shared_ptr<MenuNode>> children;
};

// The state shared by a menu, its popups and the dialog it is attached to.
struct MenuShared {
    std::shared_ptr<MenuNode> root;
    std::function<void()> onChange;
    void Changed() const {
        if (onChange) onChange();
    }
};

class CMenu {
public:
    CMenu();
    ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    BOOL LoadMenu(UINT resourceId);
    BOOL DestroyMenu();
    bool IsLoaded() const { return node_ != nullptr; }

    // Previous check state (MF_CHECKED or MF_UNCHECKED), MENU_NOT_FOUND when there is no item.
    UINT CheckMenuItem(UINT idOrPos, UINT flags);
    // Previous state (MF_GRAYED or MF_ENABLED), MENU_NOT_FOUND when there is no item.
    UINT EnableMenuItem(UINT idOrPos, UINT flags);
    // MF_CHECKED | MF_GRAYED | MF_POPUP | MF_SEPARATOR bits, MENU_NOT_FOUND when missing.
    UINT GetMenuState(UINT idOrPos, UINT flags) const;
    BOOL RemoveMenu(UINT idOrPos, UINT flags);

    int GetMenuItemCount() const;
    UINT GetMenuItemID(int pos) const;  // 0 for a separator, MENU_NOT_FOUND for a popup
    std::string GetMenuString(UINT idOrPos, UINT flags) const;
    CMenu* GetSubMenu(int pos);
    // The popup with this caption (the bar's "File", "Setting", …), nullptr when none.
    CMenu* GetSubMenu(const std::string& caption);

    std::shared_ptr<MenuShared> Shared() const { return shared_; }

private:
    std::shared_ptr<MenuNode> Find(UINT idOrPos, UINT flags, std::shared_ptr<MenuNode>* parent) const;
    std::shared_ptr<MenuShared> shared_;
    std::shared_ptr<MenuNode> node_;
    std::map<MenuNode*, std::unique_ptr<CMenu>> subMenus_;
};

}  // namespace kv
