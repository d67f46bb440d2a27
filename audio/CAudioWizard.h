#pragma once
// The record and play engine every panel owns. The panel fills the public fields and calls Start;
// the engine opens the files, finds the wave devices by name and runs a speaker thread (plays a
// file, or one file per channel) and/or a microphone thread (records to a file, one mono file per
// channel, or passes the sound on to a monitor device). The threads report to the window with
// WM_AUDIO_FINISHED, WM_AUDIO_UPDATE and WM_AUDIO_PLAYED (see AudioMessages.h); Stop ends a run.
// A file to play that the run also records into is played as it was when the run started.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "audio/AudioMessages.h"
#include "audio/CWavFileReader.h"
#include "audio/CWavFileWriter.h"
#include "platform/system/WindowMessages.h"

namespace kv {

enum AudioMode : int {
    AUDIO_MODE_PLAY = 0,
    AUDIO_MODE_RECORD = 1,
    AUDIO_MODE_MONITOR = 2,
    AUDIO_MODE_PLAY_RECORD = 3,
    AUDIO_MODE_PLAY_MONITOR = 4,
    AUDIO_MODE_RECORD_PAUSED = 5,
    AUDIO_MODE_PLAY_PAUSED = 6,
    AUDIO_MODE_PLAY_RECORD_PAUSED = 7,
};

class CAudioWizard {
public:
    CAudioWizard();
    // Stops a run that is still going, then completes the record files.
    ~CAudioWizard();
    CAudioWizard(const CAudioWizard&) = delete;
    CAudioWizard& operator=(const CAudioWizard&) = delete;

    // 1 when the threads were started (or the mode starts none), 0 after a failure: its box has
    // been shown and Stop has run.
    int Start(HWND window);
    // Ends a run: both threads have ended and the playback files are closed when it returns.
    int Stop();
    // Waits until the playback device is present (m_nDeviceWaitPasses × m_nDeviceWaitIntervalMs
    // at most), then opens and closes it once.
    void WaitForPlaybackDevice();

    // The first wave-out (wave-in) device whose product name contains the text; an empty text
    // matches the first device; −1 when none does.
    static int FindWaveOutDevice(const std::string& text);
    static int FindWaveInDevice(const std::string& text);

    // Bytes per buffer of a plain playback file, and of the microphone thread.
    static std::uint32_t PlayBufferSize(unsigned channels, unsigned samplesPerSec);
    static std::uint32_t RecordBufferSize(unsigned channels, unsigned samplesPerSec);

    // How each thread of the last run ended: 100/102 (speaker), 200/202/203/204/102 (microphone);
    // 0 while it runs or when it was not started.
    int SpeakerExitCode() const { return m_nSpeakerExit.load(); }
    int MicExitCode() const { return m_nMicExit.load(); }
    // The number of the run the last Start began (1, 2, …; 0 before the first). Every message
    // the run's threads post carries it.
    int RunId() const { return m_nRunId; }

    // Set by the owner before Start.
    bool m_bRecordChannel[6];
    bool m_bPlayChannel[4];
    bool m_bSplitChannels;
    bool m_bFilePerPlayChannel;
    std::string m_strPlayChannelFile[4];
    int m_nPlayChannelSide[4];
    // The owner may switch loop play on and off while the speaker thread runs.
    std::atomic<bool> m_bLoop;
    std::string m_strRecordFile;
    std::string m_strPlayFile;
    std::string m_strRecordDevice;
    std::string m_strPlayDevice;
    std::string m_strMonitorDevice;
    // Written by the engine only; the owner reads them.
    std::atomic<int> m_bMicRunning;
    std::atomic<int> m_bSpeakerRunning;
    // The owner may switch between a mode and its paused form while the threads run.
    std::atomic<int> m_nMode;
    int m_nSampleRate;
    int m_nChannels;
    int m_nPlayChannels;
    int m_nWaveInId;
    int m_nWaveOutId;
    HWND m_hNotifyWnd;
    std::unique_ptr<CWavFileWriter> m_pWriter[6];
    CWavFileReader m_reader[4];
    // WaitForPlaybackDevice's patience.
    int m_nDeviceWaitPasses;
    unsigned m_nDeviceWaitIntervalMs;

private:
    struct Worker {
        std::thread thread;
        bool ended = true;  // guarded by m_threadMutex
    };

    int Fail(const std::string& text, const char* caption = "Audio Wizard");
    // Whether writer i has a record file in a run that records, and its name.
    bool HasRecordFile(int i) const;
    std::string RecordFileName(int i) const;
    // Posts to the run's window, stamped with the run's number.
    void Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
              std::unique_ptr<AudioRunPayload> payload = nullptr);
    void PostChannels(HWND window, UINT message, std::unique_ptr<AudioChannelsPayload> payload,
                      LPARAM bytesPerChannel);
    void RunSpeaker();
    void RunMicrophone();
    int SpeakerThread();
    int MicrophoneThread();
    void EndWorker(Worker& w);
    bool WaitWorker(Worker& w, unsigned milliseconds);
    void JoinWorkers();
    void CloseReaders();
    void FinishRecordFiles(int mode);
    void ReportWriteFailure(bool& reported);

    std::mutex m_threadMutex;
    std::condition_variable m_threadCv;
    Worker m_pSpeakerThread;
    Worker m_pMicThread;
    std::atomic<int> m_nSpeakerExit{0};
    std::atomic<int> m_nMicExit{0};
    int m_nRunId = 0;  // written by Start while no thread runs
};

}  // namespace kv
