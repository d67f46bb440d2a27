// The sound-card panel's transport: channel marks, the outputs' playback files and their
// formats, record, play, play and record, pause, loop, Stop and Exit, and the saved copies of a
// recording.
#include "app/SetupRecord.h"
#include "audio/CWavFileReader.h"
#include "panels/soundcard/CSoundCardDlg.h"
#include "panels/diagram/PanelTexts.h"
#include "panels/soundcard/SoundCardControls.h"
#include "panels/soundcard/SoundCardTransport.h"
#include "platform/system/FileStore.h"
#include "platform/ui/CFileDialog.h"

namespace kv {

namespace sc = soundcard;

// Marks.

void CSoundCardDlg::ToggleRecordChannel(int i) {
    // Input marks are frozen while a recording runs or is being saved, because SaveRecording picks
    // its copies from them. Playing alone does not freeze them.
    if (m_nTransportMode == sc::kTransportRecording || m_nTransportMode == sc::kTransportPlayingAndRecording ||
        m_nTransportMode == sc::kTransportSaving) {
        return;
    }
    // Out-of-range channels are ignored. The count changes together with the flag, because
    // OnRecordChannels refuses to start when it is zero.
    if (i < 0 || i >= m_nInputChannels) return;
    bool& marked = m_bInputSelected[static_cast<std::size_t>(i)];
    marked = !marked;
    m_nInputsSelected += marked ? 1 : -1;
    UpdateDiagramLooks();
}

void CSoundCardDlg::TogglePlaybackChannel(int j) {
    // In the single-stereo format, outputs 1 and 2 are fixed as marked by OnPlaySingleStereoFile.
    // During playback the marks are frozen.
    if (m_nPlaybackFormat == sc::kSingleStereoFile || m_nTransportMode == sc::kTransportPlaying ||
        m_nTransportMode == sc::kTransportPlayingAndRecording) {
        return;
    }
    if (j < 0 || j >= m_nOutputChannels) return;
    bool& marked = m_bOutputSelected[static_cast<std::size_t>(j)];
    marked = !marked;
    m_nOutputsSelected += marked ? 1 : -1;
    // Only marking an output checks its file; unmarking it leaves the box untouched.
    if (marked) CheckPlaybackChannelFile(j);
    UpdateDiagramLooks();
}

void CSoundCardDlg::OnInput1Point() { ToggleRecordChannel(0); }
void CSoundCardDlg::OnInput2Point() { ToggleRecordChannel(1); }
void CSoundCardDlg::OnInput3Point() { ToggleRecordChannel(2); }
void CSoundCardDlg::OnInput4Point() { ToggleRecordChannel(3); }
void CSoundCardDlg::OnInput5Point() { ToggleRecordChannel(4); }
void CSoundCardDlg::OnInput6Point() { ToggleRecordChannel(5); }
void CSoundCardDlg::OnOutput1Point() { TogglePlaybackChannel(0); }
void CSoundCardDlg::OnOutput2Point() { TogglePlaybackChannel(1); }
void CSoundCardDlg::OnOutput3Point() { TogglePlaybackChannel(2); }
void CSoundCardDlg::OnOutput4Point() { TogglePlaybackChannel(3); }

// Playback files.

std::string CSoundCardDlg::PlaybackFileName(int j) const {
    // The index is used unchecked and must be below the number of output boxes.
    return GetDlgItemText(sc::kFileNames[static_cast<std::size_t>(j)]);
}

// Records which path the sides were set for, so that CheckPlaybackChannelFile does not reset them
// later for the same file. A stereo file starts on its left side. Otherwise the side buttons stay
// hidden.
void CSoundCardDlg::ShowFileSides(int j, bool stereo) {
    const auto k = static_cast<std::size_t>(j);
    m_bStereoFile[k] = stereo;
    m_strSidesFile[k] = PlaybackFileName(j);
    if (stereo) {
        CheckDlgButton(sc::kLeftButtons[k], BST_CHECKED);
        CheckDlgButton(sc::kRightButtons[k], BST_UNCHECKED);
    }
    UpdateDiagramLooks();
}

void CSoundCardDlg::ChoosePlaybackChannelFile(int j) {
    // The dialog opens on the box's current name. If the file cannot be opened, or it has the
    // wrong rate in the per-channel format, the box keeps its old name.
    CFileDialog dlg(TRUE, ".wav", PlaybackFileName(j), 0, kWavFileFilter, this);
    if (dlg.DoModal() != IDOK) return;
    const std::string path = dlg.GetPathName();
    CWavFileReader reader;
    if (reader.Open(path) != 1) {
        MessageBox(sc::UnableToOpenText(path), sc::kWaveFileErrorTitle, MB_ICONEXCLAMATION);
        return;
    }
    // The expected rate comes from the setup rate and the input channel count. Only the
    // per-channel format enforces it; a single stereo file is taken at any rate.
    const int expected = sc::ChannelFileRate(static_cast<int>(TheSetup().SampleRate), m_nInputChannels);
    const auto rate = static_cast<int>(reader.GetSamplesPerSec());
    if (m_nPlaybackFormat == sc::kFilePerChannel && rate != expected) {
        MessageBox(sc::WrongRateText(expected, rate), sc::kWaveFileErrorTitle, MB_ICONEXCLAMATION);
        return;
    }
    SetDlgItemText(sc::kFileNames[static_cast<std::size_t>(j)], path);
    if (m_nPlaybackFormat == sc::kFilePerChannel) ShowFileSides(j, reader.GetChannels() == 2);
}

void CSoundCardDlg::CheckPlaybackChannelFile(int j) {
    const std::string path = PlaybackFileName(j);
    CWavFileReader reader;
    if (reader.Open(path) != 1) {
        // An empty box fails silently, without a message. Unlike ChoosePlaybackChannelFile, a
        // wrong rate here is only warned about: the name stays in the box.
        if (!path.empty()) MessageBox(sc::UnableToOpenText(path), sc::kWaveFileErrorTitle, MB_ICONEXCLAMATION);
        return;
    }
    if (m_nPlaybackFormat != sc::kFilePerChannel) return;
    const int expected = sc::ChannelFileRate(static_cast<int>(TheSetup().SampleRate), m_nInputChannels);
    const auto rate = static_cast<int>(reader.GetSamplesPerSec());
    if (rate != expected) MessageBox(sc::WrongRateText(expected, rate), sc::kWaveFileErrorTitle, MB_ICONEXCLAMATION);
    // Leaving the box, or marking the output again, keeps the side chosen for the file it holds.
    if (path != m_strSidesFile[static_cast<std::size_t>(j)]) ShowFileSides(j, reader.GetChannels() == 2);
}

void CSoundCardDlg::OnSelectChannel1File() { ChoosePlaybackChannelFile(0); }
void CSoundCardDlg::OnSelectChannel2File() { ChoosePlaybackChannelFile(1); }
void CSoundCardDlg::OnSelectChannel3File() { ChoosePlaybackChannelFile(2); }
void CSoundCardDlg::OnSelectChannel4File() { ChoosePlaybackChannelFile(3); }
void CSoundCardDlg::OnChannel1FileChange() { CheckPlaybackChannelFile(0); }
void CSoundCardDlg::OnChannel2FileChange() { CheckPlaybackChannelFile(1); }
void CSoundCardDlg::OnChannel3FileChange() { CheckPlaybackChannelFile(2); }
void CSoundCardDlg::OnChannel4FileChange() { CheckPlaybackChannelFile(3); }

// Formats.

void CSoundCardDlg::OnPlaySingleStereoFile() {
    // The format is forced to outputs 1 and 2, with a count of 2, whatever was marked before. The
    // two menu items act as a radio pair.
    m_nPlaybackFormat = sc::kSingleStereoFile;
    m_Menu.CheckMenuItem(sc::ID_PLAY_SINGLE_STEREO_FILE, MF_BYCOMMAND | MF_CHECKED);
    m_Menu.CheckMenuItem(sc::ID_SELECT_FILE_FOR_EACH_CHANNEL, MF_BYCOMMAND | MF_UNCHECKED);
    // The one stereo file feeds outputs 1 and 2.
    m_bOutputSelected = {true, true, false, false};
    m_nOutputsSelected = 2;
    UpdateDiagramLooks();
}

void CSoundCardDlg::OnSelectFileForEachChannel() {
    // Switching back keeps the current marks, including the two the stereo format forced.
    m_nPlaybackFormat = sc::kFilePerChannel;
    m_Menu.CheckMenuItem(sc::ID_PLAY_SINGLE_STEREO_FILE, MF_BYCOMMAND | MF_UNCHECKED);
    m_Menu.CheckMenuItem(sc::ID_SELECT_FILE_FOR_EACH_CHANNEL, MF_BYCOMMAND | MF_CHECKED);
    UpdateDiagramLooks();
}

// How a recording is written follows from the channel count alone: the three items only show
// the choice, as a radio group.
void CSoundCardDlg::CheckRecordFormat(UINT command) {
    // Only the menu checks change; no setting is stored.
    for (UINT item : {sc::ID_RECORD_MULTI_MONO_FILES, sc::ID_RECORD_MULTI_STEREO_FILES,
                      sc::ID_RECORD_SINGLE_MULTICHANNEL_FILE}) {
        m_Menu.CheckMenuItem(item, MF_BYCOMMAND | (item == command ? MF_CHECKED : MF_UNCHECKED));
    }
}

void CSoundCardDlg::OnRecordMultiMonoFiles() { CheckRecordFormat(sc::ID_RECORD_MULTI_MONO_FILES); }
void CSoundCardDlg::OnRecordMultiStereoFiles() { CheckRecordFormat(sc::ID_RECORD_MULTI_STEREO_FILES); }
void CSoundCardDlg::OnRecordSingleMultiChannelFile() { CheckRecordFormat(sc::ID_RECORD_SINGLE_MULTICHANNEL_FILE); }

// Runs.

bool CSoundCardDlg::PrepareOutputsToPlay() {
    // Output 1's name is copied into output 2's box, so PreparePlayback reads the same file for
    // output 2. The check fails if no output is marked.
    if (m_nPlaybackFormat == sc::kSingleStereoFile) {
        // The one stereo file feeds outputs 1 and 2. Without it nothing plays, and the outputs
        // keep their marks so that its box stays there to be filled.
        SetDlgItemText(sc::kFileNames[1], PlaybackFileName(0));
        return !PlaybackFileName(0).empty() && m_nOutputsSelected > 0;
    }
    // In the per-channel format, marked outputs with an empty box are unmarked and dropped from
    // the count. If outputs 1 and 3 are marked and 3's box is empty, only output 1 plays. Names
    // that cannot be opened still pass.
    for (int j = 0; j < m_nOutputChannels; ++j) {
        bool& marked = m_bOutputSelected[static_cast<std::size_t>(j)];
        if (!marked || !PlaybackFileName(j).empty()) continue;
        marked = false;
        --m_nOutputsSelected;
    }
    UpdateDiagramLooks();
    return m_nOutputsSelected > 0;
}

// The device status is refreshed first. An ended unit refuses without asking, a connected one
// needs no question, and otherwise the user's Yes decides.
bool CSoundCardDlg::RecordOffLineConfirmed(const char* question) {
    UpdateDeviceStatus();
    if (IsEnded()) return false;  // the unit runs another algorithm now
    if (m_Protocol.IsConnected()) return true;
    return MessageBox(question, sc::kOffLineTitle, MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
}

// The mode and looks are set before the engine starts, so the marks are frozen for the whole run.
// The record path and its folder are set for any run that records, and the unit's play device for
// any run that plays. The engine mode is stored before StartAudioRun reads it.
void CSoundCardDlg::BeginRun(int transportMode, const char* status, int engineMode) {
    m_nTransportMode = transportMode;
    UpdateDiagramLooks();
    SetStatusText(status);
    if (transportMode != sc::kTransportPlaying) {
        m_AudioWizard.m_strRecordFile = LastRecordingPath();
        // A data folder without its WaveFiles folder yet must not refuse the first recording.
        CreateFolders(ParentFolder(m_AudioWizard.m_strRecordFile));
    }
    if (transportMode != sc::kTransportRecording) m_AudioWizard.m_strPlayDevice = sc::kUnitAudioDevice;
    m_AudioWizard.m_nMode = engineMode;
    StartAudioRun();
}

void CSoundCardDlg::OnRecordChannels() {
    // Recording needs at least one marked input and no run already going.
    if (Running() || m_nInputsSelected == 0) return;
    if (!RecordOffLineConfirmed(sc::kRecordOffLineQuestion)) return;
    BeginRun(sc::kTransportRecording, sc::kRecordingStatus, AUDIO_MODE_RECORD);
}

void CSoundCardDlg::OnPlayChannels() {
    if (Running() || !PrepareOutputsToPlay()) return;
    BeginRun(sc::kTransportPlaying, sc::kPlayingStatus, AUDIO_MODE_PLAY);
}

void CSoundCardDlg::OnPlayAndRecord() {
    // Outputs are prepared before the input count is tested. So an empty output can lose its mark
    // even when the run is then refused for lack of inputs.
    if (Running() || !PrepareOutputsToPlay() || m_nInputsSelected == 0) return;
    if (!RecordOffLineConfirmed(sc::kPlayAndRecordOffLineQuestion)) return;
    BeginRun(sc::kTransportPlayingAndRecording, sc::kPlayingAndRecordingStatus, AUDIO_MODE_PLAY_RECORD);
}

void CSoundCardDlg::OnPause() {
    // Pause works only while the transport mode lies in the range from recording to
    // playing-and-recording. PauseToggled flips the engine mode between paused and running.
    if (m_nTransportMode < sc::kTransportRecording || m_nTransportMode > sc::kTransportPlayingAndRecording) return;
    m_AudioWizard.m_nMode = sc::PauseToggled(m_AudioWizard.m_nMode.load());
}

void CSoundCardDlg::OnLoopPlay() {
    // Loop can be toggled at any time, including during a run.
    m_AudioWizard.m_bLoop = !m_AudioWizard.m_bLoop.load();
    UpdateDiagramLooks();
}

void CSoundCardDlg::OnRecordButton() { OnRecordChannels(); }
void CSoundCardDlg::OnPlayButton() { OnPlayChannels(); }
void CSoundCardDlg::OnPlayAndRecordButton() { OnPlayAndRecord(); }
void CSoundCardDlg::OnLoopButton() { OnLoopPlay(); }
// Stop does nothing when idle, because OnRecordPlay would then exit the panel.
void CSoundCardDlg::OnStopButton() {
    if (Running()) OnRecordPlay();
}

void CSoundCardDlg::OnRecordPlay() {
    // Saving and any other mode fall to default, so a Stop or run end during the copy dialog does
    // nothing.
    switch (m_nTransportMode) {
    case sc::kTransportIdle:
        CPanelDlg::OnRecordPlay();  // Exit
        break;
    case sc::kTransportPlaying:
        StopAudioRun();
        ResetRunView();
        break;
    case sc::kTransportRecording:
    case sc::kTransportPlayingAndRecording:
        // From here on nothing of the stopped run can start a second copy dialog.
        m_nTransportMode = sc::kTransportSaving;
        // The engine is stopped before its record file is offered for copying.
        StopAudioRun();
        SaveRecording();
        ResetRunView();
        break;
    default:
        break;
    }
}

// Cancelling keeps only the recording at its usual path. Otherwise RecordingCopies pairs source
// and target files from the record path, the chosen name, the channel count and the input marks.
void CSoundCardDlg::SaveRecording() {
    SetStatusText(sc::kSaveRecordingStatus);
    CFileDialog dlg(FALSE, ".wav", ProposedRecordingCopy(), 0, kWavFileFilter, this);
    if (dlg.DoModal() != IDOK) return;
    const auto copies = sc::RecordingCopies(m_AudioWizard.m_strRecordFile, dlg.GetPathName(), m_nInputChannels,
                                            m_bInputSelected);
    // A copy that fails (a folder that cannot be written, the recording itself chosen) is told,
    // and the other channels are still copied.
    for (const sc::RecordingCopy& copy : copies) CopyRecordingFile(copy.from, copy.to);
}

}  // namespace kv
