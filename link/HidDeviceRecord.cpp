/*
 * Builds HidDeviceRecords from the HID backend's interface information and runs reports through
 * their handles. Enumeration and opening copy attributes and capabilities, but size zeroed report
 * buffers only for the accepted vendors. Every enumerate or open first closes whatever the list or
 * record held. Reads and writes need an open handle and buffers of at least
 * kMinimumExchangeReportLength bytes; otherwise they answer Gone or false without touching the
 * device.
 */
#include "link/HidDeviceRecord.h"

#include <algorithm>
#include <new>

#include "link/DeviceIds.h"
#include "platform/hid/HidBackend.h"

namespace kv {

namespace {

// Records of other vendors stay without buffers, because every caller has cleared or freshly
// created the record first.
void FillFromInfo(const HidInterfaceInfo& info, HidDeviceRecord& record) {
    record.attributes = info.attributes;
    record.caps = info.caps;
    if (IsAcceptedVendor(info.attributes.VendorID)) {
        record.inputReport.assign(info.caps.InputReportByteLength, 0);
        record.outputReport.assign(info.caps.OutputReportByteLength, 0);
        record.featureReport.assign(info.caps.FeatureReportByteLength, 0);
    }
}

// shrink_to_fit also releases the memory, not just the contents.
void DropBuffers(HidDeviceRecord& record) {
    record.inputReport.clear();
    record.inputReport.shrink_to_fit();
    record.outputReport.clear();
    record.outputReport.shrink_to_fit();
    record.featureReport.clear();
    record.featureReport.shrink_to_fit();
}

}  // namespace

// An allocation failure anywhere in building the list leaves it empty and returns false.
bool EnumerateHidDevices(std::vector<HidDeviceRecord>& list) {
    CloseHidDeviceList(list);
    try {
        const std::vector<HidInterfaceInfo> present = CurrentHidBackend().Enumerate();
        list.resize(present.size());
        for (size_t i = 0; i < present.size(); ++i) {
            HidDeviceRecord& record = list[i];
            if (present[i].path.empty()) continue;  // unreadable: no path, zero attributes
            record.devicePath = present[i].path;
            FillFromInfo(present[i], record);
        }
    } catch (const std::bad_alloc&) {
        list.clear();
        return false;
    }
    return true;
}

bool OpenHidDeviceRecord(const std::string& path, bool read, bool write, bool overlapped, bool exclusive,
                         bool getInfo, HidDeviceRecord& record) {
    // Closing first keeps a reused record from carrying an earlier handle, path or buffers into
    // this open.
    CloseHidDeviceRecord(record, true);
    record.accessDenied = false;
    record.devicePath = path;

    HidBackend& backend = CurrentHidBackend();
    HidOpenResult opened = backend.Open(path, read, write);
    if (!opened.handle) {
        // Only an AccessDenied error sets the flag; other failures leave it false.
        record.accessDenied = opened.error == HidOpenError::AccessDenied;
        record.devicePath.clear();
        return false;
    }
    record.handle = std::move(opened.handle);
    record.readAccess = read;
    record.writeAccess = write;
    record.overlapped = overlapped;
    record.exclusive = exclusive;
    if (!getInfo) return true;

    HidInterfaceInfo info;
    bool usable = backend.ReadInfo(path, info);
    if (usable) {
        FillFromInfo(info, record);
        // A read or write open without both buffers fails: another vendor's interface, or zero
        // report lengths.
        if ((read || write) && !record.HasReportBuffers()) usable = false;
    }
    if (!usable) {
        // Failure drops the handle, path and buffers, and zeroes the information that was read, so
        // no half-filled record remains.
        CloseHidDeviceRecord(record, true);
        record.attributes = {};
        record.caps = {};
        return false;
    }
    return true;
}

// Without freeAll, the buffers, attributes and caps remain.
void CloseHidDeviceRecord(HidDeviceRecord& record, bool freeAll) {
    record.devicePath.clear();
    record.handle.reset();
    if (freeAll) DropBuffers(record);
}

void CloseHidDeviceList(std::vector<HidDeviceRecord>& list) {
    for (HidDeviceRecord& record : list) CloseHidDeviceRecord(record, true);
    list.clear();
}

HidWaitResult ReadHidInputReport(HidDeviceRecord& record, uint32_t timeoutMs) {
    if (!record.handle || record.inputReport.size() < kMinimumExchangeReportLength) {
        return HidWaitResult::Gone;
    }
    return record.handle->WaitInputReport(record.inputReport, timeoutMs);
}

bool WriteHidOutputReport(HidDeviceRecord& record) {
    if (!record.handle || record.outputReport.size() < kMinimumExchangeReportLength) return false;
    return record.handle->WriteReport(record.outputReport);
}

bool IsAcceptedDevice(uint16_t vendorId, uint16_t productId, uint16_t numberInputButtonCaps) {
    // Any input button capability rules the interface out, whatever its vendor and product.
    if (numberInputButtonCaps != 0) return false;
    switch (vendorId) {
    case kVendorA: return productId >= kVendorAFirstProduct && productId <= kVendorALastProduct;
    case kVendorB: return true;
    case kVendorC:
        return std::find(std::begin(kVendorCProducts), std::end(kVendorCProducts), productId) !=
               std::end(kVendorCProducts);
    default: return false;
    }
}

}  // namespace kv
