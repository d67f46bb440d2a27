#pragma once
// What the setup object asks of the program-wide device link while choosing an algorithm: whether
// a device answers, and the board's memory type that selects the firmware folder. The link
// installs itself here; with nothing installed there is no device.

namespace kv {

class SetupLink {
public:
    virtual ~SetupLink() = default;
    virtual bool IsConnected() = 0;
    // The board's memory type (0 parallel flash, other values SPI flash); false when it cannot
    // be read.
    virtual bool ReadHardwareConfiguration(int& memoryType) = 0;
    // The unit is in its locked state (its configuration cannot be read by design).
    virtual bool IsConfigurationLocked() = 0;
};

// Not owned; nullptr removes it.
void SetSetupLink(SetupLink* link);
SetupLink& TheSetupLink();

}  // namespace kv
