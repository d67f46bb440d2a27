/*
 * Registers the window for simulated notices, then, when a source opened, starts a thread that
 * polls the source together with an eventfd stop signal and posts each notice as WM_DEVICECHANGE.
 * The destructor unregisters, writes to the eventfd to wake the thread and joins it.
 */
#include "platform/system/DeviceChangeMonitor.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/system/DeviceChangeNotice.h"
#include "platform/system/KernelEventSource.h"

namespace kv {

DeviceChangeMonitor::DeviceChangeMonitor(HWND window) : m_window(window) {
    m_source = ChooseDeviceEventSource(SystemDeviceEventSources(), m_error);
    Start();
}

DeviceChangeMonitor::DeviceChangeMonitor(HWND window, UniqueFd events) : m_window(window) {
    // An invalid descriptor leaves m_source null, so Start registers the window but starts no
    // thread.
    if (events.Valid()) m_source = std::make_unique<KernelEventSource>(std::move(events));
    Start();
}

DeviceChangeMonitor::DeviceChangeMonitor(HWND window, std::unique_ptr<DeviceEventSource> source)
    : m_window(window), m_source(std::move(source)) {
    Start();
}

void DeviceChangeMonitor::Start() {
    RegisterDeviceChangeWindow(this, m_window);
    if (!m_source) return;
    m_stop = UniqueFd(::eventfd(0, EFD_CLOEXEC));
    if (!m_stop.Valid()) {
        m_error = std::string("cannot create the monitor's stop signal: ") + std::strerror(errno);
        // Without a stop signal the thread could never be ended, so the source is dropped and
        // Listening() turns false.
        m_source.reset();
        return;
    }
    m_thread = std::thread([this] { Run(); });
}

DeviceChangeMonitor::~DeviceChangeMonitor() {
    UnregisterDeviceChangeWindow(this);
    if (m_thread.joinable()) {
        const std::uint64_t one = 1;
        (void)::write(m_stop.Get(), &one, sizeof one);
        m_thread.join();
    }
}

void DeviceChangeMonitor::Run() {
    pollfd fds[2] = {{m_source->Descriptor(), POLLIN, 0}, {m_stop.Get(), POLLIN, 0}};
    for (;;) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // The stop signal is checked first, so a wake-up that reports both ends the thread without
        // reading the source.
        if (fds[1].revents != 0) return;
        if (fds[0].revents & POLLIN) {
            for (const WPARAM code : m_source->TakeNotices()) PostMessage(m_window, WM_DEVICECHANGE, code, 0);
        } else if (fds[0].revents != 0) {
            return;  // the event source is gone
        }
    }
}

}  // namespace kv
