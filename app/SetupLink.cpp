#include "app/SetupLink.h"

namespace kv {

namespace {

// No link installed: a protocol object that is never opened, so every exchange fails at once.
class NoDevice final : public SetupLink {
public:
    CHIDProtocol& Protocol() override { return m_protocol; }
    bool Connect(int) override { return false; }
    bool IsConnected() override { return false; }
    bool ResetDevice() override { return false; }
    bool HasMinimumFirmware() override { return false; }
    bool ReadHardwareConfiguration(HardwareConfiguration&) override { return false; }
    bool IsConfigurationLocked() override { return false; }

private:
    CHIDProtocol m_protocol;
};

SetupLink* g_link = nullptr;

}  // namespace

void SetSetupLink(SetupLink* link) { g_link = link; }

SetupLink& TheSetupLink() {
    if (g_link != nullptr) return *g_link;
    static NoDevice noDevice;
    return noDevice;
}

}  // namespace kv
