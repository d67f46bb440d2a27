#pragma once
// Where HID interfaces come from: the machine's hidraw nodes, or the simulated device. The device
// layer asks the current backend; the tool installs the simulated one for --simulated-device and
// tests install theirs.

#include <memory>
#include <string>
#include <vector>

#include "platform/hid/HidHandle.h"
#include "platform/hid/HidTypes.h"

namespace kv {

struct HidOpenResult {
    std::unique_ptr<HidHandle> handle;  // null when the open failed
    HidOpenError error = HidOpenError::None;
};

class HidBackend {
public:
    virtual ~HidBackend() = default;

    // Every present interface, in a stable order.
    virtual std::vector<HidInterfaceInfo> Enumerate() = 0;
    // The information of one interface by its path; false when it cannot be read.
    virtual bool ReadInfo(const std::string& path, HidInterfaceInfo& info) = 0;
    // Opens the path for reading and/or writing. Neither gives a handle that only proves the
    // interface is there.
    virtual HidOpenResult Open(const std::string& path, bool read, bool write) = 0;
};

// The hidraw backend on /sys and /dev unless another was installed.
HidBackend& CurrentHidBackend();
// Installs a backend (null restores the hidraw one) and returns the one it replaces.
std::shared_ptr<HidBackend> SetHidBackend(std::shared_ptr<HidBackend> backend);

}  // namespace kv
