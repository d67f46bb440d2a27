#pragma once
// Chooses the PC's playback device among the sound system's wave-out devices, leaving out the
// device's own USB audio. The caller presets the name and takes it back after OK.

#include <string>
#include <vector>

#include "platform/ui/CComboBox.h"
#include "platform/ui/CDialog.h"

namespace kv {

class CPlaybackDevice : public CDialog {
public:
    static constexpr UINT IDD = 153;
    explicit CPlaybackDevice(CWnd* parent = nullptr);
    const char* GetRuntimeClassName() const override { return "CPlaybackDevice"; }

    // The list the dialog shows for these product names, and the item preselected for a stored
    // name (-1: none): names of the device's own audio and blank names are left out, and of two
    // names one of which holds the other (blanks at either end aside) only the shorter is listed,
    // once.
    static std::vector<std::string> ListNames(const std::vector<std::string>& productNames,
                                              const std::string& stored, int& selection);

    std::string m_strDeviceName;
    CComboBox m_DeviceList;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()

private:
    std::string SelectedName() const;
};

}  // namespace kv
