#pragma once
// The far-end delay, typed in milliseconds (1 to 300). A valid value goes to the unit as soon as
// the field loses the focus; OK keeps the value shown in the setup, Cancel puts the opening value
// back into the unit and the setup, the close box leaves both as they are:
//
//   CFEDelay dlg(this);
//   dlg.m_pLink = &m_Protocol;
//   dlg.DoModal();   // the dialog writes FarEndDelay itself

#include <cstdint>
#include <optional>

#include "link/CHIDProtocol.h"
#include "platform/ui/CDialog.h"

namespace kv {

class CFEDelay : public CDialog {
public:
    static constexpr UINT IDD = 175;
    static constexpr int kDelayField = 1230;
    static constexpr int kMinDelay = 1;
    static constexpr int kMaxDelay = 300;

    explicit CFEDelay(CWnd* parent = nullptr);
    const char* GetRuntimeClassName() const override { return "CFEDelay"; }

    CHIDProtocol* m_pLink = nullptr;  // the panel's device object, not owned
    std::int16_t m_nDelay = 0;         // the field's value
    std::int16_t m_nOpeningDelay = 0;  // the value when the dialog opened

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnKillFocusDelay();
    void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    // The field's text as a whole 16-bit number; nothing for any other text.
    std::optional<std::int16_t> FieldValue() const;
    void ShowDelay();
    // Page 0 parameter 13, while the unit answers.
    void WriteDelay(std::int16_t delay);
};

}  // namespace kv
