#pragma once
// The HID backend of the simulated devices: lists the plugged ones, in the order they were added,
// under paths of their own, and opens them.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/hid/HidBackend.h"
#include "sim/SimulatedDevice.h"

namespace kv {

class SimulatedHidBackend final : public HidBackend {
public:
    // Adds a device and returns its path.
    std::string AddDevice(std::shared_ptr<SimulatedDevice> device);
    // Moves a device to a new path, as a device that re-enumerated under another node.
    std::string MoveDevice(const SimulatedDevice& device);
    // Runs first in every operation on the backend and on every handle it opened (also those
    // opened before), on the thread making it: where a cable pulled meanwhile from another thread
    // takes effect, before the operation looks at the device. Empty: nothing runs.
    void SetBeforeEachUse(std::function<void()> before) { *m_beforeEachUse = std::move(before); }

    std::vector<HidInterfaceInfo> Enumerate() override;
    bool ReadInfo(const std::string& path, HidInterfaceInfo& info) override;
    HidOpenResult Open(const std::string& path, bool read, bool write) override;

private:
    struct Entry {
        std::string path;
        std::shared_ptr<SimulatedDevice> device;
        int pathGeneration = 0;
    };
    // A device that came back under a new node gets its new path here.
    void Refresh(Entry& entry);
    static HidInterfaceInfo InfoOf(const Entry& entry);
    const Entry* Find(const std::string& path);
    // What SetBeforeEachUse gave, when it gave something.
    void BeforeUse() const;
    std::string NextPath();

    std::shared_ptr<std::function<void()>> m_beforeEachUse = std::make_shared<std::function<void()>>();
    std::vector<Entry> m_entries;
    int m_nextNode = 0;
};

}  // namespace kv
