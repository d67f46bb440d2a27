#pragma once
// A stand-in for an algorithm panel: a modal dialog with Back (result 1) that records the
// WM_DEVICE_EVENT codes it receives. Tests register it in a panel table under the ids they need.

#include <vector>

#include "app/PanelTable.h"
#include "platform/ui/CDialog.h"

namespace kv::test {

inline constexpr UINT kStandInPanelTemplate = 990;

class CStandInPanel : public CDialog {
public:
    explicit CStandInPanel(CWnd* parent, int algorithmId)
        : CDialog(kStandInPanelTemplate, parent), m_nAlgorithmId(algorithmId) {}
    const char* GetRuntimeClassName() const override { return "CStandInPanel"; }

    int m_nAlgorithmId;
    std::vector<LPARAM> m_DeviceEvents;
    bool m_bClosed = false;  // its close box (WM_CLOSE) was used

protected:
    void OnBack() { EndDialog(1); }
    void OnClose();
    LRESULT OnDeviceEvent(WPARAM, LPARAM code);
    DECLARE_MESSAGE_MAP()
};

// Registers the stand-in's template with the resource store (once).
void LoadStandInResources();

// A factory for the table; every panel it builds is logged in `opened` by id.
PanelFactory StandInFactory(int algorithmId, std::vector<int>* opened = nullptr);

}  // namespace kv::test
