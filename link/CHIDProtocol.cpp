/*
 * Carries out CHIDProtocol's exchanges. The selected device is opened as a read record and a write
 * record, a command word or request report is sent, and reports are read until one's word matches
 * the request's under the word's answer mask; requests must also echo certain bytes. Each exchange
 * allows kSends sends. A timeout uses one up, and so do 40 unmatched reports. Running out of
 * sends, or a failed write, calls GiveUpOnUnits, and after that every exchange fails at once. When
 * m_slaveIndex is above 0, exchanges go through WaitForSlaveAnswer instead. Each send, resend,
 * answer and foreign report is mirrored to a viewer if one is found.
 */
#include "link/CHIDProtocol.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "link/ViewerChannel.h"
#include "platform/system/MessagePump.h"
#include "platform/system/ProgramEnding.h"

namespace kv {

namespace {

// The running program's file name without folder and extension.
std::string ProgramName() {
    std::error_code error;
    // The error_code overload reports failure through error instead of throwing, so an unreadable
    // link gives an empty name.
    const std::string path = std::filesystem::read_symlink("/proc/self/exe", error).string();
    if (error) return {};
    // When there is no '/', npos + 1 wraps to 0 and the whole path is kept; "/opt/x/tool.bin"
    // becomes "tool.bin", then "tool" once the last dot is cut.
    std::string name = path.substr(path.find_last_of('/') + 1);
    const auto dot = name.find_last_of('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

// Between them these bound one exchange at 2 sends and at most 2 × 40 = 80 foreign reports, plus
// one timeout wait per send.
constexpr int kSends = 2;
constexpr int kForeignPerSend = 40;

}  // namespace

// The name is read once here and stamped on every viewer record this object sends.
CHIDProtocol::CHIDProtocol() : m_exeName(ProgramName()) {}

CHIDProtocol::~CHIDProtocol() {
    CloseHandles();
    CloseHidDeviceList(m_devices);
}

void CHIDProtocol::CloseHandles() {
    // Both sides whatever m_open says: a failed reopen leaves the write side open while m_open
    // is already false.
    CloseHidDeviceRecord(m_readRecord, true);
    CloseHidDeviceRecord(m_writeRecord, true);
    m_open = false;
}

// OpenDevice and ReopenReadHandle both open the read side through this call, so a reopened read
// side uses the same options as the first one.
bool CHIDProtocol::OpenReadSide(const std::string& path) {
    return OpenHidDeviceRecord(path, true, false, true, false, true, m_readRecord);
}

// Every call starts by closing both sides and clearing m_accessDenied, so OpenDevice(false) only
// closes. m_open becomes true only when both sides opened. m_accessDenied comes from whichever
// side failed, and an out-of-range index leaves everything closed with it false.
void CHIDProtocol::OpenDevice(bool open) {
    CloseHandles();
    m_accessDenied = false;
    if (!open) return;
    if (m_deviceIndex < 0 || m_deviceIndex >= static_cast<int32_t>(m_devices.size())) return;
    // The path is saved before opening so that ReopenReadHandle can later open the read side again
    // from it.
    m_openPath = m_devices[static_cast<size_t>(m_deviceIndex)].devicePath;
    if (!OpenReadSide(m_openPath)) {
        m_accessDenied = m_readRecord.accessDenied;
        return;
    }
    if (!OpenHidDeviceRecord(m_openPath, false, true, false, false, true, m_writeRecord)) {
        m_accessDenied = m_writeRecord.accessDenied;
        // The read side is already open at this point, so it is closed as well and no half-open
        // link is left behind.
        CloseHandles();
        return;
    }
    m_open = true;
}

// Unlike CloseHandles, this also forgets the unit's identity. The serial goes back to the
// 0xFFFFFFFF it starts with, while m_devices and m_deviceIndex are kept.
void CHIDProtocol::CloseDevice() {
    CloseHandles();
    m_productId = 0;
    m_algorithmId = 0;
    m_serialNumber = 0xFFFFFFFF;
    ForgetFirmwareVersion();
    m_productName.clear();
    m_interfaceName.clear();
    for (std::string& text : m_infoStrings) text.clear();
    m_interfaceCode = 0;
}

void CHIDProtocol::ForgetFirmwareVersion() {
    m_firmwareNumber = 0;
    m_firmwareMajor = 0;
    m_firmwareMinor = 0;
    m_firmwareText.clear();
    m_protocolLevel = 0;
}

void CHIDProtocol::ReopenReadHandle() {
    if (!m_open) return;
    CloseHidDeviceRecord(m_readRecord, true);
    // A failed reopen closes both sides and clears m_open, which is why SendReceive checks m_open
    // before it writes again.
    if (!OpenReadSide(m_openPath)) CloseHandles();
}

// Byte 0 of the report stays zero and the word goes high byte first into bytes 1 and 2; 0xF001
// gives report[1] = 0xF0 and report[2] = 0x01, with every other byte zero.
bool CHIDProtocol::WriteCommandWord(uint16_t word) {
    if (!m_open || m_writeRecord.outputReport.size() < kMinimumExchangeReportLength) return false;
    std::vector<uint8_t>& report = m_writeRecord.outputReport;
    std::fill(report.begin(), report.end(), uint8_t{0});
    report[1] = static_cast<uint8_t>(word >> 8);
    report[2] = static_cast<uint8_t>(word);
    return WriteHidOutputReport(m_writeRecord);
}

uint16_t CHIDProtocol::GetAnswerMask(uint16_t word) { return AnswerMaskOf(word); }

// The word is built from request bytes 0 and 1. For the listed words, the answer must repeat the
// named request bytes; for 0xF006, bytes 6 and 7 must both be equal. Any other word sets no
// further condition.
bool CHIDProtocol::EchoMatches(std::span<const uint8_t, 8> request, std::span<const uint8_t, 8> answer) {
    const uint16_t word = static_cast<uint16_t>(request[0] << 8 | request[1]);
    switch (word) {
    case 0xF000:
    case 0xF001: return answer[2] == request[2];
    case 0xF006:
    case 0xF015: return answer[6] == request[6] && answer[7] == request[7];
    case 0xF007:
    case 0xF016: return answer[7] == request[7];
    case 0xF00C:
    case 0xF00D:
    case 0xF00E:
    case 0xF00F:
    case 0xF017:
    case 0xF018: return answer[3] == request[3] && answer[4] == request[4];
    default: return true;
    }
}

// Null unless Find reports the channel, so every viewer step below is skipped when no viewer is
// present.
ViewerChannel* CHIDProtocol::FindViewer() {
    ViewerChannel& channel = CurrentViewerChannel();
    return channel.Find() ? &channel : nullptr;
}

void CHIDProtocol::SendViewerRecord(ViewerChannel* viewer, uint32_t type) {
    if (!viewer) return;
    m_viewerRecord.type = type;
    m_viewerRecord.StampTime();
    m_viewerRecord.SetExeName(m_exeName);
    // Clearing the text keeps text left by LogToViewer out of exchange records; the caller sets
    // the bytes before this call.
    m_viewerRecord.text.fill(0);
    viewer->Deliver(m_viewerRecord);
}

// A program on its way out waits for no unit that does not answer, but it still talks to one that
// does: a sequence under way (a programming run) must reach its end, or the unit is left
// half-written. So the ending changes no exchange, its resend included; only once an exchange has
// failed does the program stop sending (GiveUpOnUnits), on this link and on every other.

uint32_t CHIDProtocol::SendCommand(uint16_t word, uint32_t timeoutMs) {
    // Once the program has given up on units, no exchange touches the device.
    if (UnitsGivenUp()) return kFailed;
    if (m_slaveIndex > 0) {
        const uint8_t request[8] = {static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word), 0, 0, 0, 0, 0, 0};
        std::array<uint8_t, 8> answer{};
        // A -1 from the relay converts to 0xFFFFFFFF, which equals kFailed.
        return static_cast<uint32_t>(WaitForSlaveAnswer(request, answer, timeoutMs));
    }
    if (!m_open) return kFailed;

    // Reset first, so an exchange that fails leaves kFailed here rather than an older answer.
    m_lastAnswer = kFailed;
    NoteActivity();
    ViewerChannel* viewer = FindViewer();
    const uint8_t sent[2] = {static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word)};
    const uint16_t mask = GetAnswerMask(word);
    int sendsLeft = kSends;
    int foreignLeft = kForeignPerSend;
    bool needSend = true;

    for (;;) {
        // Two timeouts in a row, or a timeout plus 40 foreign reports, bring sendsLeft from 2 to 0
        // and end the exchange here.
        if (sendsLeft == 0) {
            GiveUpOnUnits();
            return kFailed;
        }
        if (needSend) {
            const bool written = WriteCommandWord(word);
            if (viewer) {
                m_viewerRecord.SetBytes(sent);
                SendViewerRecord(viewer, sendsLeft == kSends ? ViewerRecord::kRequestSent
                                                             : ViewerRecord::kRequestSentAgain);
            }
            // The viewer has already recorded the attempt, even when the write failed.
            if (!written || !m_open) {
                GiveUpOnUnits();
                return kFailed;
            }
        }
        if (ReadHidInputReport(m_readRecord, timeoutMs) != HidWaitResult::Report) {
            --sendsLeft;
            needSend = true;
            continue;
        }
        std::vector<uint8_t>& input = m_readRecord.inputReport;
        // Byte 0 of the input report is skipped; the answer word is bytes 1 and 2, high byte
        // first.
        const uint16_t answer = static_cast<uint16_t>(input[1] << 8 | input[2]);
        m_lastAnswer = answer;
        if (viewer) m_viewerRecord.SetBytes(std::span(input).subspan(1, std::min<size_t>(input.size() - 1, 8)));
        // The engine marks the bytes it has judged, as the device's own reports never carry them.
        input[1] = 0xFF;
        input[2] = 0xFF;

        // The failure word ends this exchange with kFailed, but unlike a timeout or failed write
        // it does not give up on units.
        if (answer == kFailureWord) {
            SendViewerRecord(viewer, ViewerRecord::kAnswerTaken);
            return kFailed;
        }
        // Only the bits in the word's mask have to agree; if the mask were 0xFF00, answer 0xF0A5
        // would match command 0xF001.
        if ((answer & mask) == (word & mask)) {
            SendViewerRecord(viewer, ViewerRecord::kAnswerTaken);
            return answer;
        }
        // Someone else's report: the next one is read without resending, until 40 have gone by,
        // which costs a send and forces a resend.
        SendViewerRecord(viewer, ViewerRecord::kForeignReport);
        if (--foreignLeft == 0) {
            --sendsLeft;
            foreignLeft = kForeignPerSend;
            needSend = true;
        } else {
            needSend = false;
        }
    }
}

// Follows the same loop as SendCommand. The request goes after a zero report-id byte, and an
// answer must also be at least as long as the request and pass EchoMatches.
int32_t CHIDProtocol::SendReceive(std::span<const uint8_t> request, std::span<uint8_t> answer, uint32_t timeoutMs) {
    if (UnitsGivenUp()) return -1;
    // Nothing can be sent without the two bytes that say what the request is.
    if (request.size() < 2) return -1;
    // The request plus the report-id byte must fit the output report; an 8-byte request needs
    // OutputLength of at least 9.
    if (m_open && request.size() + 1 > OutputLength()) return -1;
    if (m_slaveIndex > 0) return WaitForSlaveAnswer(request, answer, timeoutMs);
    if (!m_open) return -1;

    std::vector<uint8_t>& output = m_writeRecord.outputReport;
    std::fill(output.begin(), output.end(), uint8_t{0});
    std::copy(request.begin(), request.end(), output.begin() + 1);

    // The first 8 request bytes, zero-filled, drive both EchoMatches and the viewer record.
    std::array<uint8_t, 8> head{};
    std::copy_n(request.begin(), std::min<size_t>(request.size(), 8), head.begin());
    const uint16_t requestWord = static_cast<uint16_t>(head[0] << 8 | head[1]);
    const uint16_t mask = GetAnswerMask(requestWord);

    NoteActivity();
    ViewerChannel* viewer = FindViewer();
    int sendsLeft = kSends;
    int foreignLeft = kForeignPerSend;
    bool needSend = true;

    for (;;) {
        if (sendsLeft == 0) {
            GiveUpOnUnits();
            return -1;
        }
        if (needSend) {
            // A reopened read side may have closed the object; then there is nothing to write on.
            const bool written = m_open && WriteHidOutputReport(m_writeRecord);
            if (viewer) {
                m_viewerRecord.SetBytes(head);
                SendViewerRecord(viewer, sendsLeft == kSends ? ViewerRecord::kRequestSent
                                                             : ViewerRecord::kRequestSentAgain);
            }
            if (!written || !m_open) {
                GiveUpOnUnits();
                return -1;
            }
        }
        if (ReadHidInputReport(m_readRecord, timeoutMs) != HidWaitResult::Report) {
            --sendsLeft;
            needSend = true;
            continue;
        }
        std::vector<uint8_t>& input = m_readRecord.inputReport;
        // A report too short to echo the request ends the exchange with -1, without giving up on
        // units.
        const size_t payload = input.size() - 1;
        if (payload < request.size()) return -1;

        std::array<uint8_t, 8> got{};
        std::copy_n(input.begin() + 1, std::min<size_t>(payload, 8), got.begin());
        // Copied before matching, so when the exchange fails, answer may hold the bytes of the
        // last report read.
        std::copy_n(input.begin() + 1, std::min(payload, answer.size()), answer.begin());
        const uint16_t word = static_cast<uint16_t>(got[0] << 8 | got[1]);
        // Marked as judged, the same as in SendCommand.
        input[1] = 0xFF;
        input[2] = 0xFF;
        if (viewer) m_viewerRecord.SetBytes(std::span(got).first(std::min<size_t>(payload, 8)));

        if (word == kFailureWord) {
            SendViewerRecord(viewer, ViewerRecord::kAnswerTaken);
            return -1;
        }
        // Both conditions must hold: the masked word agrees, and the bytes the request names are
        // echoed.
        if ((word & mask) == (requestWord & mask) && EchoMatches(head, got)) {
            SendViewerRecord(viewer, ViewerRecord::kAnswerTaken);
            return word;
        }
        SendViewerRecord(viewer, ViewerRecord::kForeignReport);
        if (--foreignLeft == 0) {
            --sendsLeft;
            foreignLeft = kForeignPerSend;
            needSend = true;
            // The queue is full of somebody else's answers: start over on a fresh read side.
            ReopenReadHandle();
        } else {
            needSend = false;
        }
    }
}

// Counts as activity on the link as well as handling pending messages.
void CHIDProtocol::PumpMessages() {
    NoteActivity();
    PumpPendingMessages();
}

void CHIDProtocol::LogToViewer(const char* text) {
    ViewerChannel* viewer = FindViewer();
    if (!viewer) return;
    m_viewerRecord.type = ViewerRecord::kText;
    m_viewerRecord.StampTime();
    m_viewerRecord.SetExeName(m_exeName);
    // A null text is sent as an empty string.
    m_viewerRecord.SetText(text ? text : "");
    viewer->Deliver(m_viewerRecord);
}

}  // namespace kv
