// Firmware programming against the simulated unit and its boot loader on the virtual clock: the
// exact reports on parallel and SPI boards, progress, the start and end notices to this and other
// instances, the unit's state afterwards, every failure with its box, damaged data files refused
// before the unit is touched, finding the data file, and the setup update that programs.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "app/CDeviceSetup.h"
#include "app/FirmwareDataFile.h"
#include "app/PathSettings.h"
#include "app/SetupRecord.h"
#include "platform/system/DeviceEventDatagram.h"
#include "platform/system/DeviceEventReceiver.h"
#include "platform/system/InstanceSocketFolder.h"
#include "platform/system/MessagePump.h"
#include "tests/app/FirmwareFileWriter.h"
#include "tests/app/SetupDeviceRig.h"
#include "tests/app/SetupTestEnvironment.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using test::SetupDeviceRig;
using test::SetupTestEnvironment;
using Bytes = std::vector<uint8_t>;
using Strings = std::vector<std::string>;

// Every box a run shows is expected under this title by default; the box after three failed passes
// carries its own title.
constexpr const char* kTitle = "OrvanelSDK Programming";
constexpr unsigned kWarning = MB_OK | MB_ICONEXCLAMATION;

// The handle is used only as an identity: the receiver is given it, and NoticePoster keeps only
// the posts addressed to it.
HWND OwnWindow() { return reinterpret_cast<HWND>(uintptr_t{0x51}); }

// Each call is kept as text, such as "range 0 10", so that a whole run's progress can be compared
// with one expected list.
class RecordingProgress final : public ProgressBarControl {
public:
    void SetRange(int lower, int upper) override { calls.push_back("range " + std::to_string(lower) + " " + std::to_string(upper)); }
    void SetPos(int position) override { calls.push_back("pos " + std::to_string(position)); }
    void Show(bool visible) override { calls.push_back(visible ? "show" : "hide"); }
    Strings calls;
};

// Only the texts matter to the tests; showing and hiding the status is ignored.
class RecordingStatus final : public StatusTextControl {
public:
    void SetText(const std::string& text) override { texts.push_back(text); }
    void Show(bool) override {}
    Strings texts;
};

// This process's window: the codes posted to it, each with how many reports the unit had received
// by then.
class NoticePoster final : public MessagePoster {
public:
    // Registers itself as the process's message poster for its lifetime and unregisters on
    // destruction; it holds a reference to the device, so TearDown destroys it before the rig.
    explicit NoticePoster(const SimulatedDevice& device) : m_device(device) { SetMessagePoster(this); }
    ~NoticePoster() override { SetMessagePoster(nullptr); }
    // Keeps device-event posts to this instance's window only, storing the code from lParam with
    // the transcript size at that moment, which lets a test place the start and end notices among
    // the unit's reports. Every post reports success to the sender.
    bool Post(HWND window, UINT message, WPARAM, LPARAM lParam, std::unique_ptr<MessagePayload>) override {
        std::lock_guard lock(m_mutex);
        if (window == OwnWindow() && message == WM_DEVICE_EVENT) {
            notices.push_back({static_cast<int>(lParam), m_device.Transcript().size()});
        }
        return true;
    }
    struct Notice {
        int code;
        size_t reportsBefore;
    };
    std::vector<Notice> notices;

private:
    const SimulatedDevice& m_device;
    std::mutex m_mutex;
};

// Another running instance of the tool, as its socket in the instance folder receives datagrams.
class OtherInstance {
public:
    // Binds a non-blocking datagram socket named other-0.sock in the instance folder, where the
    // run's broadcast finds it. The path must fit sun_path with room for its terminator; if it
    // does not, the test fails and no socket is made.
    explicit OtherInstance(const std::string& folder) : m_path(folder + "/other-0.sock") {
        std::string error;
        EXPECT_TRUE(PrepareInstanceSocketFolder(folder, error)) << error;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (m_path.size() >= sizeof address.sun_path) {
            ADD_FAILURE() << "socket path too long: " << m_path;
            return;
        }
        std::memcpy(address.sun_path, m_path.data(), m_path.size());
        m_fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK, 0);
        EXPECT_EQ(::bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    }
    // Unlinking the socket file keeps the instance folder from holding a stale entry for the next
    // Start.
    ~OtherInstance() {
        ::close(m_fd);
        ::unlink(m_path.c_str());
    }
    // The codes that have arrived (the broadcast sends before it returns).
    std::vector<int> Codes() {
        // Drains the queue: recv on the non-blocking socket returns -1 once nothing is left,
        // ending the loop. Datagrams that do not decode are skipped, and codes read here are gone,
        // so a second call gives only newer ones.
        std::vector<int> codes;
        uint8_t buffer[64];
        for (ssize_t n; (n = ::recv(m_fd, buffer, sizeof buffer, 0)) >= 0;) {
            if (const auto code = DeviceEventDatagram::Decode(std::span<const uint8_t>(buffer, static_cast<size_t>(n)))) {
                codes.push_back(*code);
            }
        }
        return codes;
    }

private:
    std::string m_path;
    int m_fd = -1;
};

struct FileRecord {
    uint8_t type;
    uint16_t address;
    Bytes data;
};

// The records of an image from segment 0 on: a segment record, then 32-byte data records.
std::vector<FileRecord> ImageRecords(const Bytes& image) {
    // A segment record for segment 0 opens the list, then each 32-byte slice becomes a data record
    // at its own offset; an image of 200 bytes gives six full records and one of 8 bytes.
    std::vector<FileRecord> records{{4, 0, {0x00, 0x00}}};
    for (size_t at = 0; at < image.size(); at += 32) {
        records.push_back({0, static_cast<uint16_t>(at),
                           Bytes(image.begin() + static_cast<std::ptrdiff_t>(at),
                                 image.begin() + static_cast<std::ptrdiff_t>(std::min(at + 32, image.size())))});
    }
    return records;
}

// What the boot loader must receive for a record: B5 00, length, address high first, type, data,
// checksum; a segment record moved past the boot area by the offset.
Bytes ExpectedReport(const FileRecord& r, int bootOffset) {
    // Segment records have their second data byte raised by the boot offset and are sent at
    // address 0, whatever address the file gives them.
    Bytes data = r.data;
    if (r.type == 4) data[1] = static_cast<uint8_t>(data[1] + bootOffset);
    const uint16_t address = r.type == 4 ? 0 : r.address;
    Bytes report(39, 0);
    report[0] = 0xB5;
    report[2] = static_cast<uint8_t>(data.size());
    report[3] = static_cast<uint8_t>(address >> 8);
    report[4] = static_cast<uint8_t>(address);
    report[5] = r.type;
    std::copy(data.begin(), data.end(), report.begin() + 6);
    // The checksum covers report bytes 2 up to the end of the data: for segment 2 on an SPI board,
    // 02 + 04 + 03 = 9 gives 0xF7.
    unsigned sum = 0;
    for (size_t i = 2; i < 6 + data.size(); ++i) sum += report[i];
    report[6 + data.size()] = static_cast<uint8_t>(-sum);
    return report;
}

// A product id of 0 leaves the unit's product as it is, as the update test's table notes.
SimulatedImageSignature Signature(uint16_t algorithm, uint8_t major, uint8_t minor, uint16_t level,
                                  uint16_t productId = 0) {
    SimulatedImageSignature s;
    s.productId = productId;
    s.algorithmId = algorithm;
    s.firmwareMajor = major;
    s.firmwareMinor = minor;
    s.protocolLevel = level;
    return s;
}

Bytes Body(size_t n) {
    Bytes body(n);
    // The bytes vary with position (1, 14, 27, ...) so that a record written at the wrong place
    // shows in the flash comparison.
    for (size_t i = 0; i < n; ++i) body[i] = static_cast<uint8_t>(i * 13 + 1);
    return body;
}

// The words that only a programming run sends, the reset included; ExpectUntouched and the check
// before the start notice use them to tell programming from identification and status reads.
bool IsProgrammingWord(uint16_t word) {
    switch (word) {
    case 0xB140: case 0xB141: case 0xB142: case 0xB143: case 0xB5FE: case 0xB5FF: case CMD_RESET_DEVICE:
        return true;
    default:
        return false;
    }
}

class FirmwareProgrammingTest : public SetupTestEnvironment {
protected:
    void SetUp() override {
        SetupTestEnvironment::SetUp();  // the instance folder lies in this test's runtime folder
        // Pointing the install folder into this test's root makes PathFor place every data file
        // where the tool looks during this test only.
        m_install = (root_ / "install").string();
        ThePathSettings().InstallDirectory = m_install;
    }

    // A unit on the rig's clock, its reports seen by this instance's window and another instance.
    void Start(const FirmwareProfile& profile = SimulatedSetupDevice::DefaultProfile(), uint16_t productId = 24) {
        m_rig = std::make_unique<SetupDeviceRig>(profile, productId);
        m_poster = std::make_unique<NoticePoster>(*m_rig->device);
        m_receiver = std::make_unique<DeviceEventReceiver>(OwnWindow(), DefaultInstanceSocketFolder());
        ASSERT_TRUE(m_receiver->Listening()) << m_receiver->Error();
        m_other = std::make_unique<OtherInstance>(DefaultInstanceSocketFolder());
        m_setup.m_pProgress = &m_progress;
        m_setup.m_pStatusText = &m_status;
    }
    // Reverse order of Start: the poster refers to the rig's device, so it goes before the rig.
    void TearDown() override {
        m_other.reset();
        m_receiver.reset();
        m_poster.reset();
        m_rig.reset();
        SetupTestEnvironment::TearDown();
    }

    SimulatedSetupDevice& Device() { return *m_rig->device; }

    // A clean state for the next row of a table.
    void Restart() {
        TearDown();
        SetUp();
        prompts_.ClearShown();
        m_progress.calls.clear();
        m_status.texts.clear();
    }

    // Writes the data file the tool looks for on this board.
    std::string WriteDataFile(const FirmwareFileWriter& writer, int algorithm, int memoryType) {
        const std::string path = FirmwareDataFile::PathFor(m_install, FirmwareDataFile::VariantFor(memoryType), algorithm);
        EXPECT_TRUE(writer.WriteTo(path));
        return path;
    }
    std::string WriteRecords(const std::vector<FileRecord>& records, int algorithm, int memoryType,
                             uint32_t version = 3004) {
        FirmwareFileWriter writer(version);
        for (const FileRecord& r : records) writer.Record(r.type, r.address, r.data);
        return WriteDataFile(writer, algorithm, memoryType);
    }
    // A valid file of a small image for `algorithm`, found by the tool for this board.
    std::string WriteImage(int algorithm, int memoryType, size_t bodyBytes = 200) {
        // The image carries the algorithm, firmware 3.4 and protocol level 22 in its signature,
        // which the unit reports after it restarts.
        return WriteRecords(ImageRecords(Signature(static_cast<uint16_t>(algorithm), 3, 4, 22).Image(Body(bodyBytes))),
                            algorithm, memoryType);
    }

    // The programming reports the unit received, 39 bytes each.
    std::vector<Bytes> ProgrammingReports() const {
        std::vector<Bytes> reports;
        for (const TranscriptEntry& e : m_rig->device->Transcript()) {
            // A report travels as an entry of at least 40 bytes whose bytes 1 and 2 are B5 00; the
            // 39 bytes from byte 1 on are the report itself.
            if (e.bytes.size() >= 40 && e.bytes[1] == 0xB5 && e.bytes[2] == 0x00) {
                reports.emplace_back(e.bytes.begin() + 1, e.bytes.begin() + 40);
            }
        }
        return reports;
    }
    // The command words the unit received, in order.
    std::vector<uint16_t> Words() const {
        std::vector<uint16_t> words;
        for (const TranscriptEntry& e : m_rig->device->Transcript()) {
            // A word is bytes 1 and 2, high first; entries starting F0 and programming reports are
            // left out, while words like 0xB5FF pass, since their second byte is not 00.
            if (e.bytes.size() >= 3 && e.bytes[1] != 0xF0 && !(e.bytes[1] == 0xB5 && e.bytes[2] == 0x00)) {
                words.push_back(static_cast<uint16_t>(e.bytes[1] << 8 | e.bytes[2]));
            }
        }
        return words;
    }
    int Count(uint16_t word) const {
        const auto words = Words();
        return static_cast<int>(std::count(words.begin(), words.end(), word));
    }
    std::vector<int> OwnCodes() const {
        std::vector<int> codes;
        for (const auto& n : m_poster->notices) codes.push_back(n.code);
        return codes;
    }
    Strings Boxes() const {
        Strings boxes;
        for (const auto& shown : prompts_.Shown()) boxes.push_back(shown.text);
        return boxes;
    }
    // Each box of a run must carry the title, the warning style and no owner window.
    void ExpectBoxesAreTheRunsOwn(const char* title = kTitle) const {
        for (const auto& shown : prompts_.Shown()) {
            EXPECT_EQ(shown.title, title) << shown.text;
            EXPECT_EQ(shown.style, kWarning) << shown.text;
            EXPECT_EQ(shown.owner, nullptr) << shown.text;
        }
    }
    // Nothing but identification, configuration and status reads reached the unit.
    void ExpectUntouched() {
        for (uint16_t word : Words()) EXPECT_FALSE(IsProgrammingWord(word)) << std::hex << word;
        EXPECT_TRUE(ProgrammingReports().empty());
        EXPECT_FALSE(Device().InBootLoader());
    }
    const SimulatedSetupDevice& Device() const { return *m_rig->device; }

    std::string m_install;
    std::unique_ptr<SetupDeviceRig> m_rig;
    std::unique_ptr<NoticePoster> m_poster;
    std::unique_ptr<DeviceEventReceiver> m_receiver;
    std::unique_ptr<OtherInstance> m_other;
    RecordingProgress m_progress;
    RecordingStatus m_status;
    CDeviceSetup m_setup;
};

TEST_F(FirmwareProgrammingTest, UnitIsProgrammedRecordByRecordAndStartsTheNewProgram) {
    struct Case {
        const char* name;
        int memoryType;
        int bootOffset;
    } cases[] = {{"parallel flash", 0, 0}, {"SPI flash: segments past the boot area", 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        Device().SetBoard(1, c.memoryType);
        TheSetup().AlgorithmID = 516;
        const Bytes image = Signature(516, 3, 4, 22).Image(Body(300));
        std::vector<FileRecord> records = ImageRecords(image);
        // A second segment and a record past the image check that segments later in the file are
        // sent too, and moved by the boot offset.
        records.push_back({4, 0, {0x00, 0x02}});  // a later segment, beyond the image
        records.push_back({0, 0x0010, {0xAA, 0xBB}});
        WriteRecords(records, 516, c.memoryType);

        // The window is served between every two records, and while the run waits.
        std::vector<size_t> pumps;  // how many reports the unit had received at each
        // Each time the window is served, the hook notes how many transcript entries the unit had
        // by then.
        SetPumpHook([&] { pumps.push_back(Device().Transcript().size()); });
        const bool programmed = m_setup.ProgramFirmware("");
        SetPumpHook(nullptr);
        ASSERT_TRUE(programmed);
        EXPECT_TRUE(prompts_.Shown().empty());
        size_t previous = 0;
        for (size_t i = 0; i < Device().Transcript().size(); ++i) {
            const Bytes& b = Device().Transcript()[i].bytes;
            if (b.size() < 40 || b[1] != 0xB5 || b[2] != 0x00) continue;
            // Each report needs a pump after the previous report and no later than itself; only
            // the pass-opening report sent on boards with a boot offset is exempt, as nothing
            // precedes it within the pass.
            if (previous != 0 || c.bootOffset == 0) {
                EXPECT_TRUE(std::any_of(pumps.begin(), pumps.end(), [&](size_t p) { return p > previous && p <= i; }))
                    << "no pump before report " << i;
            }
            previous = i;
        }
        // More pumps than records plus three can only come from the waits, as the record loop
        // alone gives about one per record.
        EXPECT_GT(pumps.size(), records.size() + 3) << "the waits pump too";

        std::vector<Bytes> expected;
        // On a board with a boot offset, the pass opens with segment 0 moved to 1 before the
        // file's own records.
        if (c.bootOffset != 0) expected.push_back(ExpectedReport({4, 0, {0x00, 0x00}}, 1));
        for (const FileRecord& r : records) expected.push_back(ExpectedReport(r, c.bootOffset));
        EXPECT_EQ(ProgrammingReports(), expected);
        if (c.bootOffset != 0) {
            EXPECT_EQ(ProgrammingReports().front(), (Bytes{0xB5, 0x00, 0x02, 0x00, 0x00, 0x04, 0x00, 0x01, 0xF9,
                                                           0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                           0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
            // The later segment 2 is the second to last report, since the data record at 0x10
            // follows it; bytes 2 to 8 show it sent as 3 with checksum 0xF7.
            EXPECT_EQ(Bytes(expected[expected.size() - 2].begin() + 2, expected[expected.size() - 2].begin() + 9),
                      (Bytes{0x02, 0x00, 0x00, 0x04, 0x00, 0x03, 0xF7}));
        }

        // Burn at level 13, then one erase from the loader's level 14, the reset last.
        const auto words = Words();
        EXPECT_EQ(Count(0xB5FF), 1);
        EXPECT_EQ(Count(0xB5FE), 0);
        EXPECT_EQ(Count(0xB143), 1);
        EXPECT_EQ(Count(0xB142), 1);
        EXPECT_EQ(words.back(), CMD_RESET_DEVICE);

        // Progress: the mode switch counts down from 10, then the file position after every record.
        Strings progress{"show", "range 0 10", "pos 10", "pos 10"};
        // The expected size is the 8-byte header, 5 framing bytes plus the data of each record,
        // and the one-byte end: a 2-byte and a 32-byte record would give 8 + 7 + 37 + 1 = 53.
        size_t fileSize = 8;
        for (const FileRecord& r : records) fileSize += 5 + r.data.size();
        fileSize += 1;
        progress.push_back("range 0 " + std::to_string(fileSize));
        progress.push_back("pos 0");
        size_t at = 8;
        for (const FileRecord& r : records) {
            at += 5 + r.data.size();
            progress.push_back("pos " + std::to_string(at));
        }
        // The last position is the full file size, the end byte included, though the end record is
        // never sent.
        progress.push_back("pos " + std::to_string(fileSize));
        progress.push_back("hide");
        EXPECT_EQ(m_progress.calls, progress);
        EXPECT_TRUE(m_status.texts.empty());

        // Start and end reach this instance's window and the other instance; the start before the
        // first programming word, the end after the reset.
        ASSERT_EQ(OwnCodes(), (std::vector<int>{6, 7}));
        EXPECT_EQ(m_other->Codes(), (std::vector<int>{6, 7}));
        const auto& transcript = Device().Transcript();
        // Every entry the unit received before the start notice was posted must be something other
        // than a programming word.
        for (size_t i = 0; i < m_poster->notices[0].reportsBefore; ++i) {
            const Bytes& b = transcript[i].bytes;
            EXPECT_FALSE(IsProgrammingWord(static_cast<uint16_t>(b[1] << 8 | b[2])));
        }
        // The end notice counts the whole transcript, so it was posted after the reset, the last
        // word sent.
        EXPECT_EQ(m_poster->notices[1].reportsBefore, transcript.size());

        // The unit runs the new program, and the boot area was never written.
        CHIDProtocol& link = TheProgramLink();
        // The program link reconnecting and reading algorithm 516 and firmware "3.4" shows the new
        // image is running, not only written.
        ASSERT_TRUE(link.Connect(kFamilyKV210) && link.IsConnected());
        EXPECT_EQ(link.m_algorithmId, 516u);
        EXPECT_EQ(link.m_firmwareText, "3.4");
        // The flash from the image base holds exactly the image, and the boot area saw no writes,
        // on both board kinds.
        EXPECT_EQ(Device().BootLoader().Flash().Read(Device().BootLoader().Flash().ImageBase(), image.size()), image);
        EXPECT_EQ(Device().BootLoader().Flash().BootAreaWrites(), 0);
        Restart();
    }
}

TEST_F(FirmwareProgrammingTest, ProtocolLevelsChooseTheBurnWordPrepareWordsAndErase) {
    struct Case {
        const char* name;
        int unitLevel;
        int loaderLevel;
        bool prepare;  // the unit has the firmware for the prepare words
        uint16_t burn;
        int erases;
    } cases[] = {
        {"level 13 unit and loader", 13, 13, true, 0xB5FF, 0},
        {"level 22 unit, level 14 loader", 22, 14, true, 0xB5FE, 1},
        {"level 9: firmware too old to prepare", 9, 14, false, 0xB5FF, 1},
    };
    // The table ties levels to words: 13 and 13 give the prepare words and burn 0xB5FF with no
    // erase; 22 and 14 give burn 0xB5FE and one erase; a level 9 unit gets no prepare words,
    // 0xB5FF and an erase.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(FirmwareProfile{514, 2, 3, c.unitLevel, true});
        Device().BootLoader().Settings().protocolLevel = c.loaderLevel;
        TheSetup().AlgorithmID = 516;
        WriteImage(516, 0);
        ASSERT_TRUE(m_setup.ProgramFirmware(""));
        EXPECT_EQ(Count(0xB140), c.prepare ? 1 : 0);
        EXPECT_EQ(Count(0xB141), c.prepare ? 1 : 0);
        EXPECT_EQ(Count(0xB142), c.prepare ? 1 : 0);
        EXPECT_EQ(Count(c.burn), 1);
        EXPECT_EQ(Count(0xB143), c.erases);
        // A failed connection compares 0 with 516, so it fails the check instead of reading a
        // stale id.
        EXPECT_EQ(TheProgramLink().Connect(kFamilyKV210) ? TheProgramLink().m_algorithmId : 0u, 516u);
        Restart();
    }
}

TEST_F(FirmwareProgrammingTest, WrongEchoRunsTheWholePassAgainFromANewErase) {
    Start();
    TheSetup().AlgorithmID = 516;
    WriteImage(516, 0);
    // The first pass answers its fourth report wrongly and the second pass its second, so the
    // third pass runs through.
    Device().BootLoader().SetWrongEcho(1, 4);
    Device().BootLoader().SetWrongEcho(2, 2);
    ASSERT_TRUE(m_setup.ProgramFirmware(""));
    EXPECT_TRUE(prompts_.Shown().empty());
    EXPECT_EQ(Count(0xB143), 3);
    EXPECT_EQ(Device().BootLoader().Passes(), 3);
    // 4 reports in the first pass, 2 in the second, then all of them, each from the first record.
    const auto reports = ProgrammingReports();
    // 4 + 2 reports from the failed passes plus one full pass of the image's records.
    ASSERT_EQ(reports.size(), 6 + ImageRecords(Signature(516, 3, 4, 22).Image(Body(200))).size());
    // Reports 4 and 6 open the second and third passes; each equals the first report, so every
    // pass restarts from the first record.
    EXPECT_EQ(reports[0], reports[4]);
    EXPECT_EQ(reports[0], reports[6]);
    EXPECT_TRUE(TheProgramLink().Connect(kFamilyKV210));
    EXPECT_EQ(TheProgramLink().m_algorithmId, 516u);
}

TEST_F(FirmwareProgrammingTest, ThreeFailedPassesEndWithTheAddressOfTheRecord) {
    Start();
    TheSetup().AlgorithmID = 516;
    const std::vector<FileRecord> records = ImageRecords(Signature(516, 3, 4, 22).Image(Body(200)));
    WriteRecords(records, 516, 0);
    // Every pass fails at its third report, so after three passes the run gives up with that
    // record's address.
    for (int pass = 1; pass <= 3; ++pass) Device().BootLoader().SetWrongEcho(pass, 3);
    prompts_.QueueButton(IDOK);
    EXPECT_FALSE(m_setup.ProgramFirmware(""));
    ASSERT_EQ(Boxes(), Strings{"Programming stopped after 3 attempts to program address 0x20  "});
    ExpectBoxesAreTheRunsOwn(" Flash Programming");
    // Record 0 is the segment and record 1 starts at 0, so the third report carries the data
    // record at 0x20.
    EXPECT_EQ(records[2].address, 0x20);  // the third report of each pass
    EXPECT_EQ(Count(0xB143), 3);
    EXPECT_EQ(Words().back(), CMD_RESET_DEVICE);
    EXPECT_EQ(m_progress.calls.back(), "hide");
    EXPECT_EQ(OwnCodes(), (std::vector<int>{6, 7}));
    EXPECT_EQ(m_other->Codes(), (std::vector<int>{6, 7}));
    // The unit starts its backup from the unfinished image.
    ASSERT_TRUE(TheProgramLink().Connect(kFamilyKV210));
    EXPECT_EQ(TheProgramLink().m_algorithmId, 1023u);
}

// Each way the unit can fail the run: the box, whether the reset word follows, and the result.
TEST_F(FirmwareProgrammingTest, UnitFailuresEndWithTheirBoxAndTheEndNotice) {
    struct Case {
        const char* name;
        std::function<void(SimulatedSetupDevice&)> knob;
        const char* box;
        // resetSent is true only when the reset word ends the run; the other failures leave the
        // unit without one.
        bool resetSent;  // after the failure, to the unit in its loader
    } cases[] = {
        {"no answer to the burn word", [](SimulatedSetupDevice& d) { d.SetAnswersBurn(false); },
         "Device is not responding to BURN_PROGRAM_COMMAND.   ", false},
        {"never back from the burn word",
         [](SimulatedSetupDevice& d) { d.SetBurnBehaviour({true, std::chrono::milliseconds(300), std::nullopt, false}); },
         "The device could not be switched into programming mode:  \n   HID is not opened !  \n", false},
        {"back with 39-byte reports", [](SimulatedSetupDevice& d) { d.BootLoader().Settings().reportBytes = 38; },
         "The device could not be switched into programming mode:  \n   HID is opened after 10 trials with 1 sec "
         "between each   \n   Buffer length - 39\n   ",
         true},
        {"no answer to the erase word", [](SimulatedSetupDevice& d) { d.BootLoader().Settings().answersErase = false; },
         "The device didn't respond to ERASE PROGRAM command", false},
        {"no answer from the fifth record on", [](SimulatedSetupDevice& d) { d.BootLoader().SetHangAt(1, 5); },
         "Programming stopped due to the device not responding.   ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        TheSetup().AlgorithmID = 516;
        WriteImage(516, 0);
        c.knob(Device());
        prompts_.QueueButton(IDOK);
        EXPECT_FALSE(m_setup.ProgramFirmware(""));
        EXPECT_EQ(Boxes(), Strings{c.box});
        ExpectBoxesAreTheRunsOwn();
        // Exactly one reset, and as the last word, counts as the reset having been sent.
        const bool reset = Count(CMD_RESET_DEVICE) == 1 && Words().back() == CMD_RESET_DEVICE;
        EXPECT_EQ(reset, c.resetSent);
        // Whatever fails, the progress bar is shown and hidden again, and both instances get the
        // start and end notices.
        EXPECT_EQ(m_progress.calls.front(), "show");
        EXPECT_EQ(m_progress.calls.back(), "hide");
        EXPECT_EQ(OwnCodes(), (std::vector<int>{6, 7}));
        EXPECT_EQ(m_other->Codes(), (std::vector<int>{6, 7}));
        Restart();
    }
}

TEST_F(FirmwareProgrammingTest, AUnitLateOrNeverBackAfterTheResetStillCountsAsProgrammed) {
    struct Case {
        const char* name;
        std::optional<Clock::Duration> backAfter;
        Strings status;
    } cases[] = {
        {"back after 8 s", std::chrono::seconds(8),
         {"Windows might be installing the new device. Please wait until installation is completed."}},
        {"never back", std::nullopt,
         {"Windows might be installing the new device. Please wait until installation is completed.",
          "Disconnect the USB connection and reconnect."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        TheSetup().AlgorithmID = 516;
        WriteImage(516, 0);
        // The clock is virtual, so waiting 8 s or for good takes no real time.
        Device().SetResetBehaviour({true, std::chrono::milliseconds(300), c.backAfter, false});
        EXPECT_TRUE(m_setup.ProgramFirmware(""));
        EXPECT_TRUE(prompts_.Shown().empty());
        // A run that waited gives one status text; a unit that never comes back adds a second text
        // asking for a reconnect, yet the run still returns true with no box.
        EXPECT_EQ(m_status.texts, c.status);
        EXPECT_EQ(OwnCodes(), (std::vector<int>{6, 7}));
        Restart();
    }
}

TEST_F(FirmwareProgrammingTest, JumperJ5OnParallelBoards) {
    {
        SCOPED_TRACE("removed after the first box");
        Start();
        TheSetup().AlgorithmID = 516;
        WriteImage(516, 0);
        Device().SetJumperJ5(true);
        // The queued button's callback removes the jumper when the box is answered, so the run
        // goes on after one box.
        prompts_.QueueButton(IDOK, [this] { Device().SetJumperJ5(false); });
        EXPECT_TRUE(m_setup.ProgramFirmware(""));
        EXPECT_EQ(Boxes(), Strings{"You must remove the J5 jumper for programming.   "});
        ExpectBoxesAreTheRunsOwn();
        Restart();
    }
    {
        SCOPED_TRACE("left fitted");
        Start();
        TheSetup().AlgorithmID = 516;
        WriteImage(516, 0);
        Device().SetJumperJ5(true);
        // Five jumper boxes and a final failure box take six buttons; the run gives up with no
        // notices and no programming word sent.
        for (int i = 0; i < 6; ++i) prompts_.QueueButton(IDOK);
        EXPECT_FALSE(m_setup.ProgramFirmware(""));
        Strings boxes(5, "You must remove the J5 jumper for programming.   ");
        boxes.push_back("Failed to program the device.   ");
        EXPECT_EQ(Boxes(), boxes);
        EXPECT_TRUE(m_poster->notices.empty());
        EXPECT_TRUE(m_other->Codes().empty());
        ExpectUntouched();
        Restart();
    }
    {
        SCOPED_TRACE("status not answered");
        Start();
        TheSetup().AlgorithmID = 516;
        WriteImage(516, 0);
        // The case name marks this word as the status read; failing it ends the run with a box
        // before anything is programmed.
        Device().FailWord(0x36FF);
        prompts_.QueueButton(IDOK);
        EXPECT_FALSE(m_setup.ProgramFirmware(""));
        EXPECT_EQ(Boxes(), Strings{"Can't connect to the device.   "});
        ExpectUntouched();
        Restart();
    }
    {
        SCOPED_TRACE("SPI boards have no jumper to ask for");
        Start();
        // On an SPI board a fitted jumper is not asked about and programming succeeds.
        Device().SetBoard(1, 1);
        TheSetup().AlgorithmID = 516;
        WriteImage(516, 1);
        Device().SetJumperJ5(true);
        EXPECT_TRUE(m_setup.ProgramFirmware(""));
        EXPECT_TRUE(prompts_.Shown().empty());
    }
}

TEST_F(FirmwareProgrammingTest, DamagedFilesAreRefusedBeforeTheUnitIsTouched) {
    for (const DamagedFirmwareFile& damaged : DamagedFirmwareFiles()) {
        SCOPED_TRACE(damaged.name);
        Start();
        Device().SetBoard(1, 1);  // SPI: a segment of 0xFF has no room past the boot area
        const std::string path = (root_ / "damaged.dat").string();
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(damaged.bytes.data()), static_cast<std::streamsize>(damaged.bytes.size()));
        prompts_.QueueButton(IDOK);
        // The file is named explicitly, so the tool takes it instead of looking up the algorithm's
        // file.
        EXPECT_FALSE(m_setup.ProgramFirmware(path));
        EXPECT_EQ(Boxes(), Strings{"The data file for programming is damaged.   "});
        ExpectBoxesAreTheRunsOwn();
        ExpectUntouched();
        EXPECT_TRUE(m_poster->notices.empty());
        EXPECT_TRUE(m_other->Codes().empty());
        // Refused before any progress is shown or any notice sent, for every kind of damage.
        EXPECT_TRUE(m_progress.calls.empty());
        Restart();
    }

    // Checked before the jumper is asked for: a damaged file asks the user for nothing else.
    Start();
    Device().SetJumperJ5(true);
    const std::string path = (root_ / "damaged.dat").string();
    const Bytes bytes = DamagedFirmwareFiles().front().bytes;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    prompts_.QueueButton(IDOK);
    EXPECT_FALSE(m_setup.ProgramFirmware(path));
    EXPECT_EQ(Boxes(), Strings{"The data file for programming is damaged.   "});
}

TEST_F(FirmwareProgrammingTest, MissingFilesAndNoUnit) {
    {
        SCOPED_TRACE("a named file that is not there");
        Start();
        prompts_.QueueButton(IDOK);
        EXPECT_FALSE(m_setup.ProgramFirmware((root_ / "none.dat").string()));
        EXPECT_EQ(Boxes(), Strings{"Could not find the data file for programming.   "});
        ExpectBoxesAreTheRunsOwn();
        ExpectUntouched();
        EXPECT_TRUE(m_poster->notices.empty());
        Restart();
    }
    {
        SCOPED_TRACE("no data file for the algorithm: quietly nothing");
        Start();
        TheSetup().AlgorithmID = 516;
        // An empty path with no file for the algorithm fails without any box.
        EXPECT_FALSE(m_setup.ProgramFirmware(""));
        EXPECT_TRUE(prompts_.Shown().empty());
        ExpectUntouched();
        Restart();
    }
    {
        SCOPED_TRACE("no unit");
        Start();
        // With the unit unplugged the run fails without a box and without sending either notice.
        Device().Unplug();
        TheSetup().AlgorithmID = 516;
        WriteImage(516, 0);
        EXPECT_FALSE(m_setup.ProgramFirmware(""));
        EXPECT_TRUE(prompts_.Shown().empty());
        EXPECT_TRUE(m_poster->notices.empty());
    }
}

TEST_F(FirmwareProgrammingTest, DataFileOfTheAlgorithmForTheBoard) {
    struct Case {
        const char* name;
        int memoryType;
        int headerBytes;  // of the file written (8 and more: a full header)
        std::string file;
        uint32_t version;
    } cases[] = {
        {"parallel board", 0, 8, "/DATA1/516_1.dat", 3004},
        {"SPI board", 1, 8, "/DATA2/516_2.dat", 3004},
        {"SPI-16M board", 2, 8, "/DATA2/516_2.dat", 3004},
        {"header of 7 bytes: no file", 1, 7, "", 0},
        {"no file", 1, -1, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        Device().SetBoard(1, c.memoryType);
        TheSetup().AlgorithmID = 516;
        // 77 is preset so that each case shows the version being set: 3004 from a found file, 0
        // when no file counts.
        TheSetup().DataFileVersion = 77;
        ASSERT_TRUE(m_rig->Connect());
        const std::string path = FirmwareDataFile::PathFor(m_install, FirmwareDataFile::VariantFor(c.memoryType), 516);
        if (c.headerBytes >= 0) {
            // A writer with no records gives the header and its end byte; cutting it to 8 keeps
            // exactly the header, which is enough, while 7 is treated as no file.
            Bytes bytes = FirmwareFileWriter(3004).Bytes();
            bytes.resize(static_cast<size_t>(c.headerBytes));
            fs::create_directories(fs::path(path).parent_path());
            std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), c.headerBytes);
        }
        EXPECT_EQ(m_setup.GetFirmwareDataFile(), c.file.empty() ? "" : m_install + c.file);
        EXPECT_EQ(TheSetup().DataFileVersion, c.version);
        Restart();
    }
}

TEST_F(FirmwareProgrammingTest, LockedBoardHasNoDataFile) {
    Start();
    WriteImage(516, 0);
    TheSetup().AlgorithmID = 516;
    Device().SetJumperJ5(true);
    Device().SetSerialNumber(0x00010000);  // blank: a board not configured yet
    ASSERT_TRUE(m_rig->Connect());
    // Cancel is queued for a box that may come up; the result is no file and version 0, even
    // though the file exists.
    prompts_.QueueButton(IDCANCEL);
    EXPECT_EQ(m_setup.GetFirmwareDataFile(), "");
    EXPECT_EQ(TheSetup().DataFileVersion, 0u);
}

TEST_F(FirmwareProgrammingTest, UpdateDeviceProgramsAnotherAlgorithmOrNewerFirmwareThenWritesTheSetup) {
    struct Case {
        const char* name;
        uint16_t productId;
        FirmwareProfile running;
        int16_t algorithm;
        // The unit is programmed when the algorithm differs or its firmware 2.3 is older than the
        // image's 3.4, and left as it is when it already runs 3.4 of the same algorithm.
        uint16_t imageProduct;  // the product the image makes of the unit (0: unchanged)
        bool programs;
    } cases[] = {
        {"another algorithm", 24, {514, 2, 3, 13, true}, 516, 0, true},
        {"same algorithm, older firmware", 24, {516, 2, 3, 13, true}, 516, 0, true},
        {"same algorithm, same firmware", 24, {516, 3, 4, 13, true}, 516, 0, false},
        {"other line made a main-line unit", 23, {512, 2, 3, 13, true}, 514, 24, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.running, c.productId);
        Device().SetBoard(1, 0);  // 192 MHz
        const Bytes image = Signature(static_cast<uint16_t>(c.algorithm), 3, 4, 13, c.imageProduct).Image(Body(500));
        WriteRecords(ImageRecords(image), c.algorithm, 0, 3004);
        // Product 24 connects as kFamilyKV210, the other line's product 23 as kFamilyKV520.
        ASSERT_TRUE(TheProgramLink().Connect(c.productId == 24 ? kFamilyKV210 : kFamilyKV520));
        TheSetup().AlgorithmID = c.algorithm;
        TheSetup().Volumes[2] = 17;
        // Sets DataFileVersion from the file's header, 3004, before UpdateDevice runs.
        m_setup.GetFirmwareDataFile();
        EXPECT_EQ(TheSetup().DataFileVersion, 3004u);

        EXPECT_TRUE(m_setup.UpdateDevice());
        EXPECT_TRUE(prompts_.Shown().empty());
        EXPECT_EQ(Count(0xB5FF), c.programs ? 1 : 0);
        EXPECT_EQ(OwnCodes(), c.programs ? (std::vector<int>{6, 7}) : std::vector<int>{});
        // Afterwards the link reads product 24 in every case, the product-23 unit included, since
        // its image makes it a main-line unit.
        EXPECT_EQ(TheProgramLink().m_productId, 24u);
        EXPECT_EQ(TheProgramLink().m_algorithmId, static_cast<uint32_t>(c.algorithm));
        EXPECT_EQ(TheProgramLink().m_firmwareNumber, 3004);
        // Volume 17 reaching the unit shows the setup was written after programming, to the new
        // program.
        EXPECT_EQ(Device().volumes[2], 17) << "the setup went to the new program";
        Restart();
    }
}

}  // namespace
}  // namespace kv
