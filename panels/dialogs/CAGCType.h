#pragma once
// The type of the gain-control stage: dynamic range compression (block 21) or automatic gain
// control (block 14). Each choice goes to the device at once; the panel takes both flags back
// whatever the result and, when exactly one type is now chosen, checks its gain-control box
// without sending anything for it:
//
//   CAGCType dlg(this);
//   dlg.m_bDrc = m_bDrc;
//   dlg.m_bAgc = m_bAgc;
//   dlg.m_pLink = &m_Protocol;
//   dlg.DoModal();
//   m_bDrc = dlg.m_bDrc;
//   m_bAgc = dlg.m_bAgc;
//   if (dlg.TypeChosen()) m_AgcCheck.SetCheck(BST_CHECKED);

#include "link/CHIDProtocol.h"
#include "platform/ui/CDialog.h"

namespace kv {

class CAGCType : public CDialog {
public:
    static constexpr UINT IDD = 144;
    explicit CAGCType(CWnd* parent = nullptr);
    const char* GetRuntimeClassName() const override { return "CAGCType"; }

    // Whether the flags name one type (the stage is then active).
    bool TypeChosen() const { return m_bDrc != m_bAgc; }

    bool m_bDrc = false;              // dynamic range compression selected
    bool m_bAgc = false;              // automatic gain control selected
    CHIDProtocol* m_pLink = nullptr;  // the panel's device object, not owned

protected:
    BOOL OnInitDialog() override;
    void OnDynamicRangeCompression();
    void OnAutomaticGainControl();
    DECLARE_MESSAGE_MAP()

private:
    void Choose(bool drc);
};

}  // namespace kv
