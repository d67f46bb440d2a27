#pragma once
// The multi-channel sound-card panel (algorithms 526 to 529): the frame's part. N input strips
// and M output strips (M = 2 when N is 2, else 4), each a row of jack, wire, amplifier, volume
// with mute, channel icon and scope; its own transport in place of the record/play wizard.

#include <array>

#include "panels/CPanelDlg.h"
#include "platform/ui/CBitmapButton.h"

namespace kv {

// One strip's controls, inputs 1 to 6 then outputs 1 to 4.
struct SoundCardStrip {
    int slider;
    int muteIcon;
    int amplifier;
    int jack;
    int wire;
    int point;
    int scope;
    int volumeChannel;
};

class CSoundCardDlg : public CPanelDlg {
public:
    static constexpr UINT IDD = 162;
    explicit CSoundCardDlg(CWnd* parent);
    static const PanelProfile& TheProfile();
    static const std::array<SoundCardStrip, 10>& Strips();

    // Outputs 1 to 4: file buttons, file-name boxes, "Left" and "Right".
    static constexpr std::array<int, 4> kFileButtons{1059, 1060, 1061, 1062};
    static constexpr std::array<int, 4> kFileNames{1086, 1091, 1092, 1093};
    static constexpr std::array<int, 4> kLeftButtons{1182, 1184, 1186, 1188};
    static constexpr std::array<int, 4> kRightButtons{1183, 1185, 1187, 1189};

    // The strips' volumes as the device holds them (the status refresh reads them).
    void ReadVolumesFromDevice();

    int m_nPlaybackFormat = 2;  // 1 one stereo file, 2 a file per output
    int m_nTransportMode = 0;   // 0 idle
    int m_nInputChannels = 0;
    int m_nOutputChannels = 0;
    std::array<bool, 6> m_bInputSelected{};
    std::array<bool, 4> m_bOutputSelected{};
    int m_nInputsSelected = 0;
    int m_nOutputsSelected = 0;
    CBitmap m_LoopBitmap;
    CBitmap m_SingleBitmap;
    CBitmapButton m_RecordButton;
    CBitmapButton m_PlayButton;
    CBitmapButton m_PlayRecordButton;
    CBitmapButton m_PauseButton;
    CBitmapButton m_StopButton;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}  // Enter never closes this panel
    void DoDataExchange(CDataExchange* pDX) override;
    bool RowInUse(const VolumeRow& row) const override;
    void ReadSetupFromDevice() override;
    void OnStatusRefreshStart() override;
    void OnSaveSetupToDevice();

    DECLARE_MESSAGE_MAP()

private:
    void ShowStrip(const SoundCardStrip& strip);
    // Two channels: the panel is cut to 0.65 of its height and its bottom row moves up.
    void CompactForTwoChannels();
};

}  // namespace kv
