/*
 * Copies a menu template into a tree of shared MenuNode objects and edits that tree in place. The
 * root is an unnamed popup whose children are the bar's popups; GetSubMenu hands out child CMenu
 * objects that point into the same tree and the same MenuShared, cached in subMenus_ and owned by
 * the parent. Every edit calls MenuShared::Changed so whoever set onChange can refresh. Items are
 * found by position among this menu's own children or by command id through nested popups, depth
 * first.
 */
#include "platform/ui/CMenu.h"

#include <algorithm>

#include "res/ResourceStore.h"

namespace kv {

namespace {

// Recursive copy that keeps the template's order of children.
std::shared_ptr<MenuNode> Build(const res::MenuItemTemplate& t) {
    auto n = std::make_shared<MenuNode>();
    switch (t.kind) {
        case res::MenuItemTemplate::Kind::Command: n->kind = MenuNode::Kind::Command; break;
        case res::MenuItemTemplate::Kind::Separator: n->kind = MenuNode::Kind::Separator; break;
        case res::MenuItemTemplate::Kind::Popup: n->kind = MenuNode::Kind::Popup; break;
    }
    n->id = t.commandId;
    n->caption = t.caption;
    n->checked = t.checked;
    n->grayed = t.grayed;
    for (const auto& c : t.children) n->children.push_back(Build(c));
    return n;
}

// Depth first in child order, so with duplicate ids the earlier item wins; popups and separators
// never match an id. parent receives the node that directly holds the item.
std::shared_ptr<MenuNode> FindById(const std::shared_ptr<MenuNode>& in, UINT id,
                                   std::shared_ptr<MenuNode>* parent) {
    for (const auto& c : in->children) {
        if (c->kind == MenuNode::Kind::Command && c->id == id) {
            if (parent != nullptr) *parent = in;
            return c;
        }
        if (c->kind == MenuNode::Kind::Popup) {
            if (auto f = FindById(c, id, parent)) return f;
        }
    }
    return nullptr;
}

}  // namespace

CMenu::CMenu() = default;
CMenu::~CMenu() = default;

BOOL CMenu::LoadMenu(UINT resourceId) {
    const res::MenuTemplate* t = res::ResourceStore::Instance().Menu(static_cast<int>(resourceId));
    if (t == nullptr) return FALSE;
    // Reloading replaces the tree and the MenuShared, drops earlier sub-menu objects and does not
    // carry an onChange over to the new MenuShared.
    subMenus_.clear();
    node_ = std::make_shared<MenuNode>();
    node_->kind = MenuNode::Kind::Popup;
    for (const auto& p : t->popups) node_->children.push_back(Build(p));
    shared_ = std::make_shared<MenuShared>();
    shared_->root = node_;
    return TRUE;
}

BOOL CMenu::DestroyMenu() {
    subMenus_.clear();
    node_.reset();
    shared_.reset();
    return TRUE;
}

std::shared_ptr<MenuNode> CMenu::Find(UINT idOrPos, UINT flags, std::shared_ptr<MenuNode>* parent) const {
    if (!node_) return nullptr;
    if ((flags & MF_BYPOSITION) != 0) {
        // By position, only this menu's direct children count, and this node is the parent.
        if (idOrPos >= node_->children.size()) return nullptr;
        if (parent != nullptr) *parent = node_;
        return node_->children[idOrPos];
    }
    return FindById(node_, idOrPos, parent);
}

UINT CMenu::CheckMenuItem(UINT idOrPos, UINT flags) {
    auto n = Find(idOrPos, flags, nullptr);
    if (!n) return MENU_NOT_FOUND;
    const UINT previous = n->checked ? MF_CHECKED : MF_UNCHECKED;
    // The new state is read from the same flags word as MF_BYPOSITION; leaving out MF_CHECKED
    // clears the check.
    n->checked = (flags & MF_CHECKED) != 0;
    shared_->Changed();
    return previous;
}

UINT CMenu::EnableMenuItem(UINT idOrPos, UINT flags) {
    auto n = Find(idOrPos, flags, nullptr);
    if (!n) return MENU_NOT_FOUND;
    const UINT previous = n->grayed ? MF_GRAYED : MF_ENABLED;
    // Either MF_GRAYED or MF_DISABLED greys the item; the previous state is reported only as
    // MF_GRAYED or MF_ENABLED.
    n->grayed = (flags & (MF_GRAYED | MF_DISABLED)) != 0;
    shared_->Changed();
    return previous;
}

UINT CMenu::GetMenuState(UINT idOrPos, UINT flags) const {
    auto n = Find(idOrPos, flags, nullptr);
    if (!n) return MENU_NOT_FOUND;
    UINT s = 0;
    if (n->checked) s |= MF_CHECKED;
    if (n->grayed) s |= MF_GRAYED;
    // A popup's item count sits from bit 8 up: three children give MF_POPUP | 0x300.
    if (n->kind == MenuNode::Kind::Popup) s |= MF_POPUP | (static_cast<UINT>(n->children.size()) << 8);
    if (n->kind == MenuNode::Kind::Separator) s |= MF_SEPARATOR;
    return s;
}

BOOL CMenu::RemoveMenu(UINT idOrPos, UINT flags) {
    std::shared_ptr<MenuNode> parent;
    auto n = Find(idOrPos, flags, &parent);
    // An item needs a holder to be removed from; the root of a loaded menu is never returned by
    // Find.
    if (!n || !parent) return FALSE;
    auto& v = parent->children;
    v.erase(std::remove(v.begin(), v.end(), n), v.end());
    // Destroys any cached CMenu for a removed popup, so pointers GetSubMenu returned for it no
    // longer refer to a live object.
    subMenus_.erase(n.get());
    shared_->Changed();
    return TRUE;
}

int CMenu::GetMenuItemCount() const { return node_ ? static_cast<int>(node_->children.size()) : -1; }

UINT CMenu::GetMenuItemID(int pos) const {
    if (!node_ || pos < 0 || pos >= static_cast<int>(node_->children.size())) return MENU_NOT_FOUND;
    const auto& n = node_->children[static_cast<std::size_t>(pos)];
    if (n->kind == MenuNode::Kind::Popup) return MENU_NOT_FOUND;
    return n->kind == MenuNode::Kind::Separator ? 0 : n->id;
}

std::string CMenu::GetMenuString(UINT idOrPos, UINT flags) const {
    auto n = Find(idOrPos, flags, nullptr);
    return n ? n->caption : std::string();
}

CMenu* CMenu::GetSubMenu(int pos) {
    if (!node_ || pos < 0 || pos >= static_cast<int>(node_->children.size())) return nullptr;
    auto n = node_->children[static_cast<std::size_t>(pos)];
    if (n->kind != MenuNode::Kind::Popup) return nullptr;
    // One CMenu per popup node, made on first request and reused, sharing shared_ so its edits
    // notify the same listener.
    auto& sub = subMenus_[n.get()];
    if (!sub) {
        sub = std::make_unique<CMenu>();
        sub->node_ = n;
        sub->shared_ = shared_;
    }
    return sub.get();
}

CMenu* CMenu::GetSubMenu(const std::string& caption) {
    for (int i = 0; i < GetMenuItemCount(); ++i) {
        const auto& n = node_->children[static_cast<std::size_t>(i)];
        // The first popup whose caption matches exactly, case included.
        if (n->kind == MenuNode::Kind::Popup && n->caption == caption) return GetSubMenu(i);
    }
    return nullptr;
}

}  // namespace kv
