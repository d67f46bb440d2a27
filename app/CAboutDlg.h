#pragma once
// The About box: the program's version under its icon.

#include <string>

#include "platform/ui/CDialog.h"

namespace kv {

class CAboutDlg : public CDialog {
public:
    static constexpr UINT IDD = 100;
    CAboutDlg();
    const char* GetRuntimeClassName() const override { return "CAboutDlg"; }

    std::string m_strVersion;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()
};

}  // namespace kv
