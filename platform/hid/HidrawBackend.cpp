/*
 * Lists and opens hidraw nodes under a sysfs root and a /dev root. Enumerate scans the hidraw
 * class directory for hidrawN entries, sorts them by number and fills each entry through
 * ReadNodeInfo. ReadNodeInfo takes vendor and product from uevent, the version from the parent USB
 * device's bcdDevice, and the caps from the report descriptor. ReadInfo maps a /dev path back to
 * its node name and reuses ReadNodeInfo. Open opens the node and asks ReadInfo whether reads carry
 * a report id, so the handle can line up the id byte.
 */
#include "platform/hid/HidrawBackend.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

#include "platform/hid/HidrawHandle.h"
#include "platform/hid/ReportDescriptor.h"

namespace kv {

namespace {

constexpr const char* kNodePrefix = "hidraw";

// "hidraw12" -> 12; anything else -> -1.
long NodeNumber(const std::string& name) {
    const std::string prefix = kNodePrefix;
    // The bare prefix "hidraw" with no digits, or any other name, gives -1.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return -1;
    long number = 0;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return -1;
        // Before each multiply the value is at most 100000000, so the result stays below
        // 1000000010 and fits even a 32-bit long; longer digit runs give -1.
        if (number > 100000000) return -1;
        number = number * 10 + (name[i] - '0');
    }
    return number;
}

// Binary mode keeps descriptor bytes unchanged; reaching end of file is success, and only a hard
// stream error fails.
bool ReadWholeFile(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// uevent line "HID_ID=0003:000012D1:00000015": bus, vendor, product in hex.
bool ParseHidId(const std::string& uevent, uint16_t& vendor, uint16_t& product) {
    std::istringstream lines(uevent);
    std::string line;
    while (std::getline(lines, line)) {
        // Only the first HID_ID= line decides; other uevent lines are skipped.
        if (line.rfind("HID_ID=", 0) != 0) continue;
        unsigned bus = 0;
        unsigned long v = 0;
        unsigned long p = 0;
        char tail = 0;
        // getline has already removed the newline, so a fourth field means extra text after the
        // product and fails; "0003:0000ABCD:00000001" gives vendor 0xABCD and product 0x0001.
        const int fields = std::sscanf(line.c_str() + 7, "%x:%lx:%lx%c", &bus, &v, &p, &tail);
        // An id above 0xFFFF fails instead of being cut to 16 bits.
        if (fields != 3 || v > 0xFFFF || p > 0xFFFF) return false;
        vendor = static_cast<uint16_t>(v);
        product = static_cast<uint16_t>(p);
        return true;
    }
    return false;
}

HidOpenError OpenErrorOf(int error) {
    switch (error) {
    case EACCES:
    case EPERM: return HidOpenError::AccessDenied;
    case ENOENT:
    case ENODEV:
    case ENXIO: return HidOpenError::NotFound;
    default: return HidOpenError::Other;
    }
}

}  // namespace

HidrawBackend::HidrawBackend(std::string sysRoot, std::string devRoot)
    : m_sysRoot(std::move(sysRoot)), m_devRoot(std::move(devRoot)) {}

std::vector<HidInterfaceInfo> HidrawBackend::Enumerate() {
    std::vector<std::pair<long, std::string>> nodes;
    std::error_code error;
    const std::filesystem::path classDir = std::filesystem::path(m_sysRoot) / "class" / "hidraw";
    // The error_code form means a missing class directory yields an empty list rather than an
    // exception; iteration stops at the first error.
    for (std::filesystem::directory_iterator it(classDir, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        const long number = NodeNumber(name);
        if (number >= 0) nodes.emplace_back(number, name);
    }
    // hidraw2 before hidraw10.
    std::sort(nodes.begin(), nodes.end());

    std::vector<HidInterfaceInfo> list;
    list.reserve(nodes.size());
    for (const auto& [number, name] : nodes) {
        HidInterfaceInfo info;
        // A node whose information cannot be read keeps its place as an entry with an empty path
        // and zero numbers.
        if (!ReadNodeInfo(name, info)) info = HidInterfaceInfo{};
        list.push_back(std::move(info));
    }
    return list;
}

bool HidrawBackend::ReadInfo(const std::string& path, HidInterfaceInfo& info) {
    // Paths outside the dev root or not naming a hidrawN node are refused without touching sysfs.
    const std::string name = NodeNameOf(path);
    if (name.empty()) return false;
    HidInterfaceInfo read;
    // Reading into a local keeps the caller's info unchanged when the read fails part way.
    if (!ReadNodeInfo(name, read)) return false;
    info = std::move(read);
    return true;
}

bool HidrawBackend::ReadNodeInfo(const std::string& nodeName, HidInterfaceInfo& info) const {
    const std::filesystem::path device = std::filesystem::path(m_sysRoot) / "class" / "hidraw" / nodeName / "device";
    std::string uevent;
    std::string descriptor;
    // A failure after ParseHidId can leave info partly written; both callers throw that info away.
    if (!ReadWholeFile(device / "uevent", uevent)) return false;
    if (!ParseHidId(uevent, info.attributes.VendorID, info.attributes.ProductID)) return false;
    if (!ReadWholeFile(device / "report_descriptor", descriptor)) return false;

    // The HID device sits under the USB interface, which sits under the USB device that carries
    // the release number. Devices on other buses have none: version 0.
    info.attributes.VersionNumber = 0;
    std::string bcd;
    // The version is optional: when the file is missing or not hex up to 0xFFFF, it stays 0.
    if (ReadWholeFile(device / ".." / ".." / "bcdDevice", bcd)) {
        unsigned long version = 0;
        if (std::sscanf(bcd.c_str(), "%lx", &version) == 1 && version <= 0xFFFF) {
            info.attributes.VersionNumber = static_cast<uint16_t>(version);
        }
    }

    const auto bytes = std::span(reinterpret_cast<const uint8_t*>(descriptor.data()), descriptor.size());
    const ReportDescriptorInfo parsed = ParseReportDescriptor(bytes);
    info.caps = parsed.caps;
    info.usesReportIds = parsed.usesReportIds;
    // The path is built from the dev root so that NodeNameOf can strip it back to the node name.
    info.path = m_devRoot + "/" + nodeName;
    return true;
}

std::string HidrawBackend::NodeNameOf(const std::string& path) const {
    const std::string prefix = m_devRoot + "/";
    if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0) return {};
    std::string name = path.substr(prefix.size());
    return NodeNumber(name) >= 0 ? name : std::string{};
}

HidOpenResult HidrawBackend::Open(const std::string& path, bool read, bool write) {
    HidOpenResult result;
    if (path.empty()) {
        result.error = HidOpenError::NotFound;
        return result;
    }
    // The handle gets an empty fd and no report ids: its WriteReport returns false and its
    // WaitInputReport returns Gone.
    if (!read && !write) {
        // No access asked: only make sure the node is there.
        struct stat status {};
        if (::stat(path.c_str(), &status) != 0) {
            result.error = OpenErrorOf(errno);
            return result;
        }
        result.handle = std::make_unique<HidrawHandle>(UniqueFd(), false);
        return result;
    }

    // Reading modes are non-blocking so that a read after poll cannot hang when another reader
    // took the report; the write-only mode stays blocking.
    int flags = O_CLOEXEC;
    if (read && write) {
        flags |= O_RDWR | O_NONBLOCK;
    } else if (read) {
        flags |= O_RDONLY | O_NONBLOCK;
    } else {
        flags |= O_WRONLY;
    }
    UniqueFd fd(::open(path.c_str(), flags));
    if (!fd.Valid()) {
        result.error = OpenErrorOf(errno);
        return result;
    }
    HidInterfaceInfo info;
    // When sysfs cannot be read, reads are taken to carry no report id.
    const bool usesReportIds = ReadInfo(path, info) && info.usesReportIds;
    result.handle = std::make_unique<HidrawHandle>(std::move(fd), usesReportIds);
    return result;
}

}  // namespace kv
