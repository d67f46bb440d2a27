// The sound-card panel's runs: the engine filled from the marks and files, the scopes fed from
// its messages, a run's end and the idle look after it.
#include <cstdio>
#include <vector>

#include "app/SetupRecord.h"
#include "audio/AudioMessages.h"
#include "audio/CWavFileReader.h"
#include "panels/soundcard/CSoundCardDlg.h"
#include "panels/wizard/ScopeFeedRules.h"
#include "panels/wizard/WizardDriver.h"
#include "panels/soundcard/SoundCardControls.h"
#include "panels/soundcard/SoundCardTransport.h"

namespace kv {

namespace sc = soundcard;

namespace {

// Builds the scope label for a 1-based channel number, so channel 3 gives "Recorded ch 3"; the
// 32-byte buffer holds the text with any int.
std::string RecordedLabel(int channel) {
    char text[32];
    std::snprintf(text, sizeof text, "Recorded ch %d", channel);
    return text;
}

}  // namespace

// A control that does not exist counts as hidden, so callers can test optional controls without
// checking them first.
bool CSoundCardDlg::IsShown(int id) const {
    const CWnd* item = GetDlgItem(id);
    return item != nullptr && item->IsWindowVisible() != FALSE;
}

// The strip index is used unchecked, so it must be a valid strip. The scope is cleared to half the
// product of buffer size and buffer count (4096 bytes × 4 buffers / 2 = 8192) before it is shown.
void CSoundCardDlg::ShowScope(int strip) {
    if (COSCView* scope = Scope(sc::Strips()[static_cast<std::size_t>(strip)].scope)) {
        scope->Reset(m_nScopeBufferBytes * m_nScopeBuffers / 2, 0);
        scope->ShowWindow(SW_SHOW);
    }
}

// Copies the panel's output settings into the wizard's play fields. It runs before StartEngine,
// which reads them.
void CSoundCardDlg::PreparePlayback() {
    CAudioWizard& w = m_AudioWizard;
    m_RunProgress.SetRange(0, 100);
    m_RunProgress.ShowWindow(SW_SHOW);
    w.m_nPlayChannels = m_nOutputChannels;
    w.m_nChannels = m_nInputChannels;
    if (m_nPlaybackFormat == sc::kSingleStereoFile) {
        // Beyond two channels the stream carries the outputs one sample each in turn, at the
        // program's rate: the file's sides go to outputs 1 and 2 as files of their own would
        // (outputs 1 and 2 have its name, and their sides are set below).
        w.m_bFilePerPlayChannel = m_nInputChannels != 2;
        // In this format output 1's box names the one stereo file.
        w.m_strPlayFile = PlaybackFileName(0);
        // Its left side plays on output 1, its right side on output 2.
        CWavFileReader file;
        // If the file cannot be opened, the sides are left as they were. A file that is not
        // two-channel sets both sides to 0 and leaves the radio buttons alone.
        if (file.Open(w.m_strPlayFile) == 1) {
            const bool stereo = file.GetChannels() == 2;
            if (stereo) {
                CheckDlgButton(sc::kLeftButtons[0], BST_CHECKED);
                CheckDlgButton(sc::kRightButtons[0], BST_UNCHECKED);
                CheckDlgButton(sc::kLeftButtons[1], BST_UNCHECKED);
                CheckDlgButton(sc::kRightButtons[1], BST_CHECKED);
            }
            w.m_nPlayChannelSide[0] = stereo ? 1 : 0;
            w.m_nPlayChannelSide[1] = stereo ? 2 : 0;
        }
    } else {
        w.m_bFilePerPlayChannel = true;
    }
    // The setup record's rate is cast to int, as the wizard field needs.
    w.m_nSampleRate = static_cast<int>(TheSetup().SampleRate);
    for (int j = 0; j < sc::kMaxOutputs; ++j) {
        const auto k = static_cast<std::size_t>(j);
        // Every output slot is written, so a mark left from an earlier run beyond the current
        // output count is cleared. With 2 outputs and marks {true, true, true, false}, only
        // outputs 0 and 1 play.
        const bool selected = j < m_nOutputChannels && m_bOutputSelected[k];
        w.m_bPlayChannel[k] = selected;
        if (!selected) continue;
        w.m_strPlayChannelFile[k] = PlaybackFileName(j);
        // Only the per-channel format reads the side from the radio buttons. In the single-stereo
        // format, outputs 0 and 1 keep the sides set above.
        if (m_nPlaybackFormat == sc::kFilePerChannel) {
            w.m_nPlayChannelSide[k] = sc::PlayChannelSide(IsShown(sc::kLeftButtons[k]),
                                                          IsDlgButtonChecked(sc::kRightButtons[k]) == BST_CHECKED);
        }
        // The label is built after the side is settled, so the scope caption names the side that
        // will play.
        m_strOutputLabel[k] = sc::PlayChannelLabel(w.m_strPlayChannelFile[k], w.m_nPlayChannelSide[k]);
        // Output strips come after the input strips, so output j is strip kFirstOutput + j.
        ShowScope(sc::kFirstOutput + j);
    }
}

void CSoundCardDlg::PrepareRecording() {
    CAudioWizard& w = m_AudioWizard;
    w.m_nSampleRate = static_cast<int>(TheSetup().SampleRate);
    w.m_nChannels = m_nInputChannels;
    // Two channels are the stereo stream itself, one file; more travel in it sample by sample,
    // each marked one to a file of its own.
    w.m_bSplitChannels = m_nInputChannels != 2;
    // Like the output loop, this writes every slot, so no channel from an earlier run stays marked
    // for recording.
    for (int i = 0; i < sc::kMaxInputs; ++i) {
        const bool selected = i < m_nInputChannels && m_bInputSelected[static_cast<std::size_t>(i)];
        w.m_bRecordChannel[i] = selected;
        if (selected) ShowScope(i);
    }
}

// The engine mode must be stored before this runs. Play-and-record prepares both sides, playback
// first, and only then starts the engine.
void CSoundCardDlg::StartAudioRun() {
    const int mode = m_AudioWizard.m_nMode.load();
    if (mode == AUDIO_MODE_PLAY || mode == AUDIO_MODE_PLAY_RECORD) PreparePlayback();
    if (mode == AUDIO_MODE_RECORD || mode == AUDIO_MODE_PLAY_RECORD) PrepareRecording();
    StartEngine();
}

// The transport mode is set to idle before the looks refresh, because UpdateDiagramLooks reads it
// to re-enable the start buttons.
void CSoundCardDlg::ResetRunView() {
    m_StatusLine.SetWindowText("");
    m_RunProgress.ShowWindow(SW_HIDE);
    for (const sc::Strip& strip : sc::Strips()) {
        if (COSCView* scope = Scope(strip.scope)) scope->ShowWindow(SW_HIDE);
    }
    m_nTransportMode = sc::kTransportIdle;
    UpdateDiagramLooks();
}

// Code 0 ends the run the way Stop does, so a recording is offered for saving. Any other code
// stops and resets without saving, except a lost recording device during a recording.
void CSoundCardDlg::OnAudioRunEnded(WPARAM code) {
    // A recording whose device went is whole up to then and is saved as at Stop.
    const bool recording =
        m_nTransportMode == sc::kTransportRecording || m_nTransportMode == sc::kTransportPlayingAndRecording;
    if (code == 0 || (code == kRecordingDeviceStopped && recording)) {
        OnRecordPlay();
        return;
    }
    StopAudioRun();
    ResetRunView();
}

// Does nothing if the strip has no scope or the payload does not carry channel buffers. The byte
// count becomes a sample count, so 2048 bytes per channel give 1024 samples. An empty result draws
// nothing.
void CSoundCardDlg::FeedScope(int strip, const MessagePayload* payload, int buffer, LPARAM bytesPerChannel,
                              const std::string& label) {
    COSCView* scope = Scope(sc::Strips()[static_cast<std::size_t>(strip)].scope);
    const auto* channels = dynamic_cast<const AudioChannelsPayload*>(payload);
    if (scope == nullptr || channels == nullptr) return;
    std::vector<std::int16_t> samples =
        ChannelSamples(*channels, buffer, static_cast<std::size_t>(bytesPerChannel) / sizeof(std::int16_t));
    if (!samples.empty()) scope->Display(samples.data(), static_cast<int>(samples.size()), label);
}

// Messages from a run other than the one the guard takes are dropped. Input strips come first, so
// channel i uses strip i and payload buffer i.
LRESULT CSoundCardDlg::OnAudioUpdate(WPARAM, LPARAM bytesPerChannel, std::unique_ptr<MessagePayload> payload) {
    if (!m_RunGuard.Takes(AudioRunOf(payload.get()))) return 0;
    const CAudioWizard& w = m_AudioWizard;
    switch (ClassifyFeed(true, bytesPerChannel, w.m_bMicRunning.load() != 0, w.m_bSpeakerRunning.load() != 0,
                         w.m_nMode.load())) {
    case FeedKind::Progress:
        if (const auto* progress = dynamic_cast<const AudioProgressPayload*>(payload.get())) {
            // The percent is narrowed to int16 for the progress bar, whose range PreparePlayback
            // set to 0–100.
            m_RunProgress.SetPos(static_cast<std::int16_t>(progress->percent));
        }
        break;
    case FeedKind::Buffers:
        for (int i = 0; i < m_nInputChannels; ++i) {
            if (m_bInputSelected[static_cast<std::size_t>(i)]) {
                FeedScope(i, payload.get(), i, bytesPerChannel, RecordedLabel(i + 1));
            }
        }
        break;
    case FeedKind::Ignore:
        break;
    }
    return 0;
}

// Only buffer feeds reach the output scopes. Buffer j in the payload belongs to output j, shown on
// strip kFirstOutput + j under the label PreparePlayback built.
LRESULT CSoundCardDlg::OnAudioPlayed(WPARAM, LPARAM bytesPerChannel, std::unique_ptr<MessagePayload> payload) {
    if (!m_RunGuard.Takes(AudioRunOf(payload.get()))) return 0;
    const CAudioWizard& w = m_AudioWizard;
    if (ClassifyFeed(false, bytesPerChannel, w.m_bMicRunning.load() != 0, w.m_bSpeakerRunning.load() != 0,
                     w.m_nMode.load()) != FeedKind::Buffers) {
        return 0;
    }
    for (int j = 0; j < m_nOutputChannels; ++j) {
        const auto k = static_cast<std::size_t>(j);
        if (m_bOutputSelected[k]) FeedScope(sc::kFirstOutput + j, payload.get(), j, bytesPerChannel, m_strOutputLabel[k]);
    }
    return 0;
}

}  // namespace kv
