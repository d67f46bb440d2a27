/*
 * Records what the audio code posts and the UI tasks it queues, all behind one mutex, so a test
 * can read or wait on them from its own thread. The constructor installs the object as message
 * poster and UI-thread invoker, and the destructor undoes both. Post appends and wakes any waiter;
 * WaitUntil and WaitFor block for at most ten seconds; RunUiTasks takes the queued tasks out and
 * runs them. All and Of return copies whose payloads are shared with the stored messages through
 * shared_ptr.
 */
#include "tests/audio/CapturedMessages.h"

#include <cstring>
#include <thread>

namespace kv::test {

namespace {
constexpr auto kPatience = std::chrono::seconds(10);
}  // namespace

std::vector<std::int16_t> CapturedMessage::Samples(int i) const {
    // wParam is read as the address of an array of channel pointers and lParam as a byte count, so
    // 640 bytes give 320 samples; a null entry yields an empty vector.
    const auto* addresses = reinterpret_cast<const char* const*>(wParam);
    std::vector<std::int16_t> s;
    if (addresses[i] == nullptr) return s;
    s.resize(static_cast<std::size_t>(lParam) / 2);
    std::memcpy(s.data(), addresses[i], s.size() * 2);
    return s;
}

CapturedMessages::CapturedMessages() {
    SetMessagePoster(this);
    // Tasks are queued, not run, so a message box waits until the test calls RunUiTasks.
    SetUiThreadInvoker([this](UiTask task) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_tasks.push_back(std::move(task));
    });
}

CapturedMessages::~CapturedMessages() {
    SetMessagePoster(nullptr);
    SetUiThreadInvoker(nullptr);
}

bool CapturedMessages::Post(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                            std::unique_ptr<MessagePayload> payload) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The unique_ptr payload becomes a shared_ptr, which is what lets All and Of copy
        // messages.
        m_messages.push_back({window, message, wParam, lParam, std::move(payload)});
    }
    m_cv.notify_all();
    return true;
}

std::vector<CapturedMessage> CapturedMessages::All() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_messages;
}

std::vector<CapturedMessage> CapturedMessages::Of(UINT message) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<CapturedMessage> out;
    for (const auto& m : m_messages) {
        if (m.message == message) out.push_back(m);
    }
    return out;
}

bool CapturedMessages::WaitUntil(
    const std::function<bool(const std::vector<CapturedMessage>&)>& pred) {
    std::unique_lock<std::mutex> lock(m_mutex);
    // The predicate is checked before the first wait and runs with m_mutex held, so it must not
    // call All or Of, which lock the same non-recursive mutex.
    return m_cv.wait_for(lock, kPatience, [&] { return pred(m_messages); });
}

bool CapturedMessages::WaitFor(UINT message, std::size_t count) {
    // Counts every message so far, not only new ones; to wait for a later one, pass the earlier
    // count plus one.
    return WaitUntil([&](const std::vector<CapturedMessage>& all) {
        std::size_t n = 0;
        for (const auto& m : all) n += m.message == message ? 1 : 0;
        return n >= count;
    });
}

void CapturedMessages::RunUiTasks() {
    std::vector<UiTask> tasks;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Tasks run outside the lock, so a task may post or queue another; one queued meanwhile
        // waits for the next call.
        tasks.swap(m_tasks);
    }
    for (auto& t : tasks) t();
}

std::size_t CapturedMessages::PendingUiTasks() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_tasks.size();
}

std::vector<std::int16_t> RecordedSamples(const std::vector<CapturedMessage>& all, int channel, HWND window) {
    std::vector<std::int16_t> samples;
    for (const CapturedMessage& m : all) {
        // Messages whose lParam is 2 are playback progress, not buffers, and are skipped.
        if (m.message != WM_AUDIO_UPDATE || m.lParam == 2) continue;  // 2: the playback progress
        if (window != nullptr && m.window != window) continue;
        const auto part = m.Samples(channel);
        samples.insert(samples.end(), part.begin(), part.end());
    }
    return samples;
}

bool Eventually(const std::function<bool()>& pred) {
    // The predicate is called at least once; once the deadline has passed, the result is false
    // without a final check.
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace kv::test
