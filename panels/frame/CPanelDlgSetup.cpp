// The panel and the setup record: mirroring in both directions, Load Setup, Save, Save Setup as
// and the playback device.
#include <algorithm>

#include "app/CRegHelper.h"
#include "app/PathSettings.h"
#include "app/SetupFileBoxes.h"
#include "app/SetupRecord.h"
#include "app/SetupTransferHold.h"
#include "panels/diagram/SetupSwitches.h"
#include "panels/diagram/VolumeWords.h"
#include "panels/frame/CPanelDlg.h"
#include "panels/frame/CPlaybackDevice.h"
#include "panels/frame/LoadProgress.h"
#include "platform/system/PromptService.h"
#include "platform/ui/CFileDialog.h"

namespace kv {

namespace {

namespace sw = setup_switch;

constexpr std::uint16_t kNrOff = 32767;

// The switches a panel shows with a box or keeps without one.
std::vector<int> ShownSwitches(const PanelProfile& profile) {
    std::vector<int> shown;
    for (const SwitchBox& box : profile.switchBoxes) shown.push_back(box.switchIndex);
    shown.insert(shown.end(), profile.keptSwitches.begin(), profile.keptSwitches.end());
    return shown;
}

// Switches 3, 4 and 5 stand for whether the echo canceller's band tables W1, W2, W3 hold values.
bool SwitchFromRecord(const SetupRecord& r, int n) {
    switch (n) {
    case sw::kSection1: return r.AECW1[0] > 0;
    case sw::kSection2: return r.AECW2[0] > 0;
    case sw::kSection3: return r.AECW3[0] > 0;
    default: return r.Switches[static_cast<std::size_t>(n)] != 0;
    }
}

std::uint8_t& RowByte(SetupRecord& r, const RecordRow& row, int byte) {
    return row.weight ? r.MixWeights[static_cast<std::size_t>(byte)] : r.Volumes[static_cast<std::size_t>(byte)];
}

}  // namespace

// Record to controls.

void CPanelDlg::ApplySwitchFlags() {
    const SetupRecord& r = TheSetup();
    for (int n : ShownSwitches(m_Profile)) m_bSwitch[static_cast<std::size_t>(n)] = SwitchFromRecord(r, n);
    if (m_Profile.agcStageBox == 0) return;
    // Both blocks of the AGC stage on means the stage is off: no type chosen.
    if (m_bSwitch[sw::kAgc] && m_bSwitch[sw::kDrc]) {
        m_bSwitch[sw::kAgc] = false;
        m_bSwitch[sw::kDrc] = false;
    }
    // An AGC of type AGC needs the microphone noise reducer.
    if (!m_bSwitch[sw::kMicrophoneNr] && m_bSwitch[sw::kAgc]) {
        m_bSwitch[sw::kAgcStage] = false;
        if (CWnd* box = GetDlgItem(m_Profile.agcStageBox)) box->EnableWindow(FALSE);
    }
}

void CPanelDlg::ApplyVolumeRow(const RecordRow& row) {
    const VolumeByte volume = VolumeByte::FromByte(RowByte(TheSetup(), row, RowBytes(row).first));
    if (CSliderCtrl* slider = SliderItem(row.slider)) {
        slider->SetPos(row.vertical ? kVolumeLevels - volume.level : volume.level);
    }
    SetMuted(row.muteIcon, volume.muted);
}

void CPanelDlg::ApplyVolumeRows(bool weights) {
    for (const RecordRow& row : m_Profile.recordRows) {
        if (row.weight == weights && RowInUse(row)) ApplyVolumeRow(row);
    }
}

bool CPanelDlg::AnyUnmuted(std::span<const int> muteIcons) const {
    return std::any_of(muteIcons.begin(), muteIcons.end(), [this](int id) {
        const CStatic* icon = StaticItem(id);
        return icon != nullptr && icon->GetIcon() == m_hUnmutedIcon;
    });
}

void CPanelDlg::ApplySetupToControls() {
    const SetupRecord& r = TheSetup();
    ApplySwitchFlags();
    auto enable = [this](int label, bool on) {
        if (CWnd* item = label != 0 ? GetDlgItem(label) : nullptr) item->EnableWindow(on ? TRUE : FALSE);
    };
    enable(m_Profile.agcLabel, m_bSwitch[sw::kMicrophoneNr] && m_bSwitch[sw::kAgcStage]);
    enable(m_Profile.nrLabel, m_bSwitch[sw::kMicrophoneNr]);
    enable(m_Profile.aecLabel, m_bSwitch[sw::kEchoCanceller]);
    ApplyPanelSetupSteps();
    for (const SwitchBox& box : m_Profile.switchBoxes) {
        CheckDlgButton(box.box, m_bSwitch[static_cast<std::size_t>(box.switchIndex)] ? BST_CHECKED : BST_UNCHECKED);
    }
    for (std::size_t i = 0; i < m_Profile.nrLevelBoxes.size(); ++i) {
        CheckDlgButton(m_Profile.nrLevelBoxes[i], r.ChannelNRLevel[i] != kNrOff ? BST_CHECKED : BST_UNCHECKED);
    }
    // The mixer's inputs first: their layout depends on the auto-mixing box.
    const bool hasWeights = std::any_of(m_Profile.recordRows.begin(), m_Profile.recordRows.end(),
                                        [](const RecordRow& row) { return row.weight; });
    if (hasWeights) {
        ApplyVolumeRows(true);
        LayoutAutoMix();
    }
    ApplyVolumeRows(false);
    if (m_Profile.useUsbAudioBox != 0) {
        const bool usb = AnyUnmuted(m_Profile.usbAudioMutes);
        CheckDlgButton(m_Profile.useUsbAudioBox, usb ? BST_CHECKED : BST_UNCHECKED);
        if (m_Profile.threeWayBox != 0) {
            const bool threeWay = HasThreeWay() && AnyUnmuted(m_Profile.threeWayMutes);
            CheckDlgButton(m_Profile.threeWayBox, threeWay ? BST_CHECKED : BST_UNCHECKED);
            if (CWnd* box = GetDlgItem(m_Profile.threeWayBox)) box->EnableWindow(usb ? TRUE : FALSE);
        }
    }
    LayoutUsbAudio();
    LayoutChannels();
    UpdateDiagramLooks();
}

// Controls to record.

void CPanelDlg::StoreVolumeRows() {
    SetupRecord& r = TheSetup();
    for (const RecordRow& row : m_Profile.recordRows) {
        if (!row.stored || !RowInUse(row)) continue;
        const CSliderCtrl* slider = SliderItem(row.slider);
        if (slider == nullptr) continue;
        const int position = slider->GetPos();
        const int level = row.vertical ? LevelOfPosition(position) : position;
        const std::uint8_t value = VolumeByte{level, IsMuted(row.muteIcon)}.ToByte();
        const auto [byte, alsoByte] = RowBytes(row);
        RowByte(r, row, byte) = value;
        if (alsoByte >= 0) RowByte(r, row, alsoByte) = value;
    }
}

void CPanelDlg::StoreControlsToSetup() {
    SetupRecord& r = TheSetup();
    for (std::size_t i = 0; i < m_Profile.nrLevelBoxes.size(); ++i) {
        if (IsDlgButtonChecked(m_Profile.nrLevelBoxes[i]) != BST_CHECKED) r.ChannelNRLevel[i] = kNrOff;
    }
    for (const SwitchBox& box : m_Profile.switchBoxes) {
        m_bSwitch[static_cast<std::size_t>(box.switchIndex)] = IsDlgButtonChecked(box.box) == BST_CHECKED;
    }
    // An AGC stage with no type chosen becomes dynamic range compression.
    if (m_Profile.agcStageBox != 0 && m_bSwitch[sw::kAgcStage] && !m_bSwitch[sw::kAgc] && !m_bSwitch[sw::kDrc]) {
        m_bSwitch[sw::kDrc] = true;
    }
    for (int n : ShownSwitches(m_Profile)) r.Switches[static_cast<std::size_t>(n)] = m_bSwitch[static_cast<std::size_t>(n)] ? 1 : 0;
    StoreVolumeRows();
}

// Files and the device.

void CPanelDlg::OnLoadSetup() {
    // The setup file dialogs open in the Setups folder, even before anything was saved there.
    CDeviceSetup::PrepareSetupsFolder();
    CFileDialog dialog(TRUE, ".psf", ThePathSettings().LastLoadFile, 0, m_Profile.loadFilter, this);
    if (dialog.DoModal() != IDOK) return;
    // While the setup goes to the unit the bar shows that the work goes on, and the panel is held:
    // nothing the user clicks meanwhile is taken, then or once the load is over (the hold ends
    // first, with the bar still up), and the on-line picture follows the unit, under the load's
    // boxes too. Both are given back however the load ends; the load's own refresh at its end
    // says the rest.
    const LoadProgress progress(m_RunProgress);
    const SetupTransferHold hold(*this, m_Protocol, [this](bool present) { ShowOnLineState(present); });
    const std::int16_t before = TheSetup().AlgorithmID;
    const std::string title = dialog.GetFileTitle();
    const int loaded = m_DeviceSetup.LoadSetupFile(dialog.GetPathName(), false);
    if (loaded == 1) {
        SetStatusText("Loading setup " + title + " to the device. Please wait.");
        m_StatusLine.UpdateWindow();
        if (m_DeviceSetup.UpdateDevice()) {
            m_DeviceSetup.StoreSetupInDevice();
            if (TheSetup().AlgorithmID != before) {
                EndForAnotherAlgorithm();
                return;
            }
        } else {
            m_DeviceSetup.LoadSetupFromDevice();
            MessageBox("Can't load setup " + title + " to your device", m_Profile.loadingTitle, MB_ICONEXCLAMATION);
            // Without a device the record keeps the file's algorithm; another panel shows it.
            if (!m_Profile.ServesAlgorithm(TheSetup().AlgorithmID)) {
                EndForAnotherAlgorithm();
                return;
            }
        }
    } else if (loaded == 3) {
        MessageBox("Can't load setup " + title, "Mixer-AEC Load Save", MB_ICONEXCLAMATION);
    }
    // Reading the setup back is part of the load: on every panel the status line stays up beside
    // the bar until it is over.
    UpdateDeviceStatus();
    if (IsEnded()) return;
    m_StatusLine.ShowWindow(SW_HIDE);
    // On line the refresh has mirrored the device's setup; off line the loaded record is shown
    // here. Some panels mirror the record once more either way.
    if (m_Profile.loadEndsWithMirroring || !m_bOnLine) ApplySetupToControls();
}

void CPanelDlg::OnSave() {
    if (m_Profile.saveFilter == nullptr) return;
    if (m_Protocol.IsConnected()) {
        StoreControlsToSetup();
        // A setup the device did not take whole (its box has said why) is neither stored in the
        // device nor reported as saved.
        if (m_DeviceSetup.UpdateDevice() && m_DeviceSetup.StoreSetupInDevice()) {
            MessageBox("Setup has been successfully saved to the device.    ", m_Profile.saveTitle, MB_ICONINFORMATION);
        } else {
            MessageBox("Setup could not be saved to the device !  ", m_Profile.saveTitle, MB_ICONEXCLAMATION);
        }
        return;
    }
    CDeviceSetup::PrepareSetupsFolder();
    CFileDialog dialog(FALSE, ".psf", ThePathSettings().LastSaveFile, 0, m_Profile.saveFilter, this);
    if (dialog.DoModal() != IDOK) return;
    StoreControlsToSetup();
    SaveChosenSetupFile(m_DeviceSetup, *this, dialog.GetPathName());
}

void CPanelDlg::OnSaveSetupAs() {
    StoreControlsToSetup();
    CDeviceSetup::PrepareSetupsFolder();
    CFileDialog dialog(FALSE, ".psf", ThePathSettings().LastSaveFile, 0, m_Profile.saveAsFilter, this);
    if (dialog.DoModal() != IDOK) return;
    SaveChosenSetupFile(m_DeviceSetup, *this, dialog.GetPathName());
}

void CPanelDlg::OnSelectPlaybackDevice() {
    CPlaybackDevice dialog(this);
    dialog.m_strDeviceName = m_strPlaybackDevice;
    if (dialog.DoModal() != IDOK) return;
    m_AudioWizard.m_strMonitorDevice = dialog.m_strDeviceName;
    m_strPlaybackDevice = dialog.m_strDeviceName;
    CRegHelper key(kSettingsKey, HKEY_CURRENT_USER);
    key.SetStringValue(kPlaybackDeviceValue, m_strPlaybackDevice);
}

}  // namespace kv
