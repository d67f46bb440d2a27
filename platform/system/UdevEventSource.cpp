/*
 * Turns the device manager daemon's hidraw events into device-change codes through a libudev
 * monitor that the object owns. Open builds the context and then the monitor, each held in a
 * unique pointer so a failing step frees what came before. Only after every step succeeds does it
 * hand both raw handles to the object, whose destructor unrefs them. TakeNotices drains every
 * device waiting on the monitor, turns each into a UeventMessage, and keeps the codes that
 * DeviceChangeCode yields.
 */
#include "platform/system/UdevEventSource.h"

#include <libudev.h>

#include <cerrno>
#include <cstring>

#include "platform/system/DeviceChangeNotice.h"
#include "platform/system/UeventMessage.h"

namespace kv {

namespace {

// One deleter type serves every libudev handle, with the overload chosen by the pointer type.
struct UdevUnref {
    void operator()(udev* u) const { udev_unref(u); }
    void operator()(udev_monitor* m) const { udev_monitor_unref(m); }
    void operator()(udev_device* d) const { udev_device_unref(d); }
    void operator()(udev_queue* q) const { udev_queue_unref(q); }
};

template <class T>
using UdevPtr = std::unique_ptr<T, UdevUnref>;

// libudev getters return null for a field the device lacks; an empty string keeps the message
// fields valid.
std::string Text(const char* s) { return s != nullptr ? s : ""; }

}  // namespace

UdevEventSource::~UdevEventSource() {
    udev_monitor_unref(m_monitor);
    udev_unref(m_udev);
}

bool UdevEventSource::DaemonRuns() {
    UdevPtr<udev> context(udev_new());
    if (!context) return false;
    UdevPtr<udev_queue> queue(udev_queue_new(context.get()));
    // Without a queue object, the daemon is taken as not running.
    return queue && udev_queue_get_udev_is_active(queue.get()) != 0;
}

std::unique_ptr<UdevEventSource> UdevEventSource::Open(std::string& error) {
    UdevPtr<udev> context(udev_new());
    if (!context) {
        error = std::string("cannot use libudev: ") + std::strerror(errno);
        return nullptr;
    }
    UdevPtr<udev_monitor> monitor(udev_monitor_new_from_netlink(context.get(), "udev"));
    if (!monitor) {
        error = std::string("cannot open the device manager's events: ") + std::strerror(errno);
        return nullptr;
    }
    if (udev_monitor_filter_add_match_subsystem_devtype(monitor.get(), "hidraw", nullptr) < 0 ||
        udev_monitor_enable_receiving(monitor.get()) < 0) {
        error = std::string("cannot listen to the device manager's events: ") + std::strerror(errno);
        return nullptr;
    }
    // Ownership passes to the object only here, once nothing more can fail.
    return std::unique_ptr<UdevEventSource>(new UdevEventSource(context.release(), monitor.release()));
}

int UdevEventSource::Descriptor() const { return udev_monitor_get_fd(m_monitor); }

std::vector<WPARAM> UdevEventSource::TakeNotices() {
    std::vector<WPARAM> notices;
    for (;;) {
        // Cleared first so that the errno read after a null result comes from this receive and not
        // from an earlier call.
        errno = 0;
        UdevPtr<udev_device> device(udev_monitor_receive_device(m_monitor));
        if (!device) {
            if (errno == EINTR) continue;
            // Events were lost while we were slow: the window looks again.
            if (errno == ENOBUFS) {
                notices.push_back(DBT_DEVNODES_CHANGED);
                continue;
            }
            // Nothing more is waiting (EAGAIN), or the monitor failed: the next poll tells.
            return notices;
        }
        UeventMessage message;
        message.action = Text(udev_device_get_action(device.get()));
        message.subsystem = Text(udev_device_get_subsystem(device.get()));
        message.devPath = Text(udev_device_get_devpath(device.get()));
        message.devName = Text(udev_device_get_devnode(device.get()));
        // Actions other than add, remove and change give no code and are skipped.
        if (const auto code = message.DeviceChangeCode()) notices.push_back(*code);
    }
}

}  // namespace kv
