#pragma once
// A simulated device on the virtual clock behind the HID seam, a capture of the viewer records,
// and CHIDProtocol objects connected to the device: what every engine test starts from.

#include <memory>
#include <string>
#include <vector>

#include "link/CHIDProtocol.h"
#include "link/ViewerChannel.h"
#include "platform/hid/HidBackend.h"
#include "platform/system/Clock.h"
#include "platform/system/VirtualClock.h"
#include "sim/SimulatedFirmware.h"
#include "sim/SimulatedHidBackend.h"

namespace kv::test {

class CaptureViewer final : public ViewerChannel {
public:
    bool Find() override { return present; }
    void Deliver(const ViewerRecord& record) override { records.push_back(record); }
    std::vector<uint32_t> Types() const {
        std::vector<uint32_t> types;
        for (const ViewerRecord& record : records) types.push_back(record.type);
        return types;
    }

    bool present = true;
    std::vector<ViewerRecord> records;
};

// Builds a list of record types: Types({{0, 1}, {4, 39}, {1, 1}}) is one 0, 39 4s and one 1.
inline std::vector<uint32_t> Types(std::initializer_list<std::pair<uint32_t, int>> runs) {
    std::vector<uint32_t> types;
    for (const auto& [type, count] : runs) types.insert(types.end(), static_cast<size_t>(count), type);
    return types;
}

class LinkRig {
public:
    explicit LinkRig(uint8_t inputBytes = 64, uint8_t outputBytes = 64)
        : backend(std::make_shared<SimulatedHidBackend>()),
          viewer(std::make_shared<CaptureViewer>()),
          device(std::make_shared<SimulatedFirmware>(
              clock, SimulatedIdentity{0x3A52, 0x0042, 0x0100,
                                       SimulatedDevice::VendorReportDescriptor(inputBytes, outputBytes)})) {
        m_previousBackend = SetHidBackend(backend);
        m_previousViewer = SetViewerChannel(viewer);
        SetCurrentClock(&clock);
        backend->AddDevice(device);
    }
    ~LinkRig() {
        SetHidBackend(m_previousBackend);
        SetViewerChannel(m_previousViewer);
        SetCurrentClock(nullptr);
    }

    // Another device with a firmware profile, listed after the ones before.
    std::shared_ptr<SimulatedFirmware> AddDevice(uint16_t product, const FirmwareProfile& profile = {},
                                                 uint16_t vendor = 0x3A52,
                                                 std::vector<uint8_t> descriptor = SimulatedDevice::VendorReportDescriptor()) {
        auto added = std::make_shared<SimulatedFirmware>(clock, SimulatedIdentity{vendor, product, 0x0100, std::move(descriptor)});
        added->ApplyProfile(profile);
        backend->AddDevice(added);
        return added;
    }
    LinkRig(const LinkRig&) = delete;
    LinkRig& operator=(const LinkRig&) = delete;

    // Selects the device and opens both sides, at the level parameter requests need.
    void Connect(CHIDProtocol& protocol) {
        EnumerateHidDevices(protocol.m_devices);
        protocol.m_deviceCount = static_cast<int32_t>(protocol.m_devices.size());
        protocol.m_deviceIndex = 0;
        protocol.OpenDevice(true);
        protocol.m_protocolLevel = 13;
    }

    // The payloads (without the id byte) of the reports written since the last call, cut to n.
    std::vector<std::vector<uint8_t>> Sent(size_t n = 8) {
        std::vector<std::vector<uint8_t>> sent;
        const auto& transcript = device->Transcript();
        for (size_t i = m_seen; i < transcript.size(); ++i) {
            const auto& bytes = transcript[i].bytes;
            sent.emplace_back(bytes.begin() + 1, bytes.begin() + 1 + std::min(n, bytes.size() - 1));
        }
        m_seen = transcript.size();
        return sent;
    }

    std::chrono::milliseconds Elapsed() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(clock.Now() - m_start);
    }
    void Restart() {
        m_start = clock.Now();
        viewer->records.clear();
        m_seen = device->Transcript().size();
    }

    VirtualClock clock;
    std::shared_ptr<SimulatedHidBackend> backend;
    std::shared_ptr<CaptureViewer> viewer;
    std::shared_ptr<SimulatedFirmware> device;

private:
    std::shared_ptr<HidBackend> m_previousBackend;
    std::shared_ptr<ViewerChannel> m_previousViewer;
    Clock::Duration m_start{0};
    size_t m_seen = 0;
};

}  // namespace kv::test
