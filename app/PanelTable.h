#pragma once
// Which panel opens for which algorithm: one table keyed by algorithm id. Each panel registers
// the ids it serves; an id that nobody registered has no panel.

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>

namespace kv {

class CDialog;
class CWnd;

// Builds a panel with the given parent window (not yet shown).
using PanelFactory = std::function<std::unique_ptr<CDialog>(CWnd* parent)>;

class PanelTable {
public:
    void Register(std::initializer_list<int> algorithmIds, const PanelFactory& factory);
    void Unregister(std::initializer_list<int> algorithmIds);
    bool HasPanel(int algorithmId) const;
    // nullptr when the id has no panel.
    std::unique_ptr<CDialog> Create(int algorithmId, CWnd* parent) const;

private:
    std::map<int, PanelFactory> m_factories;
};

// The program's table, filled in by the panels before the start dialog opens.
PanelTable& ThePanelTable();

}  // namespace kv
