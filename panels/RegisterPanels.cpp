#include "panels/RegisterPanels.h"

#include <memory>

#include "app/PanelTable.h"
#include "panels/CAECDlg.h"

namespace kv {

namespace {

template <class Panel>
void Register(PanelTable& table, const PanelProfile& profile) {
    for (int id : profile.algorithms) {
        table.Register({id}, [](CWnd* parent) -> std::unique_ptr<CDialog> { return std::make_unique<Panel>(parent); });
    }
}

}  // namespace

void RegisterPanels(PanelTable& table) {
    Register<CAECDlg>(table, CAECDlg::TheProfile());
}

}  // namespace kv
