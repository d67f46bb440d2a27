/*
 * Registers each panel's dialog factory under every algorithm id listed in that panel's profile.
 * Each factory is a lambda that builds the dialog with the given parent window. The stereo panel's
 * constructor also takes its template id, so it gets a lambda of its own.
 */
#include "panels/RegisterPanels.h"

#include <memory>

#include "app/PanelTable.h"
#include "panels/echo/CAECDlg.h"
#include "panels/mixer/CMixerDlg.h"
#include "panels/nr/CNRDlg.h"
#include "panels/soundcard/CSoundCardDlg.h"
#include "panels/echo/CStereoAECDlg.h"

namespace kv {

namespace {

// Adds one table entry per algorithm id, all with the same factory; a profile with no ids
// registers nothing.
void Register(PanelTable& table, const PanelProfile& profile, const PanelFactory& factory) {
    for (int id : profile.algorithms) table.Register({id}, factory);
}

// The lambda captures nothing; it constructs Panel from the parent window alone.
template <class Panel>
PanelFactory FactoryOf() {
    return [](CWnd* parent) -> std::unique_ptr<CDialog> { return std::make_unique<Panel>(parent); };
}

}  // namespace

void RegisterPanels(PanelTable& table) {
    Register(table, CAECDlg::TheProfile(), FactoryOf<CAECDlg>());
    Register(table, CMixerDlg::TheProfile(), FactoryOf<CMixerDlg>());
    Register(table, CNRDlg::TheProfile(), FactoryOf<CNRDlg>());
    Register(table, CSoundCardDlg::TheProfile(), FactoryOf<CSoundCardDlg>());
    // CStereoAECDlg is constructed with its IDD ahead of the parent, which FactoryOf cannot pass.
    Register(table, CStereoAECDlg::TheProfile(), [](CWnd* parent) -> std::unique_ptr<CDialog> {
        return std::make_unique<CStereoAECDlg>(CStereoAECDlg::IDD, parent);
    });
}

}  // namespace kv
