#pragma once
// The multi-channel sound-card panel (algorithms 526 to 529): N input strips and M output strips
// (M = 2 when N is 2, else 4) on either side of the unit's USB audio, each a row of jack, wire,
// amplifier, volume with mute, channel icon and scope; and its own transport in place of the
// record/play wizard: channels marked for recording and playback, a playback file per output (or
// one stereo file for outputs 1 and 2), record, play, play and record, loop and pause.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "panels/frame/CPanelDlg.h"
#include "panels/frame/DiagramControls.h"
#include "platform/ui/CBitmapButton.h"

namespace kv {

class CSoundCardDlg : public CPanelDlg {
public:
    static constexpr UINT IDD = 162;
    explicit CSoundCardDlg(CWnd* parent);
    static const PanelProfile& TheProfile();

    // The strips' volumes as the device holds them (the status refresh reads them).
    void ReadVolumesFromDevice();
    void SetBlockToolTips() override;
    // The looks that follow the panel's state: channel icons and their tips, the outputs' file
    // controls, the transport buttons, Exit or Stop, Back, the Tools items, the loop button.
    void UpdateDiagramLooks() override;

    void ResetRunView() override;

    // The channel marks; inputs while recording and outputs while playing, or in the single
    // stereo file's format, keep theirs.
    void ToggleRecordChannel(int i);
    void TogglePlaybackChannel(int j);
    // An output's playback file: chosen in a file dialog, or checked as its box holds it.
    void ChoosePlaybackChannelFile(int j);
    void CheckPlaybackChannelFile(int j);

    int m_nPlaybackFormat = 2;  // 1 one stereo file for outputs 1 and 2, 2 a file per output
    // 0 idle, 2 recording, 3 playing, 4 playing and recording, 5 saving a stopped recording.
    int m_nTransportMode = 0;
    int m_nInputChannels = 0;
    int m_nOutputChannels = 0;
    std::array<bool, 6> m_bInputSelected{};
    std::array<bool, 4> m_bOutputSelected{};
    int m_nInputsSelected = 0;
    int m_nOutputsSelected = 0;
    // The labels of the outputs' scopes, one per output (the frame's m_strPlayLabel, left and
    // right, is not used here).
    std::array<std::string, 4> m_strOutputLabel;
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
    bool RowInUse(const RecordRow& row) const override;
    void ReadSetupFromDevice() override;
    void OnStatusRefreshStart() override;
    void OnSaveSetupToDevice();
    // The engine filled from the marks and the outputs' files, then started.
    void StartAudioRun() override;
    // The playback reached its end (as Stop), or a wave device failed (the run ends, no copy).
    void OnAudioRunEnded(WPARAM code) override;

    // Volumes and mutes.
    void OnHScroll(UINT code, UINT pos, CWnd* scrollBar);
    void OnMuteInput1();
    void OnMuteInput2();
    void OnMuteInput3();
    void OnMuteInput4();
    void OnMuteInput5();
    void OnMuteInput6();
    void OnMuteOutput1();
    void OnMuteOutput2();
    void OnMuteOutput3();
    void OnMuteOutput4();
    // Amplifiers.
    void ShowAmplifierDialog(int amplifierIndex);
    void OnInput1Amplifier();
    void OnInput2Amplifier();
    void OnInput3Amplifier();
    void OnInput4Amplifier();
    void OnInput5Amplifier();
    void OnInput6Amplifier();
    void OnOutput1Amplifier();
    void OnOutput2Amplifier();

    // Channel icons and the outputs' files.
    void OnInput1Point();
    void OnInput2Point();
    void OnInput3Point();
    void OnInput4Point();
    void OnInput5Point();
    void OnInput6Point();
    void OnOutput1Point();
    void OnOutput2Point();
    void OnOutput3Point();
    void OnOutput4Point();
    void OnSelectChannel1File();
    void OnSelectChannel2File();
    void OnSelectChannel3File();
    void OnSelectChannel4File();
    void OnChannel1FileChange();
    void OnChannel2FileChange();
    void OnChannel3FileChange();
    void OnChannel4FileChange();
    // Formats.
    void OnPlaySingleStereoFile();
    void OnSelectFileForEachChannel();
    void OnRecordMultiMonoFiles();
    void OnRecordMultiStereoFiles();
    void OnRecordSingleMultiChannelFile();
    // The transport: the marked inputs recorded, the marked outputs played ("Record Inputs" and
    // "Playback to Outputs" in Tools, or the transport's buttons).
    void OnRecordChannels();
    void OnPlayChannels();
    void OnPlayAndRecord();
    void OnLoopPlay();
    void OnPause();
    void OnRecordButton();
    void OnPlayButton();
    void OnPlayAndRecordButton();
    void OnLoopButton();
    void OnStopButton();
    void OnRecordPlay() override;
    // The engine's buffers on the channels' scopes, and the playback's progress.
    LRESULT OnAudioUpdate(WPARAM, LPARAM bytesPerChannel, std::unique_ptr<MessagePayload> payload);
    LRESULT OnAudioPlayed(WPARAM, LPARAM bytesPerChannel, std::unique_ptr<MessagePayload> payload);

    DECLARE_MESSAGE_MAP()

private:
    void ShowStrip(int strip);
    void ToggleStripMute(int strip);
    // Two channels: the panel is cut to 0.65 of its height and its bottom row moves up.
    void CompactForTwoChannels();
    // Output j's file box shows its file's name; a stereo file shows the choice of its sides.
    std::string PlaybackFileName(int j) const;
    void ShowFileSides(int j, bool stereo);
    // Before a playback: outputs marked without a file are unmarked (the one stereo file is
    // given to outputs 1 and 2 instead); false when nothing is left to play.
    bool PrepareOutputsToPlay();
    void CheckRecordFormat(UINT command);
    // A recording asks first when the unit is off line; false: the user said no.
    bool RecordOffLineConfirmed(const char* question);
    // The transport's mode, its status line and the engine's fields; then the run.
    void BeginRun(int transportMode, const char* status, int engineMode);
    void PrepareRecording();
    void PreparePlayback();
    void SaveRecording();
    bool Running() const { return m_nTransportMode != 0; }
    // A channel's scope, reset and shown for the run.
    void ShowScope(int strip);
    // Feeds one scope the samples a message carries for its channel (buffer `buffer`).
    void FeedScope(int strip, const MessagePayload* payload, int buffer, LPARAM bytesPerChannel,
                   const std::string& label);
    bool IsShown(int id) const;

    DiagramControls m_Diagram;
    // Outputs whose file is stereo: the choice of its sides is shown with the file.
    std::array<bool, 4> m_bStereoFile{};
    // The file each output's sides were last set for: a side chosen stays while the file does.
    std::array<std::string, 4> m_strSidesFile;
};

}  // namespace kv
