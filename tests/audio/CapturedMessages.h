#pragma once
// Catches what the audio threads post and hand to the user-interface thread: every posted message
// with its payload, and every UI task (message boxes) queued until the test runs them on its own
// thread. Installs itself for its lifetime.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "audio/AudioMessages.h"
#include "platform/system/MessagePump.h"
#include "platform/system/WindowMessages.h"

namespace kv::test {

struct CapturedMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    std::shared_ptr<MessagePayload> payload;

    const AudioChannelsPayload* Channels() const {
        return dynamic_cast<const AudioChannelsPayload*>(payload.get());
    }
    // The samples of channel entry i (through wParam, as a window reads them).
    std::vector<std::int16_t> Samples(int i) const;
    std::uint32_t Percent() const { return *reinterpret_cast<const std::uint32_t*>(wParam); }
};

class CapturedMessages final : public MessagePoster {
public:
    CapturedMessages();
    ~CapturedMessages() override;
    CapturedMessages(const CapturedMessages&) = delete;
    CapturedMessages& operator=(const CapturedMessages&) = delete;

    bool Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
              std::unique_ptr<MessagePayload> payload) override;

    std::vector<CapturedMessage> All() const;
    std::vector<CapturedMessage> Of(UINT message) const;
    // Waits (real time, 10 s at most) until pred holds over the messages so far.
    bool WaitUntil(const std::function<bool(const std::vector<CapturedMessage>&)>& pred);
    // Waits until `count` messages of the kind have arrived.
    bool WaitFor(UINT message, std::size_t count = 1);

    // Runs the UI tasks handed over so far, on the calling thread.
    void RunUiTasks();
    std::size_t PendingUiTasks() const;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    std::vector<CapturedMessage> m_messages;
    std::vector<UiTask> m_tasks;
};

// Channel `channel` of the recorded buffers among `all` (progress messages left out), one
// buffer after the other; only those posted to `window` when one is given.
std::vector<std::int16_t> RecordedSamples(const std::vector<CapturedMessage>& all, int channel,
                                          HWND window = nullptr);

// Polls a condition every millisecond for up to 10 s of real time.
bool Eventually(const std::function<bool()>& pred);

}  // namespace kv::test
