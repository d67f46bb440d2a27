#pragma once
// The machine's HID interfaces through hidraw: identity and report descriptor from sysfs (readable
// without opening the node, which the user often may not), reports through /dev/hidrawN.

#include <string>

#include "platform/hid/HidBackend.h"

namespace kv {

class HidrawBackend final : public HidBackend {
public:
    // The roots are parameters so that tests can point them at a tree of their own.
    explicit HidrawBackend(std::string sysRoot = "/sys", std::string devRoot = "/dev");

    std::vector<HidInterfaceInfo> Enumerate() override;
    bool ReadInfo(const std::string& path, HidInterfaceInfo& info) override;
    HidOpenResult Open(const std::string& path, bool read, bool write) override;

private:
    bool ReadNodeInfo(const std::string& nodeName, HidInterfaceInfo& info) const;
    std::string NodeNameOf(const std::string& path) const;

    std::string m_sysRoot;
    std::string m_devRoot;
};

}  // namespace kv
