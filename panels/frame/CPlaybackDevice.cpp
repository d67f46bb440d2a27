/*
 * Fills a combo box with the PC's wave-out product names and hands one back. OnInitDialog passes
 * the sound system's names and the preset m_strDeviceName through ListNames, shows the result with
 * its preselection and writes the shown selection back to m_strDeviceName at once; OnOK reads the
 * combo's selection again, so the caller gets a listed name or an empty string.
 */
#include "panels/frame/CPlaybackDevice.h"

#include "platform/sound/SoundSystem.h"

namespace kv {

namespace {

// The device's own USB audio is never the PC's playback device.
constexpr const char* kOwnAudio = "Orvl KV210";

// Strips spaces only, not tabs: "  Out " gives first 2, last 4, so substr(2, 3) is "Out"; an
// all-blank name becomes empty.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

CPlaybackDevice::CPlaybackDevice(CWnd* parent) : CDialog(IDD, parent) {}

void CPlaybackDevice::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 1084, m_DeviceList);
}

std::vector<std::string> CPlaybackDevice::ListNames(const std::vector<std::string>& productNames,
                                                    const std::string& stored, int& selection) {
    std::vector<std::string> items;
    // Starting at 0 means that when no name holds the stored one, the first listed device stays
    // preselected.
    selection = 0;
    for (const std::string& name : productNames) {
        if (name.find(kOwnAudio) != std::string::npos) continue;
        const std::string trimmed = Trimmed(name);
        // Every name holds the empty one: a nameless output would push every other off the list.
        if (trimmed.empty()) continue;
        bool listed = false;
        for (std::size_t j = 0; j < items.size();) {
            // For "Speakers " then "Speakers", the second trims to "Speakers", which the first
            // holds, so "Speakers " is erased and "Speakers" is listed.
            if (items[j].find(trimmed) != std::string::npos) {
                // The listed name holds this one (a copy with blanks around it): it gives way.
                items.erase(items.begin() + static_cast<std::ptrdiff_t>(j));
                if (selection > static_cast<int>(j)) --selection;
                continue;
            }
            if (trimmed.find(items[j]) != std::string::npos) listed = true;
            ++j;
        }
        if (listed) continue;
        items.push_back(name);
        // A later match overrides an earlier one, so the last matching name is selected.
        if (name.find(stored) != std::string::npos) selection = static_cast<int>(items.size()) - 1;
    }
    // Only an empty list leaves 0 out of range; it becomes -1, no selection.
    if (selection >= static_cast<int>(items.size())) selection = -1;
    return items;
}

BOOL CPlaybackDevice::OnInitDialog() {
    CDialog::OnInitDialog();
    std::vector<std::string> names;
    for (const WaveDeviceCaps& device : Sound().WaveOutDevices()) names.push_back(device.productName);
    int selection = -1;
    m_DeviceList.ResetContent();
    for (const std::string& item : ListNames(names, m_strDeviceName, selection)) m_DeviceList.AddString(item);
    m_DeviceList.SetCurSel(selection);
    m_strDeviceName = SelectedName();
    return TRUE;
}

std::string CPlaybackDevice::SelectedName() const {
    const int selected = m_DeviceList.GetCurSel();
    return selected < 0 ? std::string() : m_DeviceList.GetLBText(selected);
}

void CPlaybackDevice::OnOK() {
    UpdateData(TRUE);
    m_strDeviceName = SelectedName();
    EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CPlaybackDevice, CDialog)
END_MESSAGE_MAP()

}  // namespace kv
