#include "audio/CAudioWizard.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <system_error>
#include <vector>

#include "audio/AudioMessages.h"
#include "audio/CWavePlayer.h"
#include "audio/CWaveRecorder.h"
#include "audio/SplitFileName.h"
#include "platform/sound/SoundClock.h"
#include "platform/sound/SoundSystem.h"
#include "platform/sound/WaveHeaderFlags.h"
#include "platform/sound/WaveSlotRotation.h"
#include "platform/system/MessagePump.h"
#include "platform/system/PrivateFileCopy.h"
#include "platform/system/PromptService.h"

namespace kv {

namespace {

constexpr int kPoolBuffers = 6;
constexpr unsigned kPollMs = 1;
constexpr unsigned kIdleMs = 100;
constexpr unsigned kRecordWaitMs = 1000;
constexpr int kRecordTimeouts = 3;
constexpr unsigned kMicStopWaitMs = 3000;
constexpr unsigned kSpeakerStopWaitMs = 1000;
// How long the end of a playback may take to leave the sound system's own buffer.
constexpr unsigned kDrainMs = 2000;

std::string Format(const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// Worker threads never show a box themselves: the user-interface thread does, and neither the
// worker nor that thread waits for the answer (the thread may be in the middle of something, a
// device change that belongs to the same failure, say). What the worker's own box would have
// held back until the user answered it is `afterAnswer`.
void BoxFromWorker(const std::string& text, const std::string& caption, unsigned style,
                   std::function<void()> afterAnswer = {}) {
    PostToUiThread([text, caption, style, afterAnswer = std::move(afterAnswer)]() mutable {
        Prompts().ShowBoxWithoutWaiting(nullptr, text, caption, style, std::move(afterAnswer));
    });
}

// Posts to a run's window, stamped with the run's number. Needs no engine: it may come after the
// run, from the user-interface thread.
void PostStamped(HWND window, int run, UINT message, WPARAM wParam, LPARAM lParam,
                 std::unique_ptr<AudioRunPayload> payload) {
    if (!payload) payload = std::make_unique<AudioRunPayload>();
    payload->runId = run;
    PostMessage(window, message, wParam, lParam, std::move(payload));
}

// Waits, kPollMs at a time, until the player has given the buffer back; false when the thread
// is told to stop first.
bool Reclaim(CWavePlayer& player, CWaveBuffer* buffer, const std::atomic<int>& running) {
    while (!player.Unprepare(buffer)) {
        if (!running) return false;
        SoundSleep(kPollMs);
    }
    return true;
}

bool Plays(int mode) {
    return mode == AUDIO_MODE_PLAY || mode == AUDIO_MODE_PLAY_RECORD ||
           mode == AUDIO_MODE_PLAY_MONITOR;
}

bool Records(int mode) {
    return mode == AUDIO_MODE_RECORD || mode == AUDIO_MODE_PLAY_RECORD ||
           mode == AUDIO_MODE_RECORD_PAUSED || mode == AUDIO_MODE_PLAY_RECORD_PAUSED;
}

std::uint32_t PerChannelSize(unsigned rate, std::uint32_t top) {
    if (rate < 12000) return 1024;
    if (rate < 18000) return 2048;
    if (rate < 40000) return 3072;
    if (rate < 48000) return 5120;
    return top;
}

int FindDevice(const std::vector<WaveDeviceCaps>& list, const std::string& text) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].productName.find(text) != std::string::npos) return static_cast<int>(i);
    }
    return -1;
}

// Whether `written` is, or may be, the file `played` names (the same device and inode, whatever
// the names): only when `written` surely does not exist, or surely is another file, is it not.
bool MayBeSameFile(const std::string& played, const std::string& written) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(written, ec);
    if (status.type() == fs::file_type::not_found) return false;
    const bool same = fs::equivalent(played, written, ec);
    return same || ec;
}

// Copies every `stride`-th 16-bit sample, starting at sample `first`, into `out`.
void Gather(const char* block, std::uint32_t frames, unsigned stride, unsigned first,
            std::vector<char>& out) {
    out.resize(static_cast<std::size_t>(frames) * 2);
    for (std::uint32_t f = 0; f < frames; ++f) {
        std::memcpy(out.data() + 2 * f, block + 2 * (static_cast<std::size_t>(f) * stride + first),
                    2);
    }
}

}  // namespace

CAudioWizard::CAudioWizard()
    : m_bRecordChannel{},
      m_bPlayChannel{},
      m_bSplitChannels(false),
      m_bFilePerPlayChannel(false),
      m_nPlayChannelSide{1, 1, 1, 1},
      m_bLoop(false),
      m_bMicRunning(0),
      m_bSpeakerRunning(0),
      m_nMode(AUDIO_MODE_PLAY),
      m_nSampleRate(16000),
      m_nChannels(1),
      m_nPlayChannels(2),
      m_nWaveInId(-1),
      m_nWaveOutId(-1),
      m_hNotifyWnd(nullptr),
      m_nDeviceWaitPasses(40),
      m_nDeviceWaitIntervalMs(500) {}

CAudioWizard::~CAudioWizard() {
    Stop();
    // The writers complete their files as they go.
}

std::uint32_t CAudioWizard::PlayBufferSize(unsigned channels, unsigned samplesPerSec) {
    return channels * PerChannelSize(samplesPerSec, 8192);
}

std::uint32_t CAudioWizard::RecordBufferSize(unsigned channels, unsigned samplesPerSec) {
    return channels * PerChannelSize(samplesPerSec, 6144);
}

int CAudioWizard::FindWaveOutDevice(const std::string& text) {
    return FindDevice(Sound().WaveOutDevices(), text);
}

int CAudioWizard::FindWaveInDevice(const std::string& text) {
    return FindDevice(Sound().WaveInDevices(), text);
}

void CAudioWizard::Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                        std::unique_ptr<AudioRunPayload> payload) {
    PostStamped(window, m_nRunId, message, wParam, lParam, std::move(payload));
}

void CAudioWizard::PostChannels(HWND window, UINT message, std::unique_ptr<AudioChannelsPayload> p,
                                LPARAM bytesPerChannel) {
    const auto wParam = reinterpret_cast<WPARAM>(p->addresses.data());
    Post(window, message, wParam, bytesPerChannel, std::move(p));
}

int CAudioWizard::Fail(const std::string& text, const char* caption) {
    // Start runs on the user-interface thread: the box is shown here and now.
    Prompts().MessageBox(nullptr, text, caption, MB_ICONEXCLAMATION);
    Stop();
    return 0;
}

int CAudioWizard::Start(HWND window) {
    // A previous run's threads are gone before anything they used is touched again.
    Stop();
    ++m_nRunId;
    m_hNotifyWnd = window;
    const int mode = m_nMode.load();
    if (mode < AUDIO_MODE_PLAY || mode > AUDIO_MODE_PLAY_MONITOR) return 1;
    const bool play = Plays(mode);
    const bool capture = mode != AUDIO_MODE_PLAY;
    const int channels = std::max(1, m_nChannels);

    if (play) {
        // The record files are created afresh below, before the speaker reads a byte: a file to
        // play that is one of them is played from a copy of what it holds now.
        std::vector<std::string> written;
        if (Records(mode)) {
            for (int i = 0; i < 6; ++i) {
                if (HasRecordFile(i)) written.push_back(RecordFileName(i));
            }
        }
        const auto openToPlay = [&written](CWavFileReader& r, const std::string& name) {
            for (const std::string& w : written) {
                if (!MayBeSameFile(name, w)) continue;
                // The reader keeps the copy for as long as it has it open; when it cannot be
                // made the file is not played, and the run does not start to record over it.
                const PrivateFileCopy copy(name);
                return copy.Made() ? r.Open(copy.Name()) : 0;
            }
            return r.Open(name);
        };
        if (m_bFilePerPlayChannel) {
            const int rate = m_nSampleRate * 2 / channels;
            for (int i = 0; i < std::min(m_nPlayChannels, 4); ++i) {
                if (!m_bPlayChannel[i]) continue;
                CWavFileReader& r = m_reader[i];
                const std::string& name = m_strPlayChannelFile[i];
                const std::string unusable =
                    Format("Unable to open file for playback channel %d:  \n%s", i + 1,
                           name.c_str());
                if (openToPlay(r, name) != 1) {
                    return Fail(name.empty() ? Format("File name for channel %d is empty.   ", i + 1)
                                             : unusable);
                }
                if ((r.GetChannels() != 1 && r.GetChannels() != 2) || r.GetBitsPerSample() != 16) {
                    return Fail(unusable);
                }
                if (static_cast<int>(r.GetSamplesPerSec()) != rate) {
                    return Fail(Format("The current setup supports wav files with %d samples per "
                                       "second, \nwhile channel %d file has %d samples per second",
                                       rate, i + 1, static_cast<int>(r.GetSamplesPerSec())));
                }
            }
        } else {
            if (openToPlay(m_reader[0], m_strPlayFile) != 1 || m_reader[0].GetChannels() == 0) {
                return Fail(Format("Unable to open file for playback:  \n%s", m_strPlayFile.c_str()));
            }
            m_nSampleRate = static_cast<int>(m_reader[0].GetSamplesPerSec());
        }
        m_nWaveOutId = FindWaveOutDevice(m_strPlayDevice);
    }

    if (mode == AUDIO_MODE_PLAY_MONITOR &&
        FindWaveOutDevice(m_strMonitorDevice) == FindWaveOutDevice(m_strPlayDevice)) {
        return Fail("You should select playback audio device from the 'Tools' menu.   ",
                    "Monitoring Device");
    }

    if (capture) {
        const CWaveFormat format =
            m_bSplitChannels
                ? CWaveFormat(1, static_cast<std::uint32_t>(2 * m_nSampleRate / channels), 16)
                : CWaveFormat(static_cast<std::uint16_t>(channels),
                              static_cast<std::uint32_t>(m_nSampleRate), 16);
        for (int i = 0; i < 6; ++i) {
            m_pWriter[i].reset();
            if (!HasRecordFile(i)) continue;
            m_pWriter[i] = std::make_unique<CWavFileWriter>();
            if (mode != AUDIO_MODE_RECORD && mode != AUDIO_MODE_PLAY_RECORD) continue;
            if (m_pWriter[i]->Create(RecordFileName(i), format) != 1) {
                return Fail(Format("Unable to open file for recording:   \n%s",
                                   m_strRecordFile.c_str()));
            }
        }
        m_nWaveInId = FindWaveInDevice(m_strRecordDevice);
    }

    auto launch = [this](Worker& w, std::atomic<int>& running, std::atomic<int>& exit,
                         void (CAudioWizard::*body)()) {
        exit = 0;
        running = 1;
        {
            std::lock_guard<std::mutex> lock(m_threadMutex);
            w.ended = false;
        }
        try {
            w.thread = std::thread(body, this);
            return true;
        } catch (const std::system_error&) {
            running = 0;
            std::lock_guard<std::mutex> lock(m_threadMutex);
            w.ended = true;
            return false;
        }
    };
    if (play && !launch(m_pSpeakerThread, m_bSpeakerRunning, m_nSpeakerExit,
                        &CAudioWizard::RunSpeaker)) {
        return Fail("Unable to create SpeakerThread");
    }
    if (capture &&
        !launch(m_pMicThread, m_bMicRunning, m_nMicExit, &CAudioWizard::RunMicrophone)) {
        return Fail("Unable to create MicThread");
    }
    return 1;
}

bool CAudioWizard::HasRecordFile(int i) const {
    return i == 0 || (m_bSplitChannels && m_bRecordChannel[i]);
}

std::string CAudioWizard::RecordFileName(int i) const {
    return m_bSplitChannels ? SplitChannelFileName(m_strRecordFile, i + 1) : m_strRecordFile;
}

void CAudioWizard::RunSpeaker() {
    m_nSpeakerExit = SpeakerThread();
    EndWorker(m_pSpeakerThread);
}

void CAudioWizard::RunMicrophone() {
    m_nMicExit = MicrophoneThread();
    EndWorker(m_pMicThread);
}

void CAudioWizard::EndWorker(Worker& w) {
    {
        std::lock_guard<std::mutex> lock(m_threadMutex);
        w.ended = true;
    }
    m_threadCv.notify_all();
}

bool CAudioWizard::WaitWorker(Worker& w, unsigned milliseconds) {
    std::unique_lock<std::mutex> lock(m_threadMutex);
    return GetSoundClock().WaitFor(m_threadCv, lock, milliseconds, [&w] { return w.ended; });
}

void CAudioWizard::JoinWorkers() {
    for (Worker* w : {&m_pMicThread, &m_pSpeakerThread}) {
        if (w->thread.joinable() && w->thread.get_id() != std::this_thread::get_id()) {
            w->thread.join();
        }
    }
}

int CAudioWizard::Stop() {
    m_bMicRunning = 0;
    WaitWorker(m_pMicThread, kMicStopWaitMs);
    m_bSpeakerRunning = 0;
    WaitWorker(m_pSpeakerThread, kSpeakerStopWaitMs);
    // The waits may run out on a device that hangs; the readers are still closed only after
    // the threads have let go of them.
    JoinWorkers();
    CloseReaders();
    return 1;
}

void CAudioWizard::CloseReaders() {
    for (CWavFileReader& r : m_reader) r.Close();
}

void CAudioWizard::FinishRecordFiles(int mode) {
    if (!Records(mode)) return;
    for (int i = 0; i < 6; ++i) {
        const bool mine = m_bSplitChannels ? m_bRecordChannel[i] : i == 0;
        if (mine && m_pWriter[i]) m_pWriter[i]->Finish();
    }
}

void CAudioWizard::ReportWriteFailure(bool& reported) {
    if (reported) return;
    reported = true;
    BoxFromWorker("Unable to write to recording file", "Audio Wizard", MB_ICONEXCLAMATION);
}

void CAudioWizard::WaitForPlaybackDevice() {
    for (int pass = 0; pass < m_nDeviceWaitPasses; ++pass) {
        m_nWaveOutId = FindWaveOutDevice(m_strPlayDevice);
        if (m_nWaveOutId != -1) break;
        SoundSleep(m_nDeviceWaitIntervalMs);
    }
    CWavePlayer player;
    player.SetBufferCount(kPoolBuffers);
    const CWaveFormat format(1, 16000, 16);
    player.SetFormat(format, 1024);
    player.m_nDeviceId = static_cast<std::uint32_t>(m_nWaveOutId);
    if (player.Open(format) == 1) player.Close();
}

int CAudioWizard::SpeakerThread() {
    const bool perChannel = m_bFilePerPlayChannel;
    const int playChannels = std::clamp(m_nPlayChannels, 0, 4);
    unsigned slots;
    std::uint32_t bufferSize;
    CWaveFormat format(2, static_cast<std::uint32_t>(m_nSampleRate), 16);
    if (perChannel) {
        slots = m_nPlayChannels == 2 ? 2 : 6;
        bufferSize = slots * 2048;
    } else {
        slots = m_reader[0].GetChannels();
        format = CWaveFormat(*m_reader[0].GetFormat());
        bufferSize = PlayBufferSize(slots, m_reader[0].GetSamplesPerSec());
    }
    const std::uint32_t frameBytes = std::max<std::uint32_t>(1, format.nBlockAlign);

    // A device that cannot be opened, or that goes away while it plays, ends the run the same way.
    auto deviceFailed = [this] {
        Post(m_hNotifyWnd, WM_AUDIO_FINISHED, 102, 0);
        BoxFromWorker("Unable to open audio device for playback.  ", "SpeakerThread", MB_OK);
    };
    CWavePlayer player;
    player.SetBufferCount(kPoolBuffers);
    player.SetFormat(format, bufferSize);
    player.m_nDeviceId = static_cast<std::uint32_t>(m_nWaveOutId);
    if (player.Open(format) != 1) {
        deviceFailed();
        m_bSpeakerRunning = 0;
        return 102;
    }

    // Per-channel runs: one buffer per played channel; the progress follows the longest file.
    std::vector<std::vector<char>> channel;
    int progress = 0;
    if (perChannel) {
        channel.assign(static_cast<std::size_t>(playChannels), std::vector<char>(bufferSize));
        std::uint32_t largest = 0;
        for (int i = 0; i < playChannels; ++i) {
            if (m_bPlayChannel[i] && m_reader[i].GetDataSize() > largest) {
                largest = m_reader[i].GetDataSize();
                progress = i;
            }
        }
    }
    unsigned shift = 0;
    if (perChannel && WaveSlotsRotate()) {
        if (m_nSampleRate == 48000) shift = 2;
        if (m_nSampleRate == 96000) shift = 4;
    }

    int index = 0;
    bool finished = false;
    bool readSinceRewind = false;
    bool failed = false;
    while (m_bSpeakerRunning) {
        if (finished || !Plays(m_nMode.load())) {
            SoundSleep(kIdleMs);
            continue;
        }
        CWaveBuffer* buffer = player.GetBuffer(index);
        if (!Reclaim(player, buffer, m_bSpeakerRunning)) break;
        // A pause that came while the buffer was still playing holds back what would follow it.
        if (!Plays(m_nMode.load())) continue;

        char* block = buffer->GetData();
        std::uint32_t length = 0;
        std::uint32_t share[4] = {};
        std::uint32_t largestShare = 0;
        if (!perChannel) {
            // The stream takes whole frames only: data that ends in part of a frame would leave
            // its last buffer unplayed for ever, so that part is dropped.
            length = m_reader[0].Read(block, bufferSize / frameBytes * frameBytes);
            length -= length % frameBytes;
        } else {
            for (int i = 0; i < playChannels; ++i) {
                if (!m_bPlayChannel[i]) continue;
                const unsigned c = m_reader[i].GetChannels();
                char* dst = channel[static_cast<std::size_t>(i)].data();
                const std::uint32_t got = m_reader[i].Read(dst, c * bufferSize / slots);
                if (c == 2) {
                    // Keep the chosen side, gathered at the front of the channel's buffer.
                    const std::uint32_t frames = got / 4;
                    const std::uint32_t side = m_nPlayChannelSide[i] == 2 ? 2 : 0;
                    for (std::uint32_t f = 0; f < frames; ++f) {
                        std::memmove(dst + 2 * f, dst + 4 * f + side, 2);
                    }
                    share[i] = frames * 2;
                } else {
                    share[i] = got & ~1u;
                }
                largestShare = std::max(largestShare, share[i]);
            }
            length = slots * largestShare;
            for (std::uint32_t j = 0; j < largestShare / 2; ++j) {
                for (unsigned k = 0; k < slots; ++k) {
                    const unsigned ch = (k + shift) % slots;
                    char* out = block + 2 * (static_cast<std::size_t>(j) * slots + k);
                    if (ch < static_cast<unsigned>(playChannels) && m_bPlayChannel[ch] &&
                        2 * j + 2 <= share[ch]) {
                        std::memcpy(out, channel[ch].data() + 2 * j, 2);
                    } else {
                        out[0] = out[1] = 0;
                    }
                }
            }
        }

        if (length > 0) {
            readSinceRewind = true;
            buffer->SetLength(length);
            player.Prepare(buffer);
            index = (index + 1) % kPoolBuffers;
            if (!player.Write(buffer)) {
                failed = true;
                break;
            }
            if (!m_bSpeakerRunning) break;

            // The scopes get their own copy of what was just queued.
            auto played = std::make_unique<AudioChannelsPayload>();
            const std::uint32_t perSlot = length / slots;
            const std::uint32_t frames = perSlot / 2;
            if (perChannel) {
                for (int i = 0; i < playChannels; ++i) {
                    if (!m_bPlayChannel[i]) continue;
                    auto& copy = played->channels[static_cast<std::size_t>(i)];
                    copy.assign(perSlot, 0);
                    std::memcpy(copy.data(), channel[static_cast<std::size_t>(i)].data(),
                                std::min(perSlot, share[i]));
                    played->addresses[static_cast<std::size_t>(i)] = copy.data();
                }
            } else if (slots == 1) {
                played->channels[0].assign(block, block + length);
                played->addresses[0] = played->addresses[1] = played->channels[0].data();
            } else {
                // Stereo: left and right; more channels: the first two feed the scopes.
                Gather(block, frames, slots, 0, played->channels[0]);
                Gather(block, frames, slots, 1, played->channels[1]);
                played->addresses[0] = played->channels[0].data();
                played->addresses[1] = played->channels[1].data();
            }
            PostChannels(m_hNotifyWnd, WM_AUDIO_PLAYED, std::move(played), perSlot);

            const CWavFileReader& r = m_reader[progress];
            auto percent = std::make_unique<AudioProgressPayload>();
            percent->percent = r.GetDataSize() == 0
                                   ? 0
                                   : static_cast<std::uint32_t>(
                                         static_cast<std::uint64_t>(r.GetBytesRead()) * 100 /
                                         r.GetDataSize());
            const auto wParam = reinterpret_cast<WPARAM>(&percent->percent);
            Post(m_hNotifyWnd, WM_AUDIO_UPDATE, wParam, 2, std::move(percent));
            continue;
        }

        if (m_bLoop) {
            // A file with nothing to play must not turn the loop into a spin.
            if (!readSinceRewind) SoundSleep(kIdleMs);
            readSinceRewind = false;
            for (int i = 0; i < (perChannel ? playChannels : 1); ++i) {
                if (!perChannel || m_bPlayChannel[i]) m_reader[i].SeekData(0);
            }
            continue;
        }

        // The end of the data: it has been played only once every queued buffer is back and
        // the sound system's own buffer has run empty.
        for (int i = 0; i < kPoolBuffers && m_bSpeakerRunning; ++i) {
            const CWaveBuffer* b = player.GetBuffer(i);
            while (m_bSpeakerRunning && (LoadFlags(*b) & WHDR_INQUEUE) != 0) SoundSleep(kPollMs);
        }
        if (!m_bSpeakerRunning) break;
        // A stream that died before its end came out is no playback to the end.
        if (!player.Drain(kDrainMs)) {
            failed = true;
            break;
        }
        SoundSleep(kIdleMs);
        if (!m_bSpeakerRunning) break;
        Post(m_hNotifyWnd, WM_AUDIO_FINISHED, 0, 0);
        finished = true;
    }

    player.Reset();
    player.Close();
    if (failed && m_bSpeakerRunning) deviceFailed();
    m_bSpeakerRunning = 0;
    SoundSleep(10);
    return failed ? 102 : 100;
}

int CAudioWizard::MicrophoneThread() {
    const bool split = m_bSplitChannels;
    const int channels = std::max(1, m_nChannels);
    const auto rate = static_cast<std::uint32_t>(m_nSampleRate);
    CWaveFormat format(2, rate, 16);
    if (!split) {
        format = CWaveFormat(static_cast<std::uint16_t>(channels), rate, 16);
        for (bool& b : m_bRecordChannel) b = false;
        m_bRecordChannel[0] = true;
        m_bRecordChannel[1] = channels == 2;
    }
    const std::uint32_t bufferSize = RecordBufferSize(static_cast<unsigned>(channels), rate);

    CWaveRecorder recorder;
    recorder.SetBufferCount(kPoolBuffers);
    recorder.SetFormat(format, bufferSize);
    recorder.m_nDeviceId = static_cast<std::uint32_t>(m_nWaveInId);
    if (recorder.Open(format) != 1) {
        Post(m_hNotifyWnd, WM_AUDIO_FINISHED, 202, 0);
        m_bMicRunning = 0;
        return 202;
    }
    auto closeRecorder = [&recorder] {
        recorder.Stop();
        recorder.Reset();
        recorder.Close();
    };
    if (recorder.QueueAllBuffers() != 1) {
        BoxFromWorker("Unable to create record Queue\nStopping test", "MicrophoneThread", MB_OK);
        closeRecorder();
        Post(m_hNotifyWnd, WM_AUDIO_FINISHED, 203, 0);
        m_bMicRunning = 0;
        return 203;
    }

    CWavePlayer monitor;
    const int startMode = m_nMode.load();
    const bool monitoring =
        startMode == AUDIO_MODE_MONITOR || startMode == AUDIO_MODE_PLAY_MONITOR;
    if (monitoring) {
        monitor.SetBufferCount(kPoolBuffers);
        monitor.SetFormat(format, bufferSize);
        monitor.m_nDeviceId = static_cast<std::uint32_t>(FindWaveOutDevice(m_strMonitorDevice));
        if (monitor.Open(format) != 1) {
            closeRecorder();
            Post(m_hNotifyWnd, WM_AUDIO_FINISHED, 102, 0);
            BoxFromWorker("Unable to open audio device for monitoring.  ", "MicrophoneThread",
                          MB_OK);
            m_bMicRunning = 0;
            return 102;
        }
    }

    recorder.ResetEvent();
    recorder.Start();
    int index = 0;
    int monitorIndex = 0;
    bool writeFailed = false;
    const auto handBack = [&recorder, &index](CWaveBuffer* buffer) {
        recorder.Prepare(buffer);
        recorder.AddBuffer(buffer);
        index = (index + 1) % recorder.GetBufferCount();
    };
    while (m_bMicRunning) {
        CWaveBuffer* buffer = recorder.GetBuffer(index);
        int timeouts = 0;
        while (!buffer->IsDone() && m_bMicRunning) {
            if (recorder.Wait(kRecordWaitMs) == WAIT_TIMEOUT && ++timeouts == kRecordTimeouts) {
                // The microphone delivers nothing (its device may have gone). The run ends
                // here, with complete record files, and the window is told as of any device
                // that failed, so that it does not go on showing a run; told once the box has
                // been answered, since what it does then (offer a copy of the recording) is
                // for after the box, not over it.
                m_bMicRunning = 0;
                m_bSpeakerRunning = 0;
                FinishRecordFiles(m_nMode.load());
                closeRecorder();
                monitor.Reset();
                monitor.Close();
                BoxFromWorker("Unable to open the microphone", "Audio Wizard", MB_ICONEXCLAMATION,
                              [window = m_hNotifyWnd, run = m_nRunId] {
                                  PostStamped(window, run, WM_AUDIO_FINISHED, 204, 0, nullptr);
                              });
                return 204;
            }
        }
        if (!m_bMicRunning) break;

        recorder.Unprepare(buffer);
        const int mode = m_nMode.load();
        if (mode == AUDIO_MODE_RECORD_PAUSED || mode == AUDIO_MODE_PLAY_RECORD_PAUSED) {
            // A pause takes effect at once: what the device recorded meanwhile goes back to it
            // unwritten, rather than waiting in its queue to be written after the pause.
            handBack(buffer);
            continue;
        }
        const char* data = buffer->GetData();
        const std::uint32_t n = buffer->GetBytesRecorded();
        const bool recording = mode == AUDIO_MODE_RECORD || mode == AUDIO_MODE_PLAY_RECORD;
        auto update = std::make_unique<AudioChannelsPayload>();
        if (!split) {
            if (recording) {
                if (m_pWriter[0] && m_pWriter[0]->Write(data, n) < 0) {
                    ReportWriteFailure(writeFailed);
                }
            } else if (monitoring) {
                CWaveBuffer* out = monitor.GetBuffer(monitorIndex);
                if (Reclaim(monitor, out, m_bMicRunning)) {
                    std::memcpy(out->GetData(), data, n);
                    out->SetLength(n);
                    monitor.Prepare(out);
                    monitorIndex = (monitorIndex + 1) % kPoolBuffers;
                    monitor.Write(out);
                }
            }
            if (channels == 2) {
                Gather(data, n / 4, 2, 0, update->channels[0]);
                Gather(data, n / 4, 2, 1, update->channels[1]);
                update->addresses[0] = update->channels[0].data();
                update->addresses[1] = update->channels[1].data();
            } else {
                update->channels[0].assign(data, data + n);
                update->addresses[0] = update->channels[0].data();
            }
        } else {
            // Sample k of the stereo stream belongs to channel k mod channels.
            const std::uint32_t perChannel = n / static_cast<std::uint32_t>(channels);
            for (int i = 0; i < std::min(channels, 6); ++i) {
                if (!m_bRecordChannel[i]) continue;
                auto& samples = update->channels[static_cast<std::size_t>(i)];
                Gather(data, perChannel / 2, static_cast<unsigned>(channels),
                       static_cast<unsigned>(i), samples);
                update->addresses[static_cast<std::size_t>(i)] = samples.data();
                if (recording && m_pWriter[i] &&
                    m_pWriter[i]->Write(samples.data(),
                                        static_cast<std::uint32_t>(samples.size())) < 0) {
                    ReportWriteFailure(writeFailed);
                }
            }
        }
        PostChannels(m_hNotifyWnd, WM_AUDIO_UPDATE, std::move(update),
                     n / static_cast<std::uint32_t>(channels));

        handBack(buffer);
    }

    closeRecorder();
    const int mode = m_nMode.load();
    if (Records(mode)) {
        FinishRecordFiles(mode);
    } else {
        monitor.Reset();
        monitor.Close();
    }
    SoundSleep(10);
    return 200;
}

}  // namespace kv
