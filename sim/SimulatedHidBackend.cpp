/*
 * Keeps devices in the order they were added, each with a path drawn from a counter, so no path
 * repeats. Every public call first runs the shared before-use hook, then refreshes the paths of
 * devices whose path generation changed, so a device that re-enumerated is found only under its
 * new path and only while plugged.
 */
#include "sim/SimulatedHidBackend.h"

#include <utility>

#include "sim/SimulatedHidHandle.h"

namespace kv {

std::string SimulatedHidBackend::NextPath() { return "/dev/simulated/hidraw" + std::to_string(m_nextNode++); }

std::string SimulatedHidBackend::AddDevice(std::shared_ptr<SimulatedDevice> device) {
    // Stored so that the first Refresh does not move a device that was just added.
    const int generation = device->PathGeneration();
    m_entries.push_back(Entry{NextPath(), std::move(device), generation});
    return m_entries.back().path;
}

std::string SimulatedHidBackend::MoveDevice(const SimulatedDevice& device) {
    for (Entry& entry : m_entries) {
        if (entry.device.get() == &device) {
            entry.path = NextPath();
            return entry.path;
        }
    }
    // Empty when the device was never added.
    return {};
}

HidInterfaceInfo SimulatedHidBackend::InfoOf(const Entry& entry) {
    HidInterfaceInfo info;
    info.path = entry.path;
    info.attributes.VendorID = entry.device->Identity().vendorId;
    info.attributes.ProductID = entry.device->Identity().productId;
    info.attributes.VersionNumber = entry.device->Identity().versionNumber;
    info.caps = entry.device->Caps();
    info.usesReportIds = entry.device->UsesReportIds();
    return info;
}

void SimulatedHidBackend::Refresh(Entry& entry) {
    const int generation = entry.device->PathGeneration();
    if (generation != entry.pathGeneration) {
        entry.pathGeneration = generation;
        entry.path = NextPath();
    }
}

// Refreshes entries as it walks them, so the old path of a moved device never matches.
const SimulatedHidBackend::Entry* SimulatedHidBackend::Find(const std::string& path) {
    for (Entry& entry : m_entries) {
        Refresh(entry);
        if (entry.path == path && entry.device->IsPlugged()) return &entry;
    }
    return nullptr;
}

void SimulatedHidBackend::BeforeUse() const {
    // The pointer is made with the backend and only the function inside it is replaced, so only
    // that function can be empty.
    if (*m_beforeEachUse) (*m_beforeEachUse)();
}

std::vector<HidInterfaceInfo> SimulatedHidBackend::Enumerate() {
    BeforeUse();
    std::vector<HidInterfaceInfo> list;
    for (Entry& entry : m_entries) {
        Refresh(entry);
        if (entry.device->IsPlugged()) list.push_back(InfoOf(entry));
    }
    return list;
}

bool SimulatedHidBackend::ReadInfo(const std::string& path, HidInterfaceInfo& info) {
    BeforeUse();
    const Entry* entry = Find(path);
    if (!entry) return false;
    info = InfoOf(*entry);
    return true;
}

HidOpenResult SimulatedHidBackend::Open(const std::string& path, bool read, bool write) {
    BeforeUse();
    HidOpenResult result;
    const Entry* entry = Find(path);
    if (!entry) {
        result.error = HidOpenError::NotFound;
        return result;
    }
    // Checked in this order: unknown or unplugged path, access denial (only when read or write is
    // asked), then refused read opens; an open asking for neither still gets a handle.
    if ((read || write) && entry->device->DeniesAccess()) {
        result.error = HidOpenError::AccessDenied;
        return result;
    }
    if (read && entry->device->RefusesReadOpens()) {
        result.error = HidOpenError::Other;
        return result;
    }
    // The handle shares the hook's pointer, so a later SetBeforeEachUse reaches handles that are
    // already open.
    result.handle = std::make_unique<SimulatedHidHandle>(entry->device, read, write, m_beforeEachUse);
    return result;
}

}  // namespace kv
