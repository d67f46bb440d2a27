/*
 * Sets up a simulated HID backend holding one simulated setup device on the rig's own virtual
 * clock, and installs that backend, a viewer channel that never finds a viewer, and the clock as
 * the program-wide ones. The destructor closes the link and puts the previous backend and viewer
 * back. Tests call Connect on the program-wide link, then read what the device received through
 * Sent or Words. Both share a cursor, so each call returns only the writes made since the previous
 * call.
 */
#pragma once
// The program-wide link in front of a simulated device that holds a whole setup, on the virtual
// clock: what every setup-transfer test starts from.

#include <cstdint>
#include <memory>
#include <vector>

#include "app/ProgramLink.h"
#include "link/CHIDProtocol.h"
#include "link/ViewerChannel.h"
#include "platform/hid/HidBackend.h"
#include "platform/system/VirtualClock.h"
#include "sim/SimulatedHidBackend.h"
#include "sim/SimulatedSetupDevice.h"

namespace kv::test {

// Find always fails and Deliver drops every record, so transfers run as if no viewer were present.
class NoViewer final : public ViewerChannel {
public:
    bool Find() override { return false; }
    void Deliver(const ViewerRecord&) override {}
};

class SetupDeviceRig {
public:
    // The members are built in declaration order, so clock exists before device, which is given a
    // reference to it.
    explicit SetupDeviceRig(const FirmwareProfile& profile = SimulatedSetupDevice::DefaultProfile(),
                            uint16_t productId = 24)
        : backend(std::make_shared<SimulatedHidBackend>()),
          device(std::make_shared<SimulatedSetupDevice>(clock, profile, productId)),
          m_viewer(std::make_shared<NoViewer>()) {
        // The backend and viewer that were installed before are kept so the destructor can restore
        // them.
        m_previousBackend = SetHidBackend(backend);
        m_previousViewer = SetViewerChannel(m_viewer);
        SetCurrentClock(&clock);
        backend->AddDevice(device);
        // Drops any device a previous test left open, so each test starts disconnected and must
        // call Connect.
        TheProgramLink().CloseDevice();
    }
    ~SetupDeviceRig() {
        TheProgramLink().CloseDevice();
        // The clock is unset here, before the rig's own clock is destroyed, and the known-device
        // list is emptied so the next rig starts empty.
        TheProgramLink().m_devices.clear();
        SetCurrentClock(nullptr);
        SetHidBackend(m_previousBackend);
        SetViewerChannel(m_previousViewer);
    }
    SetupDeviceRig(const SetupDeviceRig&) = delete;
    SetupDeviceRig& operator=(const SetupDeviceRig&) = delete;

    bool Connect() { return TheProgramLink().Connect(kFamilyKV210) && TheProgramLink().IsConnected(); }

    // What was written since the last call: command words as 2 bytes, requests as 8.
    std::vector<std::vector<uint8_t>> Sent() {
        std::vector<std::vector<uint8_t>> sent;
        const auto& transcript = device->Transcript();
        for (size_t i = m_seen; i < transcript.size(); ++i) {
            const auto& b = transcript[i].bytes;
            // The first byte of each write is skipped. If the next byte is 0xF0, eight bytes are
            // taken as a request, otherwise two as a command word.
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
            // The two bytes join high byte first, so {0x12, 0x34} gives 0x1234. Requests are
            // dropped, but the cursor still moves past them.
            if (s.size() == 2) words.push_back(static_cast<uint16_t>(s[0] << 8 | s[1]));
        }
        return words;
    }

    VirtualClock clock;
    std::shared_ptr<SimulatedHidBackend> backend;
    std::shared_ptr<SimulatedSetupDevice> device;

private:
    std::shared_ptr<NoViewer> m_viewer;
    std::shared_ptr<HidBackend> m_previousBackend;
    std::shared_ptr<ViewerChannel> m_previousViewer;
    size_t m_seen = 0;
};

}  // namespace kv::test
