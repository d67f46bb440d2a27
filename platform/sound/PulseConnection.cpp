/*
 * Owns a PulseAudio threaded main loop and one context on it, and turns the library's asynchronous
 * callbacks into blocking calls with a time limit. Connect creates or re-creates the context and
 * waits until it is ready or has failed. Run starts an operation under the main loop's lock and
 * then waits through WaitUntil, which sleeps on a condition variable that callbacks wake through
 * Notify. A generation counter kept under a separate wait mutex lets a waiter notice any Notify
 * that came after it last checked its predicate. ListSinks and ListSources build device lists on
 * top of Connect and Run.
 */
#include "platform/sound/PulseConnection.h"

#include <chrono>

namespace kv {

// If the loop cannot start it is freed and m_loop stays null, so Connect fails at once and the
// destructor does nothing.
PulseConnection::PulseConnection() {
    m_loop = pa_threaded_mainloop_new();
    if (m_loop != nullptr && pa_threaded_mainloop_start(m_loop) < 0) {
        pa_threaded_mainloop_free(m_loop);
        m_loop = nullptr;
    }
}

// The context is dropped under the loop's lock before the loop thread is stopped, so no state
// callback reaches an object that is being destroyed.
PulseConnection::~PulseConnection() {
    if (m_loop == nullptr) return;
    {
        Lock lock(*this);
        DropContext();
    }
    pa_threaded_mainloop_stop(m_loop);
    pa_threaded_mainloop_free(m_loop);
}

void PulseConnection::DropContext() {
    if (m_context == nullptr) return;
    // The callback is cleared first so that disconnecting does not call back into this object.
    pa_context_set_state_callback(m_context, nullptr, nullptr);
    pa_context_disconnect(m_context);
    pa_context_unref(m_context);
    m_context = nullptr;
}

void PulseConnection::OnContextState(pa_context*, void* self) {
    static_cast<PulseConnection*>(self)->Notify();
}

void PulseConnection::Notify() {
    {
        std::lock_guard<std::mutex> lock(m_waitMutex);
        // A counter rather than a flag: a Notify that lands between a waiter's check and its wait
        // still leaves the value changed.
        ++m_generation;
    }
    m_cv.notify_all();
}

bool PulseConnection::WaitUntil(const std::function<bool()>& pred, unsigned timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        unsigned long seen;
        {
            std::lock_guard<std::mutex> g(m_waitMutex);
            // The generation is read before pred is checked, so a callback that changes the state
            // just after the check still moves the counter past `seen` and ends the wait.
            seen = m_generation;
        }
        {
            Lock lock(*this);
            if (pred()) return true;
        }
        bool woken;
        {
            std::unique_lock<std::mutex> g(m_waitMutex);
            woken = m_cv.wait_until(g, deadline, [&] { return m_generation != seen; });
        }
        // The wait mutex is let go first: callbacks hold the main loop's lock and take the
        // wait mutex in Notify, so holding it while taking the main loop's lock would deadlock.
        if (!woken) {
            // After a time-out pred is checked once more, which catches a change that arrived
            // right at the deadline.
            Lock lock(*this);
            return pred();
        }
    }
}

bool PulseConnection::Connect() {
    if (m_loop == nullptr) return false;
    // Whole connect attempts are serialized, so two callers never create two contexts.
    std::lock_guard<std::mutex> guard(m_connectMutex);
    {
        Lock lock(*this);
        if (m_context != nullptr) {
            const pa_context_state_t st = pa_context_get_state(m_context);
            if (st == PA_CONTEXT_READY) return true;
            if (PA_CONTEXT_IS_GOOD(st)) {
                // Another caller's attempt is still under way; wait for it below.
            } else {
                DropContext();
            }
        }
        if (m_context == nullptr) {
            pa_mainloop_api* api = pa_threaded_mainloop_get_api(m_loop);
            m_context = pa_context_new(api, "kv210control");
            if (m_context == nullptr) return false;
            pa_context_set_state_callback(m_context, &PulseConnection::OnContextState, this);
            // With PA_CONTEXT_NOAUTOSPAWN a missing server makes the connect fail instead of
            // starting a server.
            if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
                DropContext();
                return false;
            }
        }
    }
    // Waits for a settled state: ready, failed or terminated, or the context gone.
    const bool settled = WaitUntil([this] {
        return m_context == nullptr || !PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context)) ||
               pa_context_get_state(m_context) == PA_CONTEXT_READY;
    });
    Lock lock(*this);
    if (settled && m_context != nullptr && pa_context_get_state(m_context) == PA_CONTEXT_READY) {
        return true;
    }
    // Every outcome other than ready, including a time-out while still connecting, discards the
    // context so that the next Connect starts afresh.
    DropContext();
    return false;
}

bool PulseConnection::Run(const std::function<pa_operation*()>& start, const bool& done,
                          unsigned timeoutMs) {
    pa_operation* op;
    {
        Lock lock(*this);
        op = start();
        // A null operation means the request never started, so there is nothing to wait for or to
        // unref.
        if (op == nullptr) return false;
    }
    const bool finished = WaitUntil([&] { return done; }, timeoutMs);
    Lock lock(*this);
    if (!finished) pa_operation_cancel(op);
    // The reference that start returned is released both after success and after a time-out.
    pa_operation_unref(op);
    return finished;
}

namespace {

struct ListRequest {
    PulseConnection* connection;
    std::vector<WaveDeviceCaps>* out;
    bool done = false;
    bool ok = true;
};

// A missing description falls back to the server name, and a null name becomes empty.
WaveDeviceCaps Caps(const char* name, const char* description, const pa_sample_spec& ss) {
    WaveDeviceCaps caps;
    caps.id = name != nullptr ? name : "";
    caps.productName = description != nullptr ? description : caps.id;
    caps.channels = ss.channels;
    caps.samplesPerSec = ss.rate;
    return caps;
}

// A list callback's end mark (eol != 0) closes the request: negative when the list failed.
bool AtEnd(ListRequest* req, int eol) {
    if (eol == 0) return false;
    req->ok = eol > 0;
    req->done = true;
    req->connection->Notify();
    return true;
}

// info is read only while eol is 0; the end mark carries no entry.
void OnSink(pa_context*, const pa_sink_info* info, int eol, void* user) {
    auto* req = static_cast<ListRequest*>(user);
    if (AtEnd(req, eol)) return;
    req->out->push_back(Caps(info->name, info->description, info->sample_spec));
}

void OnSource(pa_context*, const pa_source_info* info, int eol, void* user) {
    auto* req = static_cast<ListRequest*>(user);
    if (AtEnd(req, eol)) return;
    // A sink's monitor carries the sink's name in its description and would be found before
    // the microphone it is not.
    if (info->monitor_of_sink != PA_INVALID_INDEX) return;
    req->out->push_back(Caps(info->name, info->description, info->sample_spec));
}

// Runs one device-list request on the connection; `out` is left empty unless the whole list came.
bool ListDevices(PulseConnection& connection, std::vector<WaveDeviceCaps>& out,
                 const std::function<pa_operation*(ListRequest&)>& start) {
    out.clear();
    if (!connection.Connect()) return false;
    // req lives on this stack frame and the callbacks write through its pointers, which is why Run
    // cancels the operation on time-out before this frame returns.
    ListRequest req{&connection, &out};
    const bool ran = connection.Run([&] { return start(req); }, req.done);
    // A list that failed or timed out part-way is thrown away rather than returned half-filled.
    if (!ran || !req.ok) out.clear();
    return ran && req.ok;
}

}  // namespace

bool PulseConnection::ListSinks(std::vector<WaveDeviceCaps>& out) {
    return ListDevices(*this, out, [this](ListRequest& req) {
        return pa_context_get_sink_info_list(m_context, &OnSink, &req);
    });
}

bool PulseConnection::ListSources(std::vector<WaveDeviceCaps>& out) {
    return ListDevices(*this, out, [this](ListRequest& req) {
        return pa_context_get_source_info_list(m_context, &OnSource, &req);
    });
}

}  // namespace kv
