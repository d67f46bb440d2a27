#include "tests/app/StandInPanel.h"

#include <gtest/gtest.h>

#include "res/ResourceStore.h"

namespace kv::test {

LRESULT CStandInPanel::OnDeviceEvent(WPARAM, LPARAM code) {
    // Codes are kept in arrival order, so a test can compare the whole sequence of device events
    // the panel saw.
    m_DeviceEvents.push_back(code);
    return 0;
}

void CStandInPanel::OnClose() {
    m_bClosed = true;
    CDialog::OnClose();
}

BEGIN_MESSAGE_MAP(CStandInPanel, CDialog)
    ON_WM_CLOSE()
    ON_BN_CLICKED(1008, &CStandInPanel::OnBack)
    ON_MESSAGE(WM_DEVICE_EVENT, &CStandInPanel::OnDeviceEvent)
END_MESSAGE_MAP()

void LoadStandInResources() {
    // The function-local static runs the lambda on the first call only; later calls do nothing,
    // even if that first load failed.
    static const bool loaded = [] {
        std::string error;
        const bool ok = res::ResourceStore::Instance().AddFile(res::ResourceKind::Dialog,
                                                               KV_STANDIN_DIR "/990.dlg", &error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }();
    (void)loaded;
}

PanelFactory StandInFactory(int algorithmId, std::vector<int>* opened) {
    return [algorithmId, opened](CWnd* parent) -> std::unique_ptr<CDialog> {
        if (opened != nullptr) opened->push_back(algorithmId);
        return std::make_unique<CStandInPanel>(parent, algorithmId);
    };
}

}  // namespace kv::test
