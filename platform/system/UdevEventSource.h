#pragma once
// The device manager daemon's notices through libudev's monitor, filtered to hidraw nodes. The
// daemon sends them once its rules have run, so a node it announces is already open to the user
// the shipped rule names.

#include <memory>
#include <string>

#include "platform/system/DeviceEventSource.h"

struct udev;
struct udev_monitor;

namespace kv {

class UdevEventSource final : public DeviceEventSource {
public:
    ~UdevEventSource() override;
    UdevEventSource(const UdevEventSource&) = delete;
    UdevEventSource& operator=(const UdevEventSource&) = delete;

    // True while a device manager daemon runs on this machine.
    static bool DaemonRuns();
    // The daemon's hidraw notices; nullptr with the reason when the monitor cannot be had.
    static std::unique_ptr<UdevEventSource> Open(std::string& error);

    int Descriptor() const override;
    std::vector<WPARAM> TakeNotices() override;
    const char* Name() const override { return "udev"; }

private:
    UdevEventSource(udev* context, udev_monitor* monitor) : m_udev(context), m_monitor(monitor) {}

    udev* m_udev;
    udev_monitor* m_monitor;
};

}  // namespace kv
