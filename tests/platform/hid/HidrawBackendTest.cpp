/*
 * Tests HidrawBackend against a FakeHidrawTree. Each test builds a temporary sysfs and /dev
 * layout, points the backend at its two roots, and checks what Enumerate, ReadInfo and Open
 * return. Identity comes from the uevent's HID_ID, the version from the USB parent's bcdDevice,
 * and the report lengths from the report descriptor.
 */
#include "platform/hid/HidrawBackend.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/platform/hid/FakeHidrawTree.h"

namespace kv {
namespace {

using test::FakeHidrawTree;

TEST(HidrawBackend, MachineWithoutHidrawNodesGivesEmptyList) {
    FakeHidrawTree tree;
    // The sys root exists here but holds no hidraw class entries.
    EXPECT_TRUE(HidrawBackend(tree.SysRoot(), tree.DevRoot()).Enumerate().empty());
    // Not even a class folder: still an empty list.
    EXPECT_TRUE(HidrawBackend(tree.SysRoot() + "/missing", tree.DevRoot()).Enumerate().empty());
}

TEST(HidrawBackend, ReadsIdentityVersionAndCapsFromSysfs) {
    FakeHidrawTree tree;
    const std::string path = tree.AddNode(
        3, {FakeHidrawTree::Uevent(0x3A51, 0x0015), FakeHidrawTree::VendorDescriptor64(), "0107\n", true});
    HidrawBackend backend(tree.SysRoot(), tree.DevRoot());

    const auto list = backend.Enumerate();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].path, path);
    EXPECT_EQ(list[0].attributes.VendorID, 0x3A51);
    EXPECT_EQ(list[0].attributes.ProductID, 0x0015);
    EXPECT_EQ(list[0].attributes.VersionNumber, 0x0107);
    // The expected length is one more than the 64 in the helper's name because it counts a leading
    // report-id byte. That byte is counted even when usesReportIds is false, matching the zero id
    // byte the handle prepends.
    EXPECT_EQ(list[0].caps.InputReportByteLength, 65);
    EXPECT_EQ(list[0].caps.OutputReportByteLength, 65);
    EXPECT_FALSE(list[0].usesReportIds);

    HidInterfaceInfo byPath;
    ASSERT_TRUE(backend.ReadInfo(path, byPath));
    EXPECT_EQ(byPath.attributes.ProductID, 0x0015);
    // A path that does not name an enumerated node under the dev root is refused.
    EXPECT_FALSE(backend.ReadInfo("/elsewhere/hidraw3", byPath));
}

TEST(HidrawBackend, HighVendorIdsAndMissingUsbParentParse) {
    FakeHidrawTree tree;
    // Vendor ids above 0x7FFF must not turn negative on the way; no bcdDevice means version 0.
    tree.AddNode(0, {FakeHidrawTree::Uevent(0xFEDC, 0xD101), FakeHidrawTree::VendorDescriptor64(), std::nullopt,
                     true});
    const auto list = HidrawBackend(tree.SysRoot(), tree.DevRoot()).Enumerate();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].attributes.VendorID, 0xFEDC);
    EXPECT_EQ(list[0].attributes.ProductID, 0xD101);
    EXPECT_EQ(list[0].attributes.VersionNumber, 0);
}

TEST(HidrawBackend, ListsNodesInNumericOrderAndKeepsUnreadableOnes) {
    FakeHidrawTree tree;
    const auto descriptor = FakeHidrawTree::VendorDescriptor64();
    // Nodes are added out of order as 10, 2, 1, 4. Numeric order puts hidraw10 last, where a plain
    // string sort would put it right after hidraw1.
    const std::string ten = tree.AddNode(10, {FakeHidrawTree::Uevent(0x3A52, 10), descriptor, "0100", true});
    tree.AddNode(2, {FakeHidrawTree::Uevent(0x3A52, 2), std::nullopt, "0100", true});  // no descriptor
    const std::string one = tree.AddNode(1, {FakeHidrawTree::Uevent(0x3A52, 1), descriptor, "0100", true});
    // This HID_ID has no parsable vendor and product.
    tree.AddNode(4, {"HID_ID=garbage\n", descriptor, "0100", true});

    const auto list = HidrawBackend(tree.SysRoot(), tree.DevRoot()).Enumerate();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].path, one);
    EXPECT_EQ(list[1].path, "");  // hidraw2: information unreadable, still counted
    EXPECT_EQ(list[1].attributes.VendorID, 0);
    EXPECT_EQ(list[1].caps.InputReportByteLength, 0);
    EXPECT_EQ(list[2].path, "");  // hidraw4: malformed HID_ID
    EXPECT_EQ(list[3].path, ten);
    EXPECT_EQ(list[3].attributes.ProductID, 10);
}

TEST(HidrawBackend, OpensForEachAccessAndTellsMissingFromDenied) {
    FakeHidrawTree tree;
    const std::string path =
        tree.AddNode(5, {FakeHidrawTree::Uevent(0x3A51, 0x12), FakeHidrawTree::VendorDescriptor64(), "0100", true});
    HidrawBackend backend(tree.SysRoot(), tree.DevRoot());

    // All four read/write combinations, including neither, must open a node that exists.
    for (const auto& [read, write] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
        const HidOpenResult opened = backend.Open(path, read, write);
        EXPECT_NE(opened.handle, nullptr) << read << write;
        EXPECT_EQ(opened.error, HidOpenError::None);
    }
    // hidraw9 was never added, so no /dev file exists, and the result is NotFound rather than
    // AccessDenied.
    const HidOpenResult missing = backend.Open(tree.DevRoot() + "/hidraw9", true, false);
    EXPECT_EQ(missing.handle, nullptr);
    EXPECT_EQ(missing.error, HidOpenError::NotFound);

    if (::geteuid() == 0) GTEST_SKIP() << "root is never refused";
    // Mode 0 removes every permission bit, so a non-root open fails with AccessDenied.
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    const HidOpenResult denied = backend.Open(path, false, true);
    EXPECT_EQ(denied.handle, nullptr);
    EXPECT_EQ(denied.error, HidOpenError::AccessDenied);
}

}  // namespace
}  // namespace kv
