#pragma once
// A sysfs and /dev tree in a temporary folder, laid out as the kernel lays out hidraw: the class
// entry links to the HID device, which sits under a USB interface under the USB device.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <stdlib.h>

namespace kv::test {

class FakeHidrawTree {
public:
    FakeHidrawTree() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kv-hidraw-XXXXXX").string();
        m_root = ::mkdtemp(pattern.data());
        std::filesystem::create_directories(SysRoot());
        std::filesystem::create_directories(DevRoot());
    }
    ~FakeHidrawTree() {
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    FakeHidrawTree(const FakeHidrawTree&) = delete;
    FakeHidrawTree& operator=(const FakeHidrawTree&) = delete;

    std::string SysRoot() const { return (m_root / "sys").string(); }
    std::string DevRoot() const { return (m_root / "dev").string(); }

    struct Node {
        std::string uevent;                       // written as device/uevent unless empty
        std::optional<std::vector<uint8_t>> descriptor;  // device/report_descriptor
        std::optional<std::string> bcdDevice;     // on the USB device two levels up
        bool devNode = true;                      // create /dev/hidrawN as a plain file
    };

    // Adds hidraw<number> and returns its /dev path.
    std::string AddNode(int number, const Node& node) {
        const std::string name = "hidraw" + std::to_string(number);
        const auto usbDevice = m_root / "sys" / "devices" / ("usb-" + name);
        const auto hidDevice = usbDevice / "1-1:1.0" / "0003:0000:0000.0001";
        std::filesystem::create_directories(hidDevice);
        if (!node.uevent.empty()) Write(hidDevice / "uevent", node.uevent);
        if (node.descriptor) {
            Write(hidDevice / "report_descriptor", std::string(node.descriptor->begin(), node.descriptor->end()));
        }
        if (node.bcdDevice) Write(usbDevice / "bcdDevice", *node.bcdDevice);
        const auto classEntry = m_root / "sys" / "class" / "hidraw" / name;
        std::filesystem::create_directories(classEntry);
        std::filesystem::create_directory_symlink(hidDevice, classEntry / "device");
        const auto dev = m_root / "dev" / name;
        if (node.devNode) Write(dev, "");
        return dev.string();
    }

    static std::string Uevent(uint16_t vendor, uint16_t product) {
        char line[64];
        std::snprintf(line, sizeof line, "HID_ID=0003:%08X:%08X\n", vendor, product);
        return "DRIVER=hid-generic\n" + std::string(line) + "HID_NAME=Test Device\n";
    }

    static std::vector<uint8_t> VendorDescriptor64() {
        return {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08,
                0x95, 0x40, 0x09, 0x01, 0x81, 0x02, 0x95, 0x40, 0x09, 0x01, 0x91, 0x02, 0xC0};
    }

private:
    static void Write(const std::filesystem::path& file, const std::string& content) {
        std::ofstream out(file, std::ios::binary);
        out << content;
    }

    std::filesystem::path m_root;
};

}  // namespace kv::test
