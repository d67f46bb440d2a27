/*
 * Connects the real udev and kernel monitors to the DeviceEventSources hooks, and picks a source
 * by trying the daemon first, but only when it runs, then falling back to the kernel.
 */
#include "platform/system/DeviceEventSource.h"

#include "platform/system/KernelEventSource.h"
#include "platform/system/UdevEventSource.h"

namespace kv {

DeviceEventSources SystemDeviceEventSources() {
    DeviceEventSources sources;
    sources.daemonRuns = &UdevEventSource::DaemonRuns;
    sources.openDaemon = [](std::string& error) -> std::unique_ptr<DeviceEventSource> {
        return UdevEventSource::Open(error);
    };
    sources.openKernel = [](std::string& error) -> std::unique_ptr<DeviceEventSource> {
        return KernelEventSource::Open(error);
    };
    return sources;
}

std::unique_ptr<DeviceEventSource> ChooseDeviceEventSource(const DeviceEventSources& sources, std::string& error) {
    error.clear();
    std::string daemonError;
    if (sources.daemonRuns && sources.daemonRuns() && sources.openDaemon) {
        if (auto daemon = sources.openDaemon(daemonError)) return daemon;
    }
    std::string kernelError;
    if (sources.openKernel) {
        if (auto kernel = sources.openKernel(kernelError)) return kernel;
    }
    // Both reasons are kept. For example, a daemon failing with "A" and a kernel failing with "B"
    // gives "A; B". When the daemon was never tried, only the kernel's reason is given.
    error = daemonError.empty() ? kernelError : daemonError + "; " + kernelError;
    return nullptr;
}

}  // namespace kv
