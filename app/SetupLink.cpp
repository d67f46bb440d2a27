#include "app/SetupLink.h"

namespace kv {

namespace {

class NoDevice final : public SetupLink {
public:
    bool IsConnected() override { return false; }
    bool ReadHardwareConfiguration(int&) override { return false; }
    bool IsConfigurationLocked() override { return false; }
};

NoDevice g_noDevice;
SetupLink* g_link = nullptr;

}  // namespace

void SetSetupLink(SetupLink* link) { g_link = link; }

SetupLink& TheSetupLink() { return g_link != nullptr ? *g_link : g_noDevice; }

}  // namespace kv
