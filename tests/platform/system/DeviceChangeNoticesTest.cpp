/*
 * Tests how raw uevent datagrams become device-change codes, how a monitor turns them into posted
 * WM_DEVICECHANGE notices, and how the event source is chosen. The helpers build the two wire
 * forms. The kernel's form is an "action@path" head followed by NUL-ended KEY=VALUE properties.
 * The daemon's form is a 40-byte header followed by the same kind of properties.
 * UeventMessage::Parse feeds DeviceChangeCode directly in the table test. The monitor tests push
 * the same bytes through a datagram socket pair and read back what CapturePoster caught.
 * ChooseDeviceEventSource is driven by stub openers that record whether the daemon was tried.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/DeviceChangeMonitor.h"
#include "platform/system/DeviceChangeNotice.h"
#include "platform/system/DeviceEventSource.h"
#include "platform/system/UdevEventSource.h"
#include "platform/system/UeventMessage.h"
#include "tests/platform/system/CapturePoster.h"

namespace kv {
namespace {

using namespace std::string_literals;

// The string's size, not a terminator, bounds the copy, so the embedded NULs that separate
// properties come through as bytes.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::string KernelEvent(const std::string& action, const std::string& subsystem) {
    // The subsystem name is repeated, so "hidraw" ends the path in ".../hidraw/hidraw0" and "usb"
    // in ".../usb/usb0".
    const std::string path = "/devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.3/0003:0C00:0210.0004/" +
                             subsystem + "/" + subsystem + "0";
    // Every literal holding "\0" carries the s suffix; as a plain char array it would end at that
    // NUL and the property separators would be lost.
    return action + "@" + path + "\0ACTION="s + action + "\0DEVPATH="s + path + "\0SUBSYSTEM="s +
           subsystem + "\0MAJOR=241\0MINOR=0\0DEVNAME="s + subsystem + "0\0SEQNUM=4711\0"s;
}

// The daemon's form: its header (host byte order but for the magic), then the properties.
std::string DaemonEvent(const std::string& action, const std::string& subsystem,
                        std::uint32_t magic = 0xfeedcafe, std::optional<std::uint32_t> length = std::nullopt) {
    const std::string properties = "ACTION="s + action + "\0DEVPATH=/devices/x/hidraw/hidraw3\0SUBSYSTEM="s +
                                   subsystem + "\0DEVNAME=/dev/hidraw3\0SEQNUM=12\0USEC_INITIALIZED=99\0"s;
    // Header layout: bytes 0-7 hold "libudev" with its NUL, 8-11 the magic, then three 32-bit
    // fields at 12, 16 and 20.
    std::string header(40, '\0');
    std::memcpy(header.data(), "libudev", 8);
    // The magic goes in byte by byte, highest first, so 0xfeedcafe is stored as fe ed ca fe
    // whatever the host's order.
    header[8] = static_cast<char>(magic >> 24);
    header[9] = static_cast<char>(magic >> 16);
    header[10] = static_cast<char>(magic >> 8);
    header[11] = static_cast<char>(magic);
    const std::uint32_t size = 40;
    // An offset of 40 puts the properties right after the header.
    const std::uint32_t offset = 40;
    // A given length can claim more than is there; 4000 against the hundred-odd real bytes must
    // make Parse refuse the message.
    const std::uint32_t len = length.value_or(static_cast<std::uint32_t>(properties.size()));
    std::memcpy(header.data() + 12, &size, 4);
    std::memcpy(header.data() + 16, &offset, 4);
    // The three fields are copied in host byte order, unlike the magic.
    std::memcpy(header.data() + 20, &len, 4);
    return header + properties;
}

// Only add, remove and change of the hidraw subsystem map to a code; bind, other subsystems and
// malformed input give none.
TEST(UeventMessageTest, HidrawEventsBecomeNoticesAndEverythingElseIsIgnored) {
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<WPARAM> code;
    };
    const std::vector<Case> cases = {
        {"kernel add", KernelEvent("add", "hidraw"), DBT_DEVICEARRIVAL},
        {"kernel remove", KernelEvent("remove", "hidraw"), DBT_DEVICEREMOVECOMPLETE},
        {"kernel change", KernelEvent("change", "hidraw"), DBT_DEVNODES_CHANGED},
        {"kernel bind", KernelEvent("bind", "hidraw"), std::nullopt},
        {"kernel add of the usb device", KernelEvent("add", "usb"), std::nullopt},
        {"kernel add of the hid device", KernelEvent("add", "hid"), std::nullopt},
        {"daemon add", DaemonEvent("add", "hidraw"), DBT_DEVICEARRIVAL},
        {"daemon remove", DaemonEvent("remove", "hidraw"), DBT_DEVICEREMOVECOMPLETE},
        {"daemon add of input", DaemonEvent("add", "input"), std::nullopt},
        {"daemon with a wrong magic", DaemonEvent("add", "hidraw", 0xcafefeed), std::nullopt},
        {"daemon properties past the end", DaemonEvent("add", "hidraw", 0xfeedcafe, 4000), std::nullopt},
        {"daemon header cut short", DaemonEvent("add", "hidraw").substr(0, 20), std::nullopt},
        {"last property without its end", "add@/devices/x/hidraw/hidraw1\0SUBSYSTEM=hidraw"s, DBT_DEVICEARRIVAL},
        {"head only, no subsystem", "add@/devices/x/hidraw/hidraw1"s, std::nullopt},
        {"no action in the head", "@/devices/x\0SUBSYSTEM=hidraw\0"s, std::nullopt},
        {"not an event", "hello world"s, std::nullopt},
        {"empty", ""s, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto message = UeventMessage::Parse(Bytes(c.bytes));
        // A message that fails to parse and one that parses without a notice both end as nullopt,
        // so the table checks only the final code.
        const std::optional<WPARAM> code = message ? message->DeviceChangeCode() : std::nullopt;
        EXPECT_EQ(code, c.code) << c.name;
    }
}

// The fields are kept as sent: the kernel's DEVNAME is bare ("hidraw0") while the daemon's is the
// full node path.
TEST(UeventMessageTest, KeepsTheNodeAndPathOfTheEvent) {
    const auto kernel = UeventMessage::Parse(Bytes(KernelEvent("remove", "hidraw")));
    ASSERT_TRUE(kernel);
    EXPECT_EQ(kernel->action, "remove");
    EXPECT_EQ(kernel->subsystem, "hidraw");
    EXPECT_EQ(kernel->devName, "hidraw0");
    EXPECT_EQ(kernel->devPath, "/devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.3/0003:0C00:0210.0004/hidraw/hidraw0");

    const auto daemon = UeventMessage::Parse(Bytes(DaemonEvent("change", "hidraw")));
    ASSERT_TRUE(daemon);
    EXPECT_EQ(daemon->devName, "/dev/hidraw3");
    EXPECT_EQ(daemon->devPath, "/devices/x/hidraw/hidraw3");
}

class DeviceChangeMonitorTest : public testing::Test {
protected:
    // The monitor reads one end of a datagram socket pair; the test plays the kernel at the other.
    std::unique_ptr<DeviceChangeMonitor> StartOnPair(HWND window) {
        int pair[2];
        // SOCK_DGRAM keeps each send one message, so each test datagram arrives whole, like one
        // uevent.
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0, pair), 0);
        // The test keeps pair[1] to write into; the monitor owns pair[0] from here on.
        m_kernel = UniqueFd(pair[1]);
        return std::make_unique<DeviceChangeMonitor>(window, UniqueFd(pair[0]));
    }
    void KernelSends(const std::string& bytes) {
        // A short send would split an event, so the whole length must go out at once.
        ASSERT_EQ(::send(m_kernel.Get(), bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    }

    CapturePoster m_poster;
    UniqueFd m_kernel;
};

// Six datagrams go out and three qualify; the order of the posts must match the order of the
// sends.
TEST_F(DeviceChangeMonitorTest, PostsOneNoticePerHidrawEventInOrder) {
    const HWND window = FakeWindow(7);
    auto monitor = StartOnPair(window);
    ASSERT_TRUE(monitor->Listening());
    KernelSends(KernelEvent("add", "usb"));
    KernelSends(KernelEvent("add", "hidraw"));
    KernelSends("garbage");
    KernelSends(KernelEvent("bind", "hidraw"));
    KernelSends(KernelEvent("change", "hidraw"));
    KernelSends(KernelEvent("remove", "hidraw"));
    // The wait is for the three expected posts; resetting the monitor afterwards stops any further
    // post before All is read.
    ASSERT_TRUE(m_poster.WaitFor(window, 3));
    monitor.reset();
    EXPECT_EQ(m_poster.All(), (std::vector<PostedMessage>{
                                  {window, WM_DEVICECHANGE, DBT_DEVICEARRIVAL, 0},
                                  {window, WM_DEVICECHANGE, DBT_DEVNODES_CHANGED, 0},
                                  {window, WM_DEVICECHANGE, DBT_DEVICEREMOVECOMPLETE, 0},
                              }));
}

// A raised notice reaches every monitor alive at the time, even one with no descriptor that is not
// listening.
TEST_F(DeviceChangeMonitorTest, SimulatedNoticesReachTheWindowsOfLiveMonitorsOnly) {
    // No monitor exists yet, so this posts nothing; the list below holds only the later raise.
    RaiseDeviceChangeNotice(DBT_DEVICEARRIVAL);
    {
        DeviceChangeMonitor simulatedOnly(FakeWindow(1), UniqueFd());
        auto watching = StartOnPair(FakeWindow(2));
        EXPECT_FALSE(simulatedOnly.Listening());
        RaiseDeviceChangeNotice(DBT_DEVICEREMOVECOMPLETE);
        EXPECT_EQ(m_poster.All(), (std::vector<PostedMessage>{
                                      {FakeWindow(1), WM_DEVICECHANGE, DBT_DEVICEREMOVECOMPLETE, 0},
                                      {FakeWindow(2), WM_DEVICECHANGE, DBT_DEVICEREMOVECOMPLETE, 0},
                                  }));
    }
    RaiseDeviceChangeNotice(DBT_DEVICEARRIVAL);
    // The last raise comes after both monitors are gone, so the count stays at the two posts made
    // inside the block.
    EXPECT_EQ(m_poster.All().size(), 2u);
}

// The daemon's header form goes through the same socket and parser; the input event in between
// posts nothing.
TEST_F(DeviceChangeMonitorTest, TheDaemonsFormIsReadLikeTheKernels) {
    const HWND window = FakeWindow(8);
    auto monitor = StartOnPair(window);
    KernelSends(DaemonEvent("add", "hidraw"));
    KernelSends(DaemonEvent("add", "input"));
    KernelSends(DaemonEvent("remove", "hidraw"));
    ASSERT_TRUE(m_poster.WaitFor(window, 2));
    monitor.reset();
    EXPECT_EQ(m_poster.All(), (std::vector<PostedMessage>{
                                  {window, WM_DEVICECHANGE, DBT_DEVICEARRIVAL, 0},
                                  {window, WM_DEVICECHANGE, DBT_DEVICEREMOVECOMPLETE, 0},
                              }));
}

// A source that says which it is and hands out nothing.
class NamedSource final : public DeviceEventSource {
public:
    // Descriptor -1 and an empty notice list make this usable only for checking, through Name,
    // which opener built it.
    explicit NamedSource(const char* name) : m_name(name) {}
    int Descriptor() const override { return -1; }
    std::vector<WPARAM> TakeNotices() override { return {}; }
    const char* Name() const override { return m_name; }

private:
    const char* m_name;
};

// Where the device manager daemon runs its notices are heard (they come after its rules gave the
// node its permission); the kernel's are the fallback where it does not run or cannot be heard.
TEST(DeviceEventSourceChoice, TheDaemonWhereItRunsElseTheKernel) {
    struct Row {
        const char* what;
        bool daemonRuns;
        bool daemonOpens;
        bool kernelOpens;
        const char* chosen;  // nullptr: none
        const char* error;
    };
    // A failed daemon with a working kernel leaves error empty; when both fail, the two errors are
    // joined by "; ".
    const Row rows[] = {
        {"daemon running", true, true, true, "udev", ""},
        {"daemon running, its monitor refused", true, false, true, "kernel", ""},
        {"no daemon", false, true, true, "kernel", ""},
        {"no daemon, no kernel events", false, true, false, nullptr, "no kernel"},
        {"nothing opens", true, false, false, nullptr, "no daemon; no kernel"},
    };
    for (const Row& r : rows) {
        int daemonOpened = 0;
        DeviceEventSources sources;
        sources.daemonRuns = [&] { return r.daemonRuns; };
        // Counts calls so the test can check the daemon is only tried where it runs.
        sources.openDaemon = [&](std::string& error) -> std::unique_ptr<DeviceEventSource> {
            ++daemonOpened;
            if (r.daemonOpens) return std::make_unique<NamedSource>("udev");
            error = "no daemon";
            return nullptr;
        };
        sources.openKernel = [&](std::string& error) -> std::unique_ptr<DeviceEventSource> {
            if (r.kernelOpens) return std::make_unique<NamedSource>("kernel");
            error = "no kernel";
            return nullptr;
        };
        std::string error;
        const auto source = ChooseDeviceEventSource(sources, error);
        if (r.chosen == nullptr) {
            EXPECT_EQ(source, nullptr) << r.what;
        } else {
            ASSERT_NE(source, nullptr) << r.what;
            EXPECT_STREQ(source->Name(), r.chosen) << r.what;
        }
        EXPECT_EQ(error, r.error) << r.what;
        // The daemon opener runs exactly once when the daemon runs and is never called otherwise.
        EXPECT_EQ(daemonOpened, r.daemonRuns ? 1 : 0) << r.what;
    }
}

// The machine's own choice: the daemon's monitor where a daemon runs, else the kernel's group.
TEST_F(DeviceChangeMonitorTest, TheMachinesSourceOpensAndTheMonitorStopsAtOnce) {
    // Uses the machine's real source, so the test is skipped where none can be opened.
    DeviceChangeMonitor monitor(FakeWindow(3));
    if (!monitor.Listening()) GTEST_SKIP() << monitor.Error();
    EXPECT_TRUE(monitor.Error().empty());
    // The chosen name follows UdevEventSource::DaemonRuns, the same check the chooser's daemonRuns
    // stands for.
    EXPECT_EQ(monitor.SourceName(), UdevEventSource::DaemonRuns() ? "udev" : "kernel");
}

}  // namespace
}  // namespace kv
