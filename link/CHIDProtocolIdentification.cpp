// Identification of CHIDProtocol: serial number, hardware configuration, the micro-controllers,
// the interface board and the SIP board's texts.

#include <chrono>
#include <cstdio>
#include <initializer_list>
#include <map>

#include "link/CHIDProtocol.h"
#include "platform/system/Clock.h"
#include "platform/system/PromptService.h"

namespace kv {

namespace {

using std::chrono::milliseconds;

// Linear scan of the list; an empty list gives false.
bool OneOf(uint32_t id, std::initializer_list<uint32_t> ids) {
    for (uint32_t candidate : ids) {
        if (candidate == id) return true;
    }
    return false;
}

// The second byte of an eight-byte request whose first byte is 0xF0. For the two PIC requests, the
// third byte carries kPicVersion or kPicIdentity.
constexpr uint8_t REQ_GET_HW_CONFIG = 0x03;
constexpr uint8_t REQ_GET_SERIAL = 0x05;
constexpr uint8_t REQ_GET_SN_STRING = 0x1A;
constexpr uint8_t REQ_PIC1 = 0x11;
constexpr uint8_t REQ_PIC2 = 0x21;
constexpr uint8_t REQ_GET_INTERFACE_TYPE = 0x18;
constexpr uint8_t kPicVersion = 0x0A;
constexpr uint8_t kPicIdentity = 0x19;

// Command words for the nibble-wise serial read: kPrepareSerialRead is sent first, then eight
// words stepping down by 0x10 from kFirstSerialNibble. So nibble i comes from 0xB370 - 0x10*i, and
// nibble 7 comes from 0xB300.
constexpr uint16_t kPrepareSerialRead = 0xB600;
constexpr uint16_t kFirstSerialNibble = 0xB370;
constexpr uint16_t kPulse1On = 0x2080;
constexpr uint16_t kPulse1Off = 0x2180;
constexpr uint16_t kPulse2On = 0x2710;
constexpr uint16_t kPulse2Off = 0x2610;

// Reserved serial values. m_serialNumber holds kSerialNewBoard until a read succeeds.
// kSerialNotSupported and kSerialLocked are only returned by ReadSerialNumber and never stored.
constexpr uint32_t kSerialNewBoard = 0xFFFFFFFF;
constexpr uint32_t kSerialNotSupported = 0xFFFFFFFE;
constexpr uint32_t kSerialLocked = 0xFFFFFFFD;

// Compared with m_protocolLevel. Below kLevelSerial the serial comes nibble by nibble and no
// hardware configuration is read. Below kLevelTexts the serial-number string and the SIP texts
// come back empty.
constexpr int32_t kLevelSerial = 11;
constexpr int32_t kLevelTexts = 22;
constexpr int kConfigurationPrompts = 5;

// The SIP board's mailbox in ReadSipBoardWords: word 0 takes the request code (kSipMac,
// kSipVersion, kSipIp), and words 1 to n return the answer.
constexpr uint8_t kSipPage = 6;
constexpr uint8_t kSipMailbox = 13;
constexpr uint16_t kSipMac = 4;
constexpr uint16_t kSipVersion = 6;
constexpr uint16_t kSipIp = 8;

// snprintf truncates anything past 127 characters, so the returned string is at most that long.
std::string Format(const char* format, auto... values) {
    char text[128];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// Any value other than 2 selects PIC 1.
uint8_t PicRequest(int pic) { return pic == 2 ? REQ_PIC2 : REQ_PIC1; }

}  // namespace

// The answer is zeroed first, so any byte that SendReceive leaves unwritten reads as 0. Callers
// treat a negative result as a failed exchange.
int32_t CHIDProtocol::Exchange8(std::array<uint8_t, 8> request, std::array<uint8_t, 8>& answer) {
    answer.fill(0);
    return SendReceive(request, answer, kDefaultTimeoutMs);
}

// Rules by family. In the Pavo and product 18 branches, a failed status read counts as locked.
// Product 18 tests bit 7 the opposite way. The listed products, the Mantle family, product 8 and
// protocol level 20 or more are never locked. Any other product is locked only if the jumper bit
// is set and the serial still reads blank.
bool CHIDProtocol::IsConfigurationLocked() {
    const int32_t f = m_firmwareNumber;
    if (IsPavoFamily()) {
        if (f >= 5000) return false;
        const uint32_t status = SendCommand(CMD_READ_STATUS_41, kDefaultTimeoutMs);
        return status == kFailed || (status & 0x80) != 0;  // volume-up held
    }
    if (m_productId == 18) {
        if (f >= 6000) return false;
        // This product reports the held button with bit 7 clear.
        const uint32_t status = SendCommand(CMD_READ_STATUS_41, kDefaultTimeoutMs);
        return status == kFailed || (status & 0x80) == 0;
    }
    if (OneOf(m_productId, {274, 0xD300, 530, 786})) return false;
    if (IsMantleFamily() || m_productId == 8 || m_protocolLevel >= 20) return false;

    // The protection jumper: fitted, and the serial number still blank.
    const uint32_t jumper = SendCommand(CMD_READ_STATUS_36, kDefaultTimeoutMs);
    if (jumper == kFailed || (jumper & 0x80) == 0) return false;
    // Sent before the serial reads, as in ReadSerialNumber; its result is not checked here.
    SendCommand(kPrepareSerialRead, kDefaultTimeoutMs);
    if (m_protocolLevel < kLevelSerial) {
        // Both branches test for the same serial. The nibbles 0,0,0,1,0,0,0,0 accumulate to
        // 0x00010000, which is also bytes 4 to 7 equal to 00 01 00 00.
        static const uint32_t blank[8] = {0, 0, 0, 1, 0, 0, 0, 0};
        for (int i = 0; i < 8; ++i) {
            const uint32_t nibble = SendCommand(static_cast<uint16_t>(kFirstSerialNibble - 0x10 * i), kDefaultTimeoutMs);
            if (nibble == kFailed || (nibble & 15) != blank[i]) return false;
        }
        return true;
    }
    std::array<uint8_t, 8> answer{};
    if (Exchange8({0xF0, REQ_GET_SERIAL, 0, 0, 0, 0, 0, 0}, answer) < 0) return false;
    return answer[4] == 0x00 && answer[5] == 0x01 && answer[6] == 0x00 && answer[7] == 0x00;
}

// When locked, m_serialNumber is reset to kSerialNewBoard, so the next GetSerialNumberText reads
// again. On a failed read the stored value stays as it was.
uint32_t CHIDProtocol::ReadSerialNumber() {
    if (IsConfigurationLocked()) {
        m_serialNumber = kSerialNewBoard;
        return kSerialLocked;
    }
    if (SendCommand(kPrepareSerialRead, kDefaultTimeoutMs) == kFailed) return kSerialNotSupported;
    uint32_t serial = 0;
    if (m_protocolLevel < kLevelSerial || !HasEightByteAnswers()) {
        // The first word gives the most significant nibble: nibbles 1,2,3,4,5,6,7,8 accumulate to
        // 0x12345678.
        for (int i = 0; i < 8; ++i) {
            const uint32_t nibble = SendCommand(static_cast<uint16_t>(kFirstSerialNibble - 0x10 * i), kDefaultTimeoutMs);
            if (nibble == kFailed) return kSerialNotSupported;
            serial = serial * 16 + (nibble & 15);
        }
    } else {
        // Bytes 4 to 7 of the answer, most significant first.
        std::array<uint8_t, 8> answer{};
        if (Exchange8({0xF0, REQ_GET_SERIAL, 0, 0, 0, 0, 0, 0}, answer) < 0) return kSerialNotSupported;
        serial = static_cast<uint32_t>(answer[4]) << 24 | static_cast<uint32_t>(answer[5]) << 16 |
                 static_cast<uint32_t>(answer[6]) << 8 | answer[7];
    }
    m_serialNumber = serial;
    // Bits 21 to 28 select the layout FormatSerialNumber uses. For example, serial 0x03E00000
    // gives (0x03E00000 >> 21) & 0xFF = 31, which sets the flag for products 19, 20, 22, 0xD100
    // and 0xD101.
    const uint32_t middle = (serial >> 21) & 0xFF;
    m_altSerialLayout = (middle == 31 && OneOf(m_productId, {19, 20, 22, 0xD100, 0xD101})) ||
                        (middle == 1 && m_productId == 18);
    return serial;
}

// Reads only while nothing is stored. If that read fails, the stored value stays kSerialNewBoard
// and the text is "New Board".
std::string CHIDProtocol::GetSerialNumberText() {
    if (m_serialNumber == kSerialNewBoard) ReadSerialNumber();
    return FormatSerialNumber(m_serialNumber);
}

// kSerialLocked has no text of its own, but ReadSerialNumber never stores it.
std::string CHIDProtocol::FormatSerialNumber(uint32_t s) const {
    if (s == kSerialNotSupported) return "Not Supported";
    if (s == kSerialNewBoard) return "New Board";
    if (IsMantleFamily()) {
        // Fields: bits 26 to 31, then b as year 14 + b/12 and month b%12 + 1, then the low 18
        // bits. Example: s = (2<<26)|(30<<18)|123 gives "2-16-07-000123".
        const uint32_t b = (s >> 18) & 0xFF;  // a year and a month
        return Format("%d-%2.2d-%2.2d-%6.6d", static_cast<int>(s >> 26), static_cast<int>(14 + b / 12),
                      static_cast<int>(b % 12 + 1), static_cast<int>(s & 0x3FFFF));
    }
    // Bit 20 adds the " F" suffix. In the default layout it belongs to no field. In the alternate
    // layout it narrows the last field from 21 bits to 20.
    const bool f = (s >> 20) & 1;
    if (m_altSerialLayout) {
        return Format(f ? "%d-%d-%d F" : "%d-%d-%d", static_cast<int>(s >> 29), static_cast<int>((s >> 21) & 0xFF),
                      static_cast<int>(s & (f ? 0xFFFFF : 0x1FFFFF)));
    }
    // Default fields: bits 29 to 31, 25 to 28, 21 to 24, 12 to 19 and 0 to 11.
    return Format(f ? "%1.1d-%2.2d-%2.2d-%3.3d-%4.4d F" : "%1.1d-%2.2d-%2.2d-%3.3d-%4.4d", static_cast<int>(s >> 29),
                  static_cast<int>((s >> 25) & 0xF), static_cast<int>((s >> 21) & 0xF),
                  static_cast<int>((s >> 12) & 0xFF), static_cast<int>(s & 0xFFF));
}

// At most five chunks of four bytes, so up to 20 characters. A zero byte ends the text and 255
// bytes are skipped. A failed chunk discards the text read so far and gives "Read Error".
std::string CHIDProtocol::ReadSerialNumberString() {
    if (m_protocolLevel < kLevelTexts) return {};
    std::string text;
    for (uint8_t chunk = 0; chunk < 5; ++chunk) {
        std::array<uint8_t, 8> answer{};
        if (Exchange8({0xF0, REQ_GET_SN_STRING, chunk, 0, 0, 0, 0, 0}, answer) < 0) return "Read Error";
        for (int i = 4; i < 8; ++i) {
            if (answer[i] == 0) return text;
            if (answer[i] != 255) text.push_back(static_cast<char>(answer[i]));
        }
    }
    return text;
}

// out is reset first, so a false return, or a board with no configuration, leaves the defaults.
bool CHIDProtocol::ReadHardwareConfiguration(HardwareConfiguration& out) {
    out = HardwareConfiguration{};
    if (!IsConnected() || m_protocolLevel < kLevelSerial || !HasEightByteAnswers()) return false;

    // The lock is checked again after each OK. Cancel, or a fifth prompt still locked, gives
    // false, so at most five prompts are shown.
    for (int prompt = 1; IsConfigurationLocked(); ++prompt) {
        const char* text = (IsPavoFamily() || IsTessalyFamily())
                               ? "You should release the volume up button for reading the hardware configuration.   "
                               : "You should remove protection jumper J5 for reading the hardware configuration.   ";
        const int button = Prompts().MessageBox(nullptr, text, "Reading Configuration", MB_OKCANCEL | MB_ICONEXCLAMATION);
        if (button == IDCANCEL || prompt == kConfigurationPrompts) return false;
    }

    SendCommand(kPrepareSerialRead, kDefaultTimeoutMs);
    std::array<uint8_t, 8> answer{};
    if (Exchange8({0xF0, REQ_GET_HW_CONFIG, 0, 0, 0, 0, 0, 0}, answer) < 0) return false;
    bool configured = false;
    // If bytes 2 to 7 are all 0xFF the board holds no configuration: the result is true with out
    // left at its defaults.
    for (int i = 2; i < 8; ++i) configured = configured || answer[i] != 0xFF;
    if (!configured) return true;

    static const uint32_t dspTypes[4] = {5506, 5507, 5509, 6746};
    static const char* dspNames[4] = {"TMS320VC5506", "TMS320VC5507", "TMS320VC5509", "TMS320C6746"};
    static const uint32_t clocks[3] = {108, 192, 375};
    // Bits 0 and 1 pick the DSP, bits 2 and 3 the clock (3 leaves clockMHz at its default), bits 4
    // and 5 the memory type. Example: 0x15 gives TMS320VC5507, 192 MHz and memory type 1.
    const uint8_t bits = answer[2];
    out.dspType = dspTypes[bits & 3];
    out.dspName = dspNames[bits & 3];
    if (((bits >> 2) & 3) < 3) out.clockMHz = clocks[(bits >> 2) & 3];
    out.memoryType = (bits >> 4) & 3;
    out.hardwareVersion = answer[5];
    return true;
}

// A failed exchange zeroes both words. With the error bit set, out[0] gets byte 3 of the answer.
// Otherwise out holds two words, from bytes 4-5 and 6-7, high byte first.
bool CHIDProtocol::GetPicVersion(uint16_t out[2], int pic) {
    std::array<uint8_t, 8> answer{};
    if (Exchange8({0xF0, PicRequest(pic), kPicVersion, 0, 0, 0, 0, 0}, answer) < 0) {
        out[0] = out[1] = 0;
        return false;
    }
    if (answer[2] & kAnswerErrorBit) {
        out[0] = answer[3];
        out[1] = 0;
        return false;
    }
    out[0] = static_cast<uint16_t>(answer[4] << 8 | answer[5]);
    out[1] = static_cast<uint16_t>(answer[6] << 8 | answer[7]);
    return true;
}

// The outputs are preset, so every false return leaves an id of all ones and a version of 0.0.
bool CHIDProtocol::GetPicIdentity(int pic, uint32_t* id, uint32_t* major, uint32_t* minor) {
    *id = 0xFFFFFFFF;
    *major = 0;
    *minor = 0;
    const bool tessaly3 = OneOf(m_productId, {274, 530, 0xD300});
    const bool kv520 = IsKV520Family();
    if (IsPavoFamily() || IsMantleFamily()) return false;
    if (m_productId == 786 && pic == 2) return false;
    if (!tessaly3 && !kv520 && m_protocolLevel < 20) return false;
    if (kv520 && (m_firmwareNumber < 5000 || (pic == 2 && m_protocolLevel < 20))) return false;
    if (tessaly3 && pic == 2) {
        const uint32_t status = SendCommand(CMD_READ_STATUS_40, kDefaultTimeoutMs);
        // A failed status read does not stop the query.
        if (status != kFailed && (status & 0x80)) return false;  // no second PIC
    }

    // KV520 firmware below 7000 asks sub-request 1 and always reports id 3. Everything else asks
    // sub-request 4 and takes the id from byte 7.
    const bool oldKv520 = kv520 && m_firmwareNumber < 7000;
    std::array<uint8_t, 8> answer{};
    const int32_t result =
        Exchange8({0xF0, PicRequest(pic), kPicIdentity, static_cast<uint8_t>(oldKv520 ? 1 : 4), 0, 0, 0, 0}, answer);
    // Unlike the other exchanges here, a result of zero also counts as failure.
    if (result <= 0 || (answer[2] & kAnswerErrorBit)) return false;
    // A byte 5 of 255 leads to a second query with sub-request 1. Its id is then fixed at 4 for
    // PIC 1 and 5 for PIC 2.
    if (answer[5] < 255) {
        *id = oldKv520 ? 3 : answer[7];
        *major = answer[4];
        *minor = answer[5];
        return true;
    }
    if (Exchange8({0xF0, PicRequest(pic), kPicIdentity, 1, 0, 0, 0, 0}, answer) <= 0) return false;
    *id = pic == 2 ? 5 : 4;
    *major = answer[4];
    *minor = answer[5];
    return true;
}

// A failed read maps to 0xFF. That has both bit 0x08 and bit 0x02 set, so it reads as no line.
// Products not matched by any branch give false.
bool CHIDProtocol::IsLinePresent() {
    // A status word without answer reads as 0xFF in its low byte: line absent.
    auto status = [this](uint16_t word) {
        const uint32_t answer = SendCommand(word, kDefaultTimeoutMs);
        return answer == kFailed ? 0xFFu : answer;
    };
    if (m_productId == 18) return (status(CMD_READ_STATUS_40) & 0x08) == 0;
    if (OneOf(m_productId, {274, 530, 0xD300})) {
        uint16_t words[2] = {};
        return GetParameter(8, 3, words, 2) >= 0 && (words[0] & 0x8000) == 0;
    }
    if (IsKV520Family()) {
        if (m_firmwareNumber < 5000) return (status(CMD_READ_STATUS_40) & 0x08) == 0;
        return (status(CMD_READ_STATUS_41) & 0x02) == 0;
    }
    return false;
}

// Each switch gets an on word, then an off word, with a wait after each. This takes 200 ms in all
// for switch 1 and 1 s in all for switch 2.
void CHIDProtocol::PulseInterfaceSwitch1() {
    SendCommand(kPulse1On, kDefaultTimeoutMs);
    CurrentClock().SleepFor(milliseconds(100));
    SendCommand(kPulse1Off, kDefaultTimeoutMs);
    CurrentClock().SleepFor(milliseconds(100));
}

void CHIDProtocol::PulseInterfaceSwitch2() {
    SendCommand(kPulse2On, kDefaultTimeoutMs);
    CurrentClock().SleepFor(milliseconds(500));
    SendCommand(kPulse2Off, kDefaultTimeoutMs);
    CurrentClock().SleepFor(milliseconds(500));
}

// DetectInterfaceBoard returns this name at once when it is non-empty. The SIP text getters test
// the code.
void CHIDProtocol::SetInterface(int32_t code, const std::string& name) {
    m_interfaceCode = code;
    m_interfaceName = name;
}

// Codes 3010 and 4010 store an empty name. After them, and after any path that detects nothing,
// the next call runs detection again, pulses included.
std::string CHIDProtocol::DetectInterfaceBoard() {
    if (!m_interfaceName.empty()) return m_interfaceName;
    static const std::map<int32_t, const char*> names = {
        {3010, ""},
        {3020, "KV412 - PSTN Line Analog Interface"},
        {3021, "KV412-1L - PSTN 1 Line Analog Interface"},
        {3022, "KV412-2L - PSTN 2 Line Analog Interface"},
        {3030, "KV413 - Smart"},
        {3040, "KV414 - Daisy Chain Interface"},
        {3050, "KV415 - SIP Interface"},
        {4010, ""},
        {4020, "KV522-L - PSTN Line Analog Interface"},
        {5020, "KV630-PSTN"},
        {5050, "KV635-SIP"},
    };
    // An explicit name takes precedence over the table, so 3040 and 3030 may carry other texts
    // than the table's. Every code passed without a name is in the table.
    auto detected = [this](int32_t code, const char* name = nullptr) {
        SetInterface(code, name ? name : names.at(code));
    };
    auto sendStatus = [this](uint16_t word) { return SendCommand(word, kDefaultTimeoutMs); };
    const int32_t lv = m_protocolLevel;
    const int32_t f = m_firmwareNumber;

    if (IsMantleFamily()) {
        std::array<uint8_t, 8> answer{};
        uint16_t t = 0xFFFF;
        // A failed exchange leaves t at 0xFFFF. Its bits 0x700 match neither case, so nothing is
        // detected. Example: t = 0x0312 masks to 0x300, which gives 5050.
        if (Exchange8({0xF0, REQ_GET_INTERFACE_TYPE, 0x03, 0x02, 0xFF, 0xFF, 0, 0}, answer) >= 0) {
            t = static_cast<uint16_t>(answer[6] << 8 | answer[7]);
        }
        if ((t & 0x700) == 0x300) detected(5050);
        if ((t & 0x700) == 0x100) detected(5020);
    } else if (IsTessalyFamily() && f >= 6000) {
        // A status word without answer has every bit set.
        const uint32_t s = sendStatus(CMD_READ_STATUS_41);
        if (s & 0x04) {
            detected(3010);
        } else {
            // Bit 7 clear: the board type comes from PIC 2's version. Bit 7 set: it comes from
            // bits 2 and 3 of this word.
            const uint32_t r = sendStatus(CMD_READ_STATUS_40);
            if ((r & 0x80) == 0) {
                uint16_t version[2] = {};
                // Without PIC 2's answer nothing is known of the board.
                if (GetPicVersion(version, 2)) {
                    // Bits 2 to 4 of the second version word. For example, 0x0104 gives 4, which
                    // is KV413; values other than 0 and 4 detect nothing.
                    const uint32_t v = (version[1] & 0xFF) & 0x1C;
                    if (v == 0) detected(3020, "KV412 - PSTN Line Analog Interface");
                    if (v == 4) detected(3030, "KV413 - Smart");
                }
            } else {
                const uint32_t board = r & 0x0C;
                if (board == 0) detected(3040, "KV414 - External Power Interface");
                if (board == 4) detected(3050);
                if (board == 8 || board == 12) detected(3010);
            }
        }
    } else if (IsTessalyFamily()) {
        // Bit 3 clear means KV414. Otherwise the line test, repeated after pulsing the switches,
        // tells one line from two.
        const uint32_t s = sendStatus(CMD_READ_STATUS_41);
        if ((s & 0x08) == 0) {
            detected(3040, "KV414 - Daisy Chain Interface");
        } else if (IsLinePresent()) {
            // From level 10 on, a line seen after pulsing switch 1, or after switch 1 and then
            // switch 2, counts as two lines. A line seen only before the pulses counts as one.
            if (lv < 10) {
                detected(3020, "KV412-L - PSTN Line Analog Interface");
            } else {
                PulseInterfaceSwitch1();
                if (IsLinePresent()) {
                    PulseInterfaceSwitch2();
                    detected(3022);
                } else {
                    PulseInterfaceSwitch2();
                    if (IsLinePresent()) {
                        detected(3022);
                        PulseInterfaceSwitch1();
                    } else {
                        detected(3021);
                        PulseInterfaceSwitch1();
                    }
                }
            }
        } else if (lv >= 10) {
            // A line after pulsing switch 2 means two lines. A line only after switch 1 means one
            // line. Otherwise status bit 2 chooses between 3010 and the KV413/KV415 text.
            PulseInterfaceSwitch2();
            if (IsLinePresent()) {
                PulseInterfaceSwitch2();
                detected(3022);
            } else {
                PulseInterfaceSwitch1();
                if (IsLinePresent()) {
                    detected(3021);
                    PulseInterfaceSwitch1();
                } else if (s & 0x04) {
                    detected(3010);
                    PulseInterfaceSwitch1();
                } else {
                    detected(3030, "KV413/KV415 - Video Codec or Digital phone interface");
                    PulseInterfaceSwitch1();
                }
            }
        }
    } else if (IsKV520Family() && f >= 2001) {
        if (IsLinePresent()) {
            detected(4020);
        } else {
            PulseInterfaceSwitch1();
            if (IsLinePresent()) {
                PulseInterfaceSwitch1();
                detected(4020);
            }
        }
    } else {
        detected(4010);
    }
    return m_interfaceName;
}

// Answer words 1 to words are cleared, the request goes into word 0, and bit parameter 1 of the
// page is set. After 200 ms the answer words are read back. Only a failed read (result <= 0) gives
// false, since the writes' results are not checked. out holds four words, so words must not exceed
// 4.
bool CHIDProtocol::ReadSipBoardWords(uint16_t request, int words, uint16_t out[4]) {
    for (int i = 1; i <= words; ++i) SetParameterWord(kSipPage, kSipMailbox, static_cast<uint8_t>(i), 0);
    SetParameterWord(kSipPage, kSipMailbox, 0, request);
    SetParameterBits(kSipPage, 1, true);
    CurrentClock().SleepFor(milliseconds(200));
    for (int i = 1; i <= words; ++i) {
        if (GetParameterWord(kSipPage, kSipMailbox, static_cast<uint8_t>(i), &out[i - 1]) <= 0) return false;
    }
    return true;
}

std::string CHIDProtocol::GetMacAddressText() {
    if (m_protocolLevel < kLevelTexts) return {};
    // Code 0 means no detection has set a code yet, so detection runs. When it finds nothing, each
    // of the three getters runs it again.
    if (m_interfaceCode == 0) DetectInterfaceBoard();
    if (m_interfaceCode != 5050) return {};
    uint16_t w[4] = {};
    if (!ReadSipBoardWords(kSipMac, 3, w)) return "Reading Error";
    // Each word gives two bytes, high first: {0x0012, 0x3456, 0x789A} gives "00:12:34:56:78:9A".
    return Format("%2.2X:%2.2X:%2.2X:%2.2X:%2.2X:%2.2X", w[0] >> 8, w[0] & 0xFF, w[1] >> 8, w[1] & 0xFF, w[2] >> 8,
                  w[2] & 0xFF);
}

std::string CHIDProtocol::GetSipVersionText() {
    if (m_protocolLevel < kLevelTexts) return {};
    if (m_interfaceCode == 0) DetectInterfaceBoard();
    if (m_interfaceCode != 5050) return {};
    uint16_t w[4] = {};
    if (!ReadSipBoardWords(kSipVersion, 4, w)) return "Reading Error";
    return Format("%d.%d.%d.%d", w[0], w[1], w[2], w[3]);
}

std::string CHIDProtocol::GetIpAddressText() {
    if (m_protocolLevel < kLevelTexts) return {};
    if (m_interfaceCode == 0) DetectInterfaceBoard();
    if (m_interfaceCode != 5050) return {};
    uint16_t w[4] = {};
    if (!ReadSipBoardWords(kSipIp, 4, w)) return "Reading Error";
    if (w[0] == 0 && w[1] == 0 && w[2] == 0 && w[3] == 0) return "No IP";
    return Format("%d.%d.%d.%d", static_cast<int16_t>(w[0]), static_cast<int16_t>(w[1]), static_cast<int16_t>(w[2]),
                  static_cast<int16_t>(w[3]));
}

}  // namespace kv
