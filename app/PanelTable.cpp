/*
 * Keeps one std::map from algorithm id to panel factory; Register and Unregister edit it, Create
 * looks an id up and builds the panel, and ThePanelTable hands out the shared table.
 */
#include "app/PanelTable.h"

#include "platform/ui/CDialog.h"

namespace kv {

void PanelTable::Register(std::initializer_list<int> algorithmIds, const PanelFactory& factory) {
    // Registering an id again replaces its earlier factory.
    for (int id : algorithmIds) m_factories[id] = factory;
}

void PanelTable::Unregister(std::initializer_list<int> algorithmIds) {
    for (int id : algorithmIds) m_factories.erase(id);
}

bool PanelTable::HasPanel(int algorithmId) const { return m_factories.count(algorithmId) != 0; }

std::unique_ptr<CDialog> PanelTable::Create(int algorithmId, CWnd* parent) const {
    auto it = m_factories.find(algorithmId);
    // An id registered with an empty factory also yields nullptr.
    if (it == m_factories.end() || !it->second) return nullptr;
    return it->second(parent);
}

PanelTable& ThePanelTable() {
    static PanelTable table;
    return table;
}

}  // namespace kv
