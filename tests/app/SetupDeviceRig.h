#pragma once
// The program-wide link for setup-transfer tests: a real CHIDProtocol talking to a simulated
// device that holds a whole setup, on the virtual clock. Connecting, identification and the
// device reset are stood in for here (select the device, open it, copy the simulated identity),
// as the tests need nothing more of them.

#include <cstdint>
#include <memory>
#include <vector>

#include "app/SetupLink.h"
#include "link/CHIDProtocol.h"
#include "link/ViewerChannel.h"
#include "platform/hid/HidBackend.h"
#include "platform/system/VirtualClock.h"
#include "sim/SimulatedHidBackend.h"
#include "sim/SimulatedSetupDevice.h"

namespace kv::test {

class NoViewer final : public ViewerChannel {
public:
    bool Find() override { return false; }
    void Deliver(const ViewerRecord&) override {}
};

class SetupDeviceRig final : public SetupLink {
public:
    SetupDeviceRig()
        : backend(std::make_shared<SimulatedHidBackend>()),
          device(std::make_shared<SimulatedSetupDevice>(clock)),
          m_viewer(std::make_shared<NoViewer>()) {
        m_previousBackend = SetHidBackend(backend);
        m_previousViewer = SetViewerChannel(m_viewer);
        backend->AddDevice(device);
        SetSetupLink(this);
    }
    ~SetupDeviceRig() override {
        SetSetupLink(nullptr);
        protocol.CloseDevice();
        SetHidBackend(m_previousBackend);
        SetViewerChannel(m_previousViewer);
    }
    SetupDeviceRig(const SetupDeviceRig&) = delete;
    SetupDeviceRig& operator=(const SetupDeviceRig&) = delete;

    CHIDProtocol& Protocol() override { return protocol; }
    bool Connect(int family) override {
        families.push_back(family);
        protocol.CloseDevice();
        if (!device->IsPlugged() || family != kMainDeviceFamily || refuseConnectAfter == 0) return false;
        if (refuseConnectAfter > 0) --refuseConnectAfter;
        EnumerateHidDevices(protocol.m_devices);
        protocol.m_deviceCount = static_cast<int32_t>(protocol.m_devices.size());
        protocol.m_deviceIndex = 0;
        protocol.OpenDevice(true);
        protocol.m_algorithmId = static_cast<uint32_t>(device->algorithmId);
        protocol.m_protocolLevel = device->protocolLevel;
        protocol.m_firmwareNumber = device->firmwareNumber;
        protocol.m_productId = device->Identity().productId;
        return protocol.m_open;
    }
    bool IsConnected() override { return protocol.m_open; }
    bool ResetDevice() override {
        device->PowerCycle();
        return true;
    }
    bool HasMinimumFirmware() override { return device->minimumFirmware; }
    bool ReadHardwareConfiguration(HardwareConfiguration& config) override {
        if (!configReadable) return false;
        config.memoryType = device->memoryType;
        config.clockMHz = device->clockMHz;
        return true;
    }
    bool IsConfigurationLocked() override { return false; }

    // What was written since the last call: command words as 2 bytes, requests as 8.
    std::vector<std::vector<uint8_t>> Sent() {
        std::vector<std::vector<uint8_t>> sent;
        const auto& transcript = device->Transcript();
        for (size_t i = m_seen; i < transcript.size(); ++i) {
            const auto& b = transcript[i].bytes;
            const size_t n = b.size() > 1 && b[1] == 0xF0 ? 8 : 2;
            sent.emplace_back(b.begin() + 1, b.begin() + 1 + static_cast<std::ptrdiff_t>(n));
        }
        m_seen = transcript.size();
        return sent;
    }
    // Just the command words of Sent().
    std::vector<uint16_t> Words() {
        std::vector<uint16_t> words;
        for (const auto& s : Sent()) {
            if (s.size() == 2) words.push_back(static_cast<uint16_t>(s[0] << 8 | s[1]));
        }
        return words;
    }

    VirtualClock clock;
    std::shared_ptr<SimulatedHidBackend> backend;
    std::shared_ptr<SimulatedSetupDevice> device;
    CHIDProtocol protocol;
    std::vector<int> families;
    bool configReadable = true;
    int refuseConnectAfter = -1;  // connects that still work; -1 all of them

private:
    std::shared_ptr<NoViewer> m_viewer;
    std::shared_ptr<HidBackend> m_previousBackend;
    std::shared_ptr<ViewerChannel> m_previousViewer;
    size_t m_seen = 0;
};

}  // namespace kv::test
