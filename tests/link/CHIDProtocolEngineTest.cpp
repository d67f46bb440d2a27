/*
 * Exercises CHIDProtocol's exchange engine against a simulated device held by LinkRig. Each table
 * row sets up the device, the viewer or the program-ending flag. SendCommand and SendReceive then
 * run the same row and are judged on four things: the result, the writes the device received, the
 * record types the viewer logged and the simulated time the call took. Arrange connects first,
 * lets the row act, then restarts the rig, so only the measured exchange is counted. The ending
 * flag is process-wide and rows leave it set, so each test clears it right after its call.
 * Separate tests cover open, close, reopen, viewer records and the pump hook.
 */
#include <gtest/gtest.h>

#include <functional>

#include "link/CHIDProtocol.h"
#include "platform/system/MessagePump.h"
#include "platform/system/ProgramEnding.h"
#include "tests/link/LinkRig.h"

namespace kv {
namespace {

using std::chrono::milliseconds;
using test::LinkRig;
using test::Types;

// Record types the viewer logs: a first send, a resend, an accepted answer, and a report that
// arrived but was not the awaited answer.
constexpr uint32_t kSent = ViewerRecord::kRequestSent;
constexpr uint32_t kAgain = ViewerRecord::kRequestSentAgain;
constexpr uint32_t kTaken = ViewerRecord::kAnswerTaken;
constexpr uint32_t kForeign = ViewerRecord::kForeignReport;

// One row run by both engines. The results are int64_t so they can hold both -1 and a 16-bit
// answer word. writes counts the reports the device received, and the two ms fields are the
// simulated time each call should take.
struct ExchangeCase {
    const char* name;
    std::function<void(LinkRig&, CHIDProtocol&)> arrange;
    int64_t commandResult;  // SendCommand(0x9000)
    int64_t requestResult;  // SendReceive(F0 0D 00 01 05 00 00 00)
    size_t writes;
    std::vector<uint32_t> commandTypes;
    std::vector<uint32_t> requestTypes;
    int64_t commandMs;
    int64_t requestMs;
};

// The device sends n foreign reports first; silent withholds the real answer, so with n of 0 and
// silent set the unit says nothing to that send.
AnswerPlan Foreign(int n, bool silent = false) {
    AnswerPlan plan;
    plan.foreign = n;
    plan.silent = silent;
    return plan;
}

// While the program ends, an exchange of `link` that the unit leaves unanswered, sent and resent.
void FailWhileEnding(LinkRig& rig, CHIDProtocol& link) {
    // Two silent plans leave both the send and its resend unanswered, so this exchange fails while
    // the ending flag is set; the rows that call this rely on that failure to stop all later
    // sends.
    SetProgramEnding(true);
    rig.device->QueuePlan(Foreign(0, true));
    rig.device->QueuePlan(Foreign(0, true));
    link.SendCommand(CMD_QUERY_MODE, 1000);
}

const std::vector<ExchangeCase>& ExchangeCases() {
    static const std::vector<ExchangeCase> cases = {
        {"not open", [](LinkRig&, CHIDProtocol& p) { p.OpenDevice(false); }, -1, -1, 0, {}, {}, 0, 0},
        {"first report matches", [](LinkRig&, CHIDProtocol&) {}, 0x9023, 0xF00D, 1, Types({{kSent, 1}, {kTaken, 1}}),
         Types({{kSent, 1}, {kTaken, 1}}), 1, 1},
        {"failure word",
         [](LinkRig& rig, CHIDProtocol&) {
             // The device replies with its failure word: both engines return -1 after a single
             // write and log no resend, since an answer did arrive.
             AnswerPlan plan;
             plan.failureWord = true;
             rig.device->SetDefaultPlan(plan);
         },
         -1, -1, 1, Types({{kSent, 1}, {kTaken, 1}}), Types({{kSent, 1}, {kTaken, 1}}), 1, 1},
        {"silent", [](LinkRig& rig, CHIDProtocol&) { rig.device->SetDefaultPlan(Foreign(0, true)); }, -1, -1, 2,
         Types({{kSent, 1}, {kAgain, 1}}), Types({{kSent, 1}, {kAgain, 1}}), 2000, 2000},
        {"39 foreign then the answer", [](LinkRig& rig, CHIDProtocol&) { rig.device->QueuePlan(Foreign(39)); },
         0x9023, 0xF00D, 1, Types({{kSent, 1}, {kForeign, 39}, {kTaken, 1}}),
         Types({{kSent, 1}, {kForeign, 39}, {kTaken, 1}}), 1, 1},
        // The command engine takes the first send's queued answer after its resend; the request
        // engine reopened its read side, which dropped it, and takes the second send's answer.
        {"40 foreign then the answer", [](LinkRig& rig, CHIDProtocol&) { rig.device->QueuePlan(Foreign(40)); },
         0x9023, 0xF00D, 2, Types({{kSent, 1}, {kForeign, 40}, {kAgain, 1}, {kTaken, 1}}),
         Types({{kSent, 1}, {kForeign, 40}, {kAgain, 1}, {kTaken, 1}}), 1, 2},
        {"40 foreign per send",
         [](LinkRig& rig, CHIDProtocol&) { rig.device->SetDefaultPlan(Foreign(40, true)); }, -1, -1, 2,
         Types({{kSent, 1}, {kForeign, 40}, {kAgain, 1}, {kForeign, 40}}),
         Types({{kSent, 1}, {kForeign, 40}, {kAgain, 1}, {kForeign, 40}}), 2, 2},
        // The foreign count is not reset by the timeout.
        {"30 foreign, a timeout, 10 foreign",
         [](LinkRig& rig, CHIDProtocol&) {
             // Thirty foreign reports and then silence make the first send time out; the resend's
             // 10 foreign reports bring the uncleared count to 40, which ends the exchange with -1
             // at 1002 ms.
             rig.device->QueuePlan(Foreign(30, true));
             rig.device->QueuePlan(Foreign(10));
         },
         -1, -1, 2, Types({{kSent, 1}, {kForeign, 30}, {kAgain, 1}, {kForeign, 10}}),
         Types({{kSent, 1}, {kForeign, 30}, {kAgain, 1}, {kForeign, 10}}), 1002, 1002},
        {"failed write", [](LinkRig& rig, CHIDProtocol&) { rig.device->SetFailWrites(true); }, -1, -1, 0,
         Types({{kSent, 1}}), Types({{kSent, 1}}), 0, 0},
        {"no viewer", [](LinkRig& rig, CHIDProtocol&) { rig.viewer->present = false; }, 0x9023, 0xF00D, 1, {}, {}, 1,
         1},
        {"device unplugged", [](LinkRig& rig, CHIDProtocol&) { rig.device->Unplug(); }, -1, -1, 0,
         Types({{kSent, 1}}), Types({{kSent, 1}}), 0, 0},
        // Once the program is ending an exchange is still the whole exchange, its resend included
        // (a programming run under way must finish). Only once one has failed, on this link or on
        // any other, does the program send nothing more.
        {"the program is ending, the unit answers", [](LinkRig&, CHIDProtocol&) { SetProgramEnding(true); }, 0x9023,
         0xF00D, 1, Types({{kSent, 1}, {kTaken, 1}}), Types({{kSent, 1}, {kTaken, 1}}), 1, 1},
        {"the program is ending, the unit answers only the resend",
         [](LinkRig& rig, CHIDProtocol&) {
             // Only the first send is silent, so the resend while ending is answered and the call
             // succeeds at 1001 ms.
             SetProgramEnding(true);
             rig.device->QueuePlan(Foreign(0, true));
         },
         0x9023, 0xF00D, 2, Types({{kSent, 1}, {kAgain, 1}, {kTaken, 1}}),
         Types({{kSent, 1}, {kAgain, 1}, {kTaken, 1}}), 1001, 1001},
        {"the program is ending, the unit is silent",
         [](LinkRig& rig, CHIDProtocol&) {
             // Even while ending, a silent unit still gets its resend, so this row takes both full
             // 1000 ms waits.
             SetProgramEnding(true);
             rig.device->SetDefaultPlan(Foreign(0, true));
         },
         -1, -1, 2, Types({{kSent, 1}, {kAgain, 1}}), Types({{kSent, 1}, {kAgain, 1}}), 2000, 2000},
        {"the program is ending, the unit left", [](LinkRig& rig, CHIDProtocol&) {
             // With the device gone nothing reaches it, yet the viewer still logs the send
             // attempt.
             SetProgramEnding(true);
             rig.device->Unplug();
         },
         -1, -1, 0, Types({{kSent, 1}}), Types({{kSent, 1}}), 0, 0},
        {"the program is ending, the unit was silent once", FailWhileEnding, -1, -1, 0, {}, {}, 0, 0},
        {"the program is ending, the unit was silent to another link",
         [](LinkRig& rig, CHIDProtocol&) {
             // The failure happens on a different CHIDProtocol object and still blocks this one,
             // so the ending-failure state is not kept per object.
             CHIDProtocol other;
             rig.Connect(other);
             FailWhileEnding(rig, other);
         },
         -1, -1, 0, {}, {}, 0, 0},
        {"the program is ending, an earlier exchange was answered at its resend",
         [](LinkRig& rig, CHIDProtocol& p) {
             // This earlier exchange succeeds at its resend, which does not count as a failure, so
             // the measured exchange still goes out normally.
             SetProgramEnding(true);
             rig.device->QueuePlan(Foreign(0, true));
             p.SendCommand(CMD_QUERY_MODE, 1000);
         },
         0x9023, 0xF00D, 1, Types({{kSent, 1}, {kTaken, 1}}), Types({{kSent, 1}, {kTaken, 1}}), 1, 1},
        {"the program ended while the unit was silent, and a new one began",
         [](LinkRig& rig, CHIDProtocol& p) {
             // Clearing the ending flag after a failure lifts the block for the next exchange.
             FailWhileEnding(rig, p);
             SetProgramEnding(false);
         },
         0x9023, 0xF00D, 1, Types({{kSent, 1}, {kTaken, 1}}), Types({{kSent, 1}, {kTaken, 1}}), 1, 1},
    };
    // Built once as a function-local static and shared by both table tests.
    return cases;
}

// The row runs after Connect so it can use the open link; its own exchanges come before Restart,
// which clears the rig's writes, viewer records and clock, as the earlier-exchange row's
// expectations show.
void Arrange(LinkRig& rig, CHIDProtocol& p, const ExchangeCase& c) {
    // These give the command answer 0x9023 and the request answer the bytes 0x12 0x34 at positions
    // 6 and 7.
    rig.device->SetCommandData(CMD_GET_ALGORITHM_ID, 0x0023);
    rig.device->SetParameterValues(1, 5, {0x1234});
    rig.Connect(p);
    c.arrange(rig, p);
    rig.Restart();
}

TEST(SendCommand, ExchangeTable) {
    for (const ExchangeCase& c : ExchangeCases()) {
        SCOPED_TRACE(c.name);
        LinkRig rig;
        CHIDProtocol p;
        Arrange(rig, p, c);
        // A -1 return converts to 0xFFFFFFFF as uint32_t, which is why the expected value goes
        // through the same cast.
        const uint32_t result = p.SendCommand(CMD_GET_ALGORITHM_ID, 1000);
        // Cleared before any EXPECT so a row that set the flag cannot carry into the next row or
        // test.
        SetProgramEnding(false);
        EXPECT_EQ(result, static_cast<uint32_t>(c.commandResult));
        // Only the first three bytes of each write are kept, since the command is three bytes
        // long.
        const auto sent = rig.Sent(3);
        EXPECT_EQ(sent.size(), c.writes);
        // Every write, resends included, carries the same command bytes.
        for (const auto& bytes : sent) EXPECT_EQ(bytes, (std::vector<uint8_t>{0x90, 0x00, 0x00}));
        EXPECT_EQ(rig.viewer->Types(), c.commandTypes);
        EXPECT_EQ(rig.Elapsed(), milliseconds(c.commandMs));
    }
}

// The same rows through the request engine, which for "40 foreign then the answer" needs one more
// millisecond and the second send's answer.
TEST(SendReceive, ExchangeTable) {
    const std::vector<uint8_t> request{0xF0, 0x0D, 0x00, 0x01, 0x05, 0x00, 0x00, 0x00};
    for (const ExchangeCase& c : ExchangeCases()) {
        SCOPED_TRACE(c.name);
        LinkRig rig;
        CHIDProtocol p;
        Arrange(rig, p, c);
        // Filled with 0xEE so the checks below can see exactly how far the answer was copied.
        std::vector<uint8_t> answer(128, 0xEE);
        const int32_t result = p.SendReceive(request, answer, 1000);
        SetProgramEnding(false);
        EXPECT_EQ(result, c.requestResult);
        const auto sent = rig.Sent();
        EXPECT_EQ(sent.size(), c.writes);
        for (const auto& bytes : sent) EXPECT_EQ(bytes, request);
        EXPECT_EQ(rig.viewer->Types(), c.requestTypes);
        EXPECT_EQ(rig.Elapsed(), milliseconds(c.requestMs));
        if (result >= 0) {
            EXPECT_EQ(std::vector<uint8_t>(answer.begin(), answer.begin() + 8),
                      (std::vector<uint8_t>{0xF0, 0x0D, 0x00, 0x01, 0x05, 0x00, 0x12, 0x34}));
            // 64 bytes came; the rest of the caller's buffer is untouched.
            EXPECT_EQ(answer[63], 0x00);
            EXPECT_EQ(answer[64], 0xEE);
        }
    }
}

// The span offered to SendReceive is eight bytes wide, although the vector behind it has nine.
TEST(SendReceive, CopiesNoMoreThanTheCallersBuffer) {
    LinkRig rig;
    CHIDProtocol p;
    rig.device->SetParameterValues(1, 5, {0x1234});
    rig.Connect(p);
    std::vector<uint8_t> answer(9, 0xEE);  // a 64-byte report must not spill past these 8 bytes
    const uint8_t request[] = {0xF0, 0x0D, 0x00, 0x01, 0x05, 0x00, 0x00, 0x00};
    EXPECT_EQ(p.SendReceive(request, std::span(answer).first(8), 1000), 0xF00D);
    EXPECT_EQ(answer[7], 0x34);
    // The ninth byte keeps its fill, so the copy stopped at the span's end.
    EXPECT_EQ(answer[8], 0xEE);
}

TEST(SendReceive, RequestLongerThanTheOutputReportIsRefused) {
    LinkRig rig;
    CHIDProtocol p;
    rig.Connect(p);
    rig.Restart();
    // A 65-byte request is refused before anything is written.
    std::vector<uint8_t> request(65, 0);
    request[0] = 0xF0;
    std::vector<uint8_t> answer(128);
    EXPECT_EQ(p.SendReceive(request, answer, 1000), -1);
    EXPECT_TRUE(rig.Sent().empty());
    // Exactly the payload of a 65-byte report goes out (the device knows no such request).
    request.resize(64);
    EXPECT_EQ(p.SendReceive(request, answer, 1000), -1);
    // Sent(64) compares all 64 bytes of the single write.
    EXPECT_EQ(rig.Sent(64), (std::vector<std::vector<uint8_t>>{request}));
}

TEST(SendReceive, AnswerShorterThanTheRequestFails) {
    // Input reports here carry 7 bytes, fewer than the 8-byte request; the call fails after one
    // write, logs no resend and does not wait for one.
    LinkRig rig(/*inputBytes=*/7);
    CHIDProtocol p;
    rig.Connect(p);
    rig.Restart();
    const uint8_t request[] = {0xF0, 0x0D, 0x00, 0x01, 0x05, 0x00, 0x00, 0x00};
    std::vector<uint8_t> answer(128);
    EXPECT_EQ(p.SendReceive(request, answer, 1000), -1);
    EXPECT_EQ(rig.Sent().size(), 1u);
    EXPECT_EQ(rig.viewer->Types(), Types({{kSent, 1}}));
}

TEST(SendCommand, LateAnswerIsTakenAfterTheResendAndItsDuplicateSeenNext) {
    LinkRig rig;
    CHIDProtocol p;
    rig.device->SetCommandData(CMD_GET_ALGORITHM_ID, 0x0023);
    rig.device->SetCommandData(CMD_GET_FIRMWARE_VERSION, 0x0053);
    rig.Connect(p);
    // The first plan answers only after 1500 ms and sends its answer twice; the second plan keeps
    // the resend silent.
    AnswerPlan late;
    late.latency = milliseconds(1500);
    late.duplicate = true;
    rig.device->QueuePlan(late);
    rig.device->QueuePlan(Foreign(0, true));
    rig.Restart();

    // The first send's 1000 ms wait runs out, the resend goes out unanswered, and the late answer
    // arriving at 1500 ms is taken as the answer.
    EXPECT_EQ(p.SendCommand(CMD_GET_ALGORITHM_ID, 1000), 0x9023u);
    EXPECT_EQ(rig.viewer->Types(), Types({{kSent, 1}, {kAgain, 1}, {kTaken, 1}}));
    EXPECT_EQ(rig.Elapsed(), milliseconds(1500));

    rig.Restart();
    // The leftover duplicate of the first answer meets this exchange first and is logged as
    // foreign, with its bytes 0x90 0x23 kept in record 1.
    EXPECT_EQ(p.SendCommand(CMD_GET_FIRMWARE_VERSION, 1000), 0xA053u);
    EXPECT_EQ(rig.viewer->Types(), Types({{kSent, 1}, {kForeign, 1}, {kTaken, 1}}));
    EXPECT_EQ(rig.viewer->records[1].bytes[0], 0x90);
    EXPECT_EQ(rig.viewer->records[1].bytes[1], 0x23);
    // Foreign reports leave their word behind; judged bytes are marked.
    EXPECT_EQ(p.m_lastAnswer, 0xA053u);
    EXPECT_EQ(p.m_readRecord.inputReport[1], 0xFF);
    EXPECT_EQ(p.m_readRecord.inputReport[2], 0xFF);
}

TEST(SendCommand, TwoObjectsOnOneDeviceSeeEachOthersAnswers) {
    LinkRig rig;
    CHIDProtocol program;
    CHIDProtocol panel;
    rig.device->SetCommandData(CMD_GET_ALGORITHM_ID, 0x0023);
    rig.device->SetCommandData(CMD_GET_FIRMWARE_VERSION, 0x0053);
    rig.Connect(program);
    rig.Connect(panel);
    rig.Restart();

    EXPECT_EQ(program.SendCommand(CMD_GET_ALGORITHM_ID, 1000), 0x9023u);
    EXPECT_EQ(panel.SendCommand(CMD_GET_FIRMWARE_VERSION, 1000), 0xA053u);
    // The program's answer also reaches the panel's read side and is logged there as a foreign
    // report before the panel's own answer.
    EXPECT_EQ(rig.viewer->Types(), Types({{kSent, 1}, {kTaken, 1}, {kSent, 1}, {kForeign, 1}, {kTaken, 1}}));
    const auto& transcript = rig.device->Transcript();
    ASSERT_EQ(transcript.size(), 2u);
    // Each object writes through its own handle to the same device.
    EXPECT_NE(transcript[0].handle, transcript[1].handle);
}

TEST(SendCommand, WordsTheDeviceDoesNotKnowAnswerTheFailureWord) {
    LinkRig rig;
    CHIDProtocol p;
    rig.Connect(p);
    // A command word the simulated device does not know gets the failure word, which is left in
    // m_lastAnswer as 0xFFFF.
    EXPECT_EQ(p.SendCommand(0x1234, 1000), CHIDProtocol::kFailed);
    EXPECT_EQ(p.m_lastAnswer, 0xFFFFu);
}

TEST(CHIDProtocol, ViewerRecordsCarryNameBytesAndText) {
    LinkRig rig;
    CHIDProtocol p;
    p.m_exeName = "kv210control";
    rig.device->SetCommandData(CMD_GET_ALGORITHM_ID, 0x0023);
    rig.Connect(p);
    rig.Restart();
    p.SendCommand(CMD_GET_ALGORITHM_ID, 1000);
    p.LogToViewer("Reset Device");
    ASSERT_EQ(rig.viewer->records.size(), 3u);
    const auto sent = rig.viewer->records[0].ToBytes();
    // In a record's bytes the program name starts at offset 20, the report bytes at 180, and text
    // at 80.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&sent[20])), "kv210control");
    EXPECT_EQ(sent[180], 0x90);
    EXPECT_EQ(sent[181], 0x00);
    const auto text = rig.viewer->records[2].ToBytes();
    EXPECT_EQ(text[0], ViewerRecord::kText);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&text[80])), "Reset Device");
    // A text record leaves the report bytes of the record before.
    EXPECT_EQ(text[180], 0x90);
    EXPECT_EQ(text[181], 0x23);
    EXPECT_GE(rig.viewer->records[2].time[0], 2000);

    // With the viewer gone, LogToViewer adds no record.
    rig.viewer->present = false;
    p.LogToViewer("nobody listens");
    EXPECT_EQ(rig.viewer->records.size(), 3u);
}

TEST(CHIDProtocol, ProgramNameComesFromTheExecutable) {
    CHIDProtocol p;
    // Before any open, the name comes from the test executable and the index, serial number and
    // cache hold their unset values.
    EXPECT_EQ(p.m_exeName, "kv_link_tests");
    EXPECT_EQ(p.m_deviceIndex, -1);
    EXPECT_EQ(p.m_serialNumber, 0xFFFFFFFFu);
    EXPECT_EQ(p.m_slaveAddressCache, 0xFFFF);
    EXPECT_FALSE(p.m_open);
}

TEST(CHIDProtocol, OpenAndCloseKeepTheListAndDropTheIdentity) {
    LinkRig rig;
    CHIDProtocol p;
    rig.Connect(p);
    ASSERT_TRUE(p.m_open);
    EXPECT_TRUE(p.m_readRecord.IsOpen() && p.m_writeRecord.IsOpen());
    p.m_productId = 0x42;
    p.m_firmwareText = "5.3";
    p.m_infoStrings[6] = "x";
    // CloseDevice drops the identity fields but keeps m_devices and m_deviceIndex.
    p.CloseDevice();
    EXPECT_FALSE(p.m_open);
    EXPECT_FALSE(p.m_readRecord.IsOpen() || p.m_writeRecord.IsOpen());
    EXPECT_EQ(p.m_productId, 0u);
    EXPECT_EQ(p.m_firmwareText, "");
    EXPECT_EQ(p.m_infoStrings[6], "");
    EXPECT_EQ(p.m_deviceIndex, 0);
    EXPECT_EQ(p.m_devices.size(), 1u);

    // An index outside the list selects nothing.
    for (int32_t index : {1, 7, -1, -5}) {
        // The list has one entry, so index 1 or higher and any negative index leave the link
        // closed.
        p.m_deviceIndex = index;
        p.OpenDevice(true);
        EXPECT_FALSE(p.m_open) << index;
    }
}

TEST(CHIDProtocol, AnotherVendorsDeviceIsNeverOpened) {
    LinkRig rig;
    auto foreign = std::make_shared<SimulatedFirmware>(
        rig.clock, SimulatedIdentity{0x046D, 0x0042, 0x0100, SimulatedDevice::VendorReportDescriptor()});
    rig.backend->AddDevice(foreign);
    CHIDProtocol p;
    rig.Connect(p);
    p.m_deviceIndex = 1;
    p.OpenDevice(true);
    EXPECT_FALSE(p.m_open);
    EXPECT_FALSE(p.m_readRecord.IsOpen() || p.m_writeRecord.IsOpen());
}

TEST(CHIDProtocol, FailedReopenClosesBothSides) {
    LinkRig rig;
    CHIDProtocol p;
    rig.Connect(p);
    // With read opens refused, the reopen closes the write side as well, and later commands fail
    // at once.
    rig.device->SetRefuseReadOpens(true);
    p.ReopenReadHandle();
    EXPECT_FALSE(p.m_open);
    EXPECT_FALSE(p.m_readRecord.IsOpen());
    EXPECT_FALSE(p.m_writeRecord.IsOpen());
    EXPECT_EQ(p.SendCommand(CMD_QUERY_MODE, 1000), CHIDProtocol::kFailed);
}

TEST(CHIDProtocol, ReopenStartsWithAnEmptyQueueOnTheSamePath) {
    LinkRig rig;
    CHIDProtocol p;
    rig.device->SetCommandData(CMD_GET_ALGORITHM_ID, 0x0023);
    rig.Connect(p);
    const std::string path = p.m_devices[0].devicePath;
    // Clearing the list shows the reopen works from the stored path alone.
    p.m_devices.clear();  // the reopen does not need the list
    ASSERT_TRUE(p.WriteCommandWord(CMD_GET_ALGORITHM_ID));
    p.ReopenReadHandle();
    ASSERT_TRUE(p.m_open);
    EXPECT_EQ(p.m_readRecord.devicePath, path);
    // The answer queued by the write before the reopen is gone, so the read times out.
    EXPECT_EQ(ReadHidInputReport(p.m_readRecord, 1000), HidWaitResult::Timeout);
}

TEST(CHIDProtocol, FailedReopenInsideAnExchangeEndsIt) {
    LinkRig rig;
    CHIDProtocol p;
    rig.Connect(p);
    // Forty foreign reports make the request engine reopen its read side, which is refused here;
    // the exchange ends with -1, the link closed, and no resend written.
    rig.device->QueuePlan(Foreign(40, true));
    rig.device->SetRefuseReadOpens(true);
    rig.Restart();
    const uint8_t request[] = {0xF0, 0x0D, 0x00, 0x01, 0x05, 0x00, 0x00, 0x00};
    std::vector<uint8_t> answer(128);
    EXPECT_EQ(p.SendReceive(request, answer, 1000), -1);
    EXPECT_FALSE(p.m_open);
    EXPECT_EQ(rig.Sent().size(), 1u);
}

TEST(CHIDProtocol, PumpMessagesRunsTheInstalledHook) {
    int pumped = 0;
    SetPumpHook([&pumped] { ++pumped; });
    CHIDProtocol::PumpMessages();
    SetPumpHook(nullptr);
    CHIDProtocol::PumpMessages();
    // The hook ran once; after it is set to nullptr, pumping calls nothing.
    EXPECT_EQ(pumped, 1);
}

}  // namespace
}  // namespace kv
