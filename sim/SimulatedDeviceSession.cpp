#include "sim/SimulatedDeviceSession.h"

#include "link/DeviceIds.h"

namespace kv {

namespace {
constexpr uint16_t kDemoProduct = 24;
constexpr uint16_t kDemoVersion = 0x0503;
}  // namespace

SimulatedDeviceSession::SimulatedDeviceSession()
    : m_backend(std::make_shared<SimulatedHidBackend>()),
      m_device(std::make_shared<SimulatedFirmware>(
          m_clock, SimulatedIdentity{kVendorB, kDemoProduct, kDemoVersion, SimulatedDevice::VendorReportDescriptor()})) {
    m_device->ApplyProfile(FirmwareProfile{});
    // A session runs as long as the tool does: nobody reads the transcript.
    m_device->SetKeepTranscript(false);
    m_backend->AddDevice(m_device);
    m_previous = SetHidBackend(m_backend);
}

SimulatedDeviceSession::~SimulatedDeviceSession() { SetHidBackend(m_previous); }

}  // namespace kv
