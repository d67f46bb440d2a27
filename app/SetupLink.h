#pragma once
// The program-wide device link as the setup object uses it: the CHIDProtocol that carries every
// setup exchange, and the connection-level operations around it (connecting to a device family
// with full identification, the reset that restarts the device, the firmware and board checks).
// The application installs the link it builds at start; with nothing installed there is no device.

#include "link/CHIDProtocol.h"

namespace kv {

// Device families as connecting names them.
inline constexpr int kMainDeviceFamily = -3;
inline constexpr int kOtherModelFamily = -6;  // the other model line that runs this firmware

struct HardwareConfiguration {
    int memoryType = 0;  // 0 parallel flash, anything else SPI flash
    int clockMHz = 108;  // the slow clock is what a board that cannot say runs at
};

class SetupLink {
public:
    virtual ~SetupLink() = default;
    virtual CHIDProtocol& Protocol() = 0;
    // Selects a device of the family, opens it and identifies it in full. True only when the
    // device is open afterwards: one listed but not readable by the user does not count.
    virtual bool Connect(int family) = 0;
    virtual bool IsConnected() = 0;
    // Resets the connected device and waits until it is back (pumping messages meanwhile).
    virtual bool ResetDevice() = 0;
    virtual bool HasMinimumFirmware() = 0;
    // False when it cannot be read; `config` then keeps what it held.
    virtual bool ReadHardwareConfiguration(HardwareConfiguration& config) = 0;
    // The unit is in its locked state (its configuration cannot be read by design).
    virtual bool IsConfigurationLocked() = 0;
};

// Not owned; nullptr removes it.
void SetSetupLink(SetupLink* link);
SetupLink& TheSetupLink();

}  // namespace kv
