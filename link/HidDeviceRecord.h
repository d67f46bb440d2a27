#pragma once
// One HID device interface and the free functions of the device layer over it: list the present
// interfaces, open one, write one output report, wait for one input report.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/hid/HidHandle.h"
#include "platform/hid/HidTypes.h"

namespace kv {

struct HidDeviceRecord {
    std::string devicePath;              // empty when opening the record failed
    std::unique_ptr<HidHandle> handle;   // null when not open
    bool readAccess = false;
    bool writeAccess = false;
    bool overlapped = false;
    bool exclusive = false;              // kept for callers; Linux has no share modes
    bool accessDenied = false;           // the last open failed for want of permission
    HidCaps caps;
    HidAttributes attributes;
    std::vector<uint8_t> inputReport;    // only for the accepted vendors' devices
    std::vector<uint8_t> outputReport;
    std::vector<uint8_t> featureReport;

    bool IsOpen() const { return handle != nullptr; }
    bool HasReportBuffers() const { return !inputReport.empty() && !outputReport.empty(); }
};

// The smallest report that carries the report-id byte and a command word.
inline constexpr uint16_t kMinimumExchangeReportLength = 3;

// Replaces list with every present HID interface. An interface whose information cannot be read
// is listed without path and with zero attributes. False only when the list could not be built.
bool EnumerateHidDevices(std::vector<HidDeviceRecord>& list);

// Opens path into record. With getInfo also reads attributes and capabilities and, for the
// accepted vendors, builds the report buffers. An open that asks for read or write access must
// end with report buffers: another vendor's interface is never opened for an exchange.
bool OpenHidDeviceRecord(const std::string& path, bool read, bool write, bool overlapped, bool exclusive,
                         bool getInfo, HidDeviceRecord& record);

// Frees the path and closes the handle; with freeAll also drops the buffers.
void CloseHidDeviceRecord(HidDeviceRecord& record, bool freeAll);
void CloseHidDeviceList(std::vector<HidDeviceRecord>& list);

// Waits up to timeoutMs for one input report in record.inputReport.
HidWaitResult ReadHidInputReport(HidDeviceRecord& record, uint32_t timeoutMs);

// Writes record.outputReport; true only when all OutputReportByteLength bytes went out.
bool WriteHidOutputReport(HidDeviceRecord& record);

// The devices the tool works with: an accepted vendor and product, and no input buttons (the
// same devices also show a button interface, which is not the one to talk to).
bool IsAcceptedDevice(uint16_t vendorId, uint16_t productId, uint16_t numberInputButtonCaps);

}  // namespace kv
