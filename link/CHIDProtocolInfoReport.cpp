// The device information report of CHIDProtocol, and the relay through a controller's first
// micro-controller to the unit behind it.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>

#include "link/CHIDProtocol.h"
#include "platform/system/Clock.h"
#include "platform/system/PromptService.h"

namespace kv {

namespace {

using std::chrono::milliseconds;

// A unit with this product ID may have another unit behind it. kRelaySlave is the m_slaveIndex
// used to reach that unit, and WaitForSlaveAnswer maps it to target 10.
constexpr uint32_t kController = 786;
constexpr int32_t kRelaySlave = 16;

// The relay's mailbox in the local unit's PIC 1.
constexpr uint8_t PIC1_PAGE = 7;
// The control parameter: writing kSend starts a transfer, and bit kReplyReady is polled for the
// reply. kOutgoing holds the target in word 0 and data in words 1 to 4. kIncoming holds a header
// in word 0 and data in words 1 to 4. kRelayBit is bit 14 of parameter 10 on page 0.
constexpr uint8_t PIC_DATA_CONTROL_PAR = 1;
constexpr uint8_t kIncoming = 6;
constexpr uint8_t kOutgoing = 7;
constexpr uint16_t kSend = 0x2;
constexpr uint16_t kReplyReady = 0x200;
// With a 1 ms sleep before each poll, the reply wait lasts at least 200 ms.
constexpr int kReplyPolls = 200;
constexpr uint16_t kRelayBit = 0x4000;

const char* const kUnit = "\r\nUnit ID\t               \t\t: ";
const char* const kHwVersion = "\r\nHardware Version \t\t: ";
const char* const kSwVersion = "\r\nSoftware Version \t\t: ";
const char* const kProtocol = "\r\nProtocol Version \t\t: ";
const char* const kPic = "\r\nPIC Software        \t\t: ";
const char* const kProductId = "\r\nProduct ID              \t\t: ";
const char* const kAudioName = "\r\nAudio Device Name            \t: ";
const char* const kSeparator = "\r\n---------------------------------------------------------\r\n";
// A format string, filled with the board name through Format, unlike the plain labels around it.
const char* const kInterface = "\n\rInterface type    \t\t: %s";
const char* const kSn = "\r\nS/N\t               \t\t: ";
const char* const kMac = "\r\nMAC Address         \t\t: ";
const char* const kDsp = "\r\nDSP TYPE             \t\t: ";
const char* const kMemory = "\r\nMemory Type        \t\t: ";
const char* const kHwVersion2 = "\r\nHardware Version\t\t: ";
const char* const kProductType = "\r\nProduct Type       \t\t: ";
const char* const kSip = "\r\nSIP Version           \t\t: ";
const char* const kIp = "\r\nIP Address           \t\t: ";
const char* const kAlgorithm = "\r\nAlgorithm             \t\t: ";
const char* const kChannels = "\r\nNumber of Channels           \t: ";
const char* const kRate = "\r\nSampling Frequency           \t: ";
const char* const kHexFile = "\r\nHex File \t\t\t: ";
const char* const kMainPic = "\r\nMain PIC Software\t\t: ";
const char* const kIfPic = "\r\nInterface PIC Software\t: ";
const char* const kDescription = "\r\n\r\nDescription           \t\t: ";

// An entry with an empty name means no algorithm is known; the report then leaves out the
// algorithm lines.
struct AlgorithmInfo {
    const char* name;
    const char* channels;
    const char* rate;
    const char* file;
};

// Keyed by m_algorithmId and built on first use. AppendUnitReport consults it only for the KV210
// family.
const std::map<uint32_t, AlgorithmInfo>& Algorithms() {
    static const std::map<uint32_t, AlgorithmInfo> table = {
        {512, {"Noise Reduction", "2", "16kHz", "Orvl_NR_5506_2CH_16Khz"}},
        {513, {"Noise Reduction", "4", "16kHz", "Orvl_NR_5507_4CH_16Khz"}},
        {514, {"Acoustic Echo Canceller", "1", "16kHz", "Orvl_AEC3_5506_1CH_16Khz"}},
        {515, {"Acoustic Echo Canceller", "1", "16kHz", "Orvl_AEC3_5507_1CH_16Khz"}},
        {516, {"Acoustic Echo Canceller", "2", "16kHz", "Orvl_AEC3_5507_2CH_16Khz"}},
        {517, {"Stereo Acoustic Echo Canceller", "1", "16kHz", "Orvl_STRAEC2_5507_1CH_16Khz"}},
        {518, {"Mixer + Acoustic Echo Canceller", "4", "16kHz", "Orvl_AECMIX_5507_4CH_16Khz"}},
        {519, {"Beam-Former + Acoustic Echo Canceller", "4", "16kHz", "Orvl_AECBF_5507_4CH_16Khz"}},
        {520, {"Noise Reduction", "2", "32kHz", "Orvl_NR_5506_2CH_32Khz"}},
        {521, {"Noise Reduction", "4", "32kHz", "Orvl_NR_5507_4CH_32Khz"}},
        {523, {"Acoustic Echo Canceller", "1", "32kHz", "Orvl_AEC3_5507_1CH_32Khz"}},
        {526, {"Stereo Sound Card", "2 Inputs, 2 Outputs", "16kHz", "Orvl_Sampler_5506_2CH_16Khz"}},
        {527, {"Stereo Sound Card", "2 Inputs, 2 Outputs", "32kHz", "Orvl_Sampler_5506_2CH_32Khz"}},
        {528, {"Multi Channel Sound Card", "6 inputs, 4 Outputs", "16kHz", "Orvl_Sampler_5507_6CH_16Khz"}},
        {529, {"Multi Channel Sound Card", "6 inputs, 4 Outputs", "32kHz", "Orvl_Sampler_5507_6CH_32Khz"}},
        {530, {"Stereo Acoustic Echo Canceller", "1", "32kHz", "Orvl_STRAEC2_5507_1CH_32Khz"}},
        {531, {"Stereo Acoustic Echo Canceller - Single Reference", "1", "32kHz", "Orvl_AEC3_5507_1CH_2SPK_32kHz"}},
        {540, {"TVB Mixer + Acoustic Echo Canceller", "4", "16kHz", "TVBdect.hex"}},
    };
    return table;
}

// This copy truncates past 255 characters.
std::string Format(const char* format, auto... values) {
    char text[256];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// Decodes bits 4 and 5 of the configuration byte. Value 3 gives an empty text.
const char* MemoryTypeText(uint32_t type) {
    switch (type) {
    case 0: return "Paralel";
    case 1: return "SPI";
    case 2: return "SPI-16M";
    default: return "";
    }
}

}  // namespace

// Read, modify, write of one bit. The write's result is not checked.
void CHIDProtocol::SetRelayBit(bool set) {
    uint16_t value = 0;
    // Without the current value nothing is written back: the other bits would be lost.
    if (GetParameter(0, 10, &value, 1) < 0) return;
    value = set ? static_cast<uint16_t>(value | kRelayBit) : static_cast<uint16_t>(value & ~kRelayBit);
    SetParameter(0, 10, &value, 1);
}

// For the controller the report has two parts. First come the local unit's lines, from one PIC 1
// version query and the identity reads. Then, unless that query shows bit 3 of byte 7 clear, a
// separator and the report of the unit behind it.
std::string CHIDProtocol::GetDeviceInfoText() {
    if (!IsConnected()) return {};
    std::string report;
    const bool controller = m_productId == kController;

    if (controller) {
        std::array<uint8_t, 8> answer{};
        int via = -1;
        if (Exchange8({0xF0, 0x11, 0x0A, 0, 0, 0, 0, 0}, answer) >= 0 && (answer[2] & kAnswerErrorBit) == 0) {
            // A failed query leaves via at -1, which reads as "Connected via", and the relay is
            // still tried.
            via = (answer[7] >> 3) & 1;
        }
        ReadSerialNumber();
        const std::string unit = GetSerialNumberText();
        const std::string product = GetProductName();
        std::string pic;
        uint32_t id = 0, major = 0, minor = 0;
        if (GetPicIdentity(1, &id, &major, &minor)) pic = Format("ID-%d, Version-%d.%d", id, major, minor);
        std::string hardware;
        HardwareConfiguration configuration;
        // ReadHardwareConfiguration may prompt the user while the configuration is locked.
        if (ReadHardwareConfiguration(configuration)) hardware = Format("%d", configuration.hardwareVersion);

        report = (via == 0 ? "Connected to " : "Connected via ") + product;
        report += kUnit + unit;
        report += kHwVersion + hardware;
        report += kSwVersion + m_firmwareText;
        report += kProtocol + Format("%d", m_protocolLevel);
        report += kPic + pic;
        report += kProductId + Format("0x%X", m_productId);
        std::string audio;
        if (GetStringParameter(0, 1, &audio) > 0) report += kAudioName + audio;
        if (via == 0) return report;

        report += kSeparator;
        // SetRelayBit runs while m_slaveIndex is still 0. The controller's level is saved before
        // reconnecting: it is restored afterwards, and WaitForSlaveAnswer uses it for the relay's
        // own requests.
        SetRelayBit(true);
        m_controllerProtocolLevel = m_protocolLevel;
        m_slaveIndex = kRelaySlave;
        // 0xFFFF marks every cached mailbox word as unknown, so the first relayed request rewrites
        // the address and all data words.
        m_slaveAddressCache = 0xFFFF;
        m_slaveDataCache.fill(0xFFFF);
        Connect(kAnyDevice, false, true);
    }

    AppendUnitReport(report, controller);

    if (controller) {
        // m_slaveIndex is cleared before SetRelayBit here too, so both relay-bit writes happen
        // with the index at 0. The caches are invalidated again for the next relay.
        m_slaveIndex = 0;
        m_protocolLevel = m_controllerProtocolLevel;
        SetRelayBit(false);
        m_slaveAddressCache = 0xFFFF;
        m_slaveDataCache.fill(0xFFFF);
        Connect(kAnyDevice, false, true);
    }
    return report;
}

void CHIDProtocol::AppendUnitReport(std::string& report, bool behindController) {
    // Detection runs first, so m_interfaceCode is set before the MAC, SIP and IP getters test it.
    const std::string board = DetectInterfaceBoard();
    const std::string interfaceLine = board.empty() ? std::string{} : Format(kInterface, board.c_str());

    // Forces a fresh read. GetSerialNumberText alone reads only while no serial is stored.
    ReadSerialNumber();
    const std::string unit = GetSerialNumberText();
    const std::string serialText = ReadSerialNumberString();
    const std::string mac = GetMacAddressText();
    const std::string sip = GetSipVersionText();
    const std::string ip = GetIpAddressText();
    const std::string product = GetProductName();
    // The product type line shows the algorithm ID in decimal.
    const std::string productType = Format("%d", m_algorithmId);

    AlgorithmInfo algorithm{"", "", "", ""};
    if (IsKV210Family()) {
        const auto found = Algorithms().find(m_algorithmId);
        if (found != Algorithms().end()) algorithm = found->second;
    }

    std::string mainPic;
    std::string interfacePic;
    uint32_t id = 0, major = 0, minor = 0;
    // id, major and minor are reused for PIC 2; GetPicIdentity presets them on every call.
    if (GetPicIdentity(1, &id, &major, &minor)) mainPic = Format("ID-%d, Version-%d.%d", id, major, minor);
    if (GetPicIdentity(2, &id, &major, &minor)) interfacePic = Format("ID-%d, Version-%d.%d", id, major, minor);

    report += "Connected to " + product + interfaceLine;
    if (!serialText.empty()) report += kSn + serialText;
    report += kUnit + unit;
    if (!mac.empty()) report += kMac + mac;

    HardwareConfiguration configuration;
    if (ReadHardwareConfiguration(configuration)) {
        report += kDsp + configuration.dspName;
        report += std::string(kMemory) + MemoryTypeText(configuration.memoryType);
        report += kHwVersion2 + Format("%d", configuration.hardwareVersion);
    }
    report += kProductType + productType;
    report += kSwVersion + m_firmwareText;
    report += kProtocol + Format("%d", m_protocolLevel);
    if (!sip.empty()) report += kSip + sip;
    if (!ip.empty()) report += kIp + ip;
    if (*algorithm.name) {
        report += std::string(kAlgorithm) + algorithm.name;
        report += std::string(kChannels) + algorithm.channels;
        report += std::string(kRate) + algorithm.rate;
        report += std::string(kHexFile) + algorithm.file + "     ";
    }
    if (!mainPic.empty()) report += kMainPic + mainPic;
    if (!interfacePic.empty()) report += kIfPic + interfacePic;

    // Behind a controller, GetDeviceInfoText has already added the product ID and the audio name
    // from the controller's part.
    if (!behindController) {
        report += kProductId + Format("0x%X", m_productId);
        std::string audio;
        if (GetStringParameter(0, 1, &audio) > 0) report += kAudioName + audio;
    }
    std::string description;
    if (GetStringParameter(0, 12, &description) > 0) report += kDescription + description;

    // Seven entries, in a fixed order; the algorithm ones are empty when no entry was found.
    m_infoStrings = {interfaceLine, algorithm.file, algorithm.name, algorithm.channels, algorithm.rate, mainPic,
                     interfacePic};
}

// Each relay error is both shown in a message box and written to the viewer log.
void CHIDProtocol::SlaveMessage(const std::string& text) {
    Prompts().MessageBox(nullptr, text, "WaitForSlaveAnswer", MB_OK | MB_ICONEXCLAMATION);
    LogToViewer(text.c_str());
}

// The request is relayed through the local PIC 1 mailbox. The call then waits for the reply bit,
// checks that the right unit replied, and copies the reply into answer. Every return after the
// swap below restores m_slaveIndex and m_protocolLevel through leave.
int32_t CHIDProtocol::WaitForSlaveAnswer(std::span<const uint8_t> request, std::span<uint8_t> answer, uint32_t) {
    const int32_t slave = m_slaveIndex;
    // The relay's own requests go to the local unit, at the controller's level.
    m_slaveIndex = 0;
    const int32_t slaveLevel = m_protocolLevel;
    m_protocolLevel = m_controllerProtocolLevel;
    auto leave = [&](int32_t index) {
        m_slaveIndex = index;
        m_protocolLevel = slaveLevel;
    };

    // Slave 16 gives t = 10, so target 0x330A. Slave 2 gives 2*16+11 = 43, so target 0x332B.
    const int32_t t = slave == 16 ? 10 : slave * 16 + 11;
    const auto target = static_cast<uint16_t>(0x3300 + t);
    if (target != m_slaveAddressCache) {
        // Cached only once written: a failed write must be tried again next time.
        m_slaveAddressCache = SetParameterWord(PIC1_PAGE, kOutgoing, 0, target) >= 0 ? target : 0xFFFF;
    }
    std::array<uint8_t, 8> bytes{};
    // A shorter request is zero-padded to 8 bytes and a longer one is cut to 8.
    std::copy_n(request.begin(), std::min<size_t>(request.size(), 8), bytes.begin());
    std::string sent = Format("Send to  Slave:  0x%2.2x, 0x%2.2X", 0x33, t);
    for (int i = 0; i < 4; ++i) {
        // Only words that differ from the cache are written. A failed write caches 0xFFFF, so the
        // word is written again next time, as is any data word equal to 0xFFFF.
        const auto word = static_cast<uint16_t>(bytes[2 * i] << 8 | bytes[2 * i + 1]);
        if (word != m_slaveDataCache[i]) {
            m_slaveDataCache[i] =
                SetParameterWord(PIC1_PAGE, kOutgoing, static_cast<uint8_t>(i + 1), word) >= 0 ? word : 0xFFFF;
        }
        sent += Format(", 0x%2.2x, 0x%2.2X", bytes[2 * i], bytes[2 * i + 1]);
    }
    LogToViewer((sent + "\r\n").c_str());

    uint16_t status = kSend;
    SetParameter(PIC1_PAGE, PIC_DATA_CONTROL_PAR, &status, 1);
    bool ready = false;
    for (int poll = 0; poll < kReplyPolls && !ready; ++poll) {
        CurrentClock().SleepFor(milliseconds(1));
        const int32_t result = GetParameter(PIC1_PAGE, PIC_DATA_CONTROL_PAR, &status, 1);
        // Only a result of exactly -1 ends the poll early.
        if (result == -1) {
            SlaveMessage(Format("Get Parameter PIC_DATA_CONTROL_PAR (1) from PIC1_PAGE (7) returns error %d while "
                                "polling for slave answer\r\n",
                                result));
            leave(0);  // the local unit fails: relay mode ends
            return -1;
        }
        ready = (status & kReplyReady) != 0;
    }
    // A timeout keeps relay mode: the slave index is restored.
    if (!ready) {
        SlaveMessage(Format("There is no reply from slave (PIC_DATA_CONTROL_PAR = %d, bit 0x200 is low)\r\n",
                            static_cast<int16_t>(status)));
        leave(slave);
        return -1;
    }

    uint16_t header = 0;
    GetParameterWord(PIC1_PAGE, kIncoming, 0, &header);
    // Bits 4 to 7 of the header's low byte name the replying unit, compared with the low four bits
    // of the slave index; slave 16 must answer as 0.
    const int32_t replying = (header & 0xFF) >> 4;
    if (replying != (slave & 15)) {
        // The control word is written back with the reply-ready bit cleared before failing.
        status = static_cast<uint16_t>(status & ~kReplyReady);
        SetParameter(PIC1_PAGE, PIC_DATA_CONTROL_PAR, &status, 1);
        SlaveMessage(Format("Replay from wrong slave: %d instead of %d\r\n", replying, slave));
        leave(slave);
        return -1;
    }
    std::array<uint8_t, 8> got{};
    std::string received = Format("Get from Slave:  0x%2.2X, 0x%2.2X", header >> 8, header & 0xFF);
    for (int i = 0; i < 4; ++i) {
        uint16_t word = 0;
        GetParameterWord(PIC1_PAGE, kIncoming, static_cast<uint8_t>(i + 1), &word);
        got[2 * i] = static_cast<uint8_t>(word >> 8);
        got[2 * i + 1] = static_cast<uint8_t>(word);
        received += Format(", 0x%2.2X, 0x%2.2X", got[2 * i], got[2 * i + 1]);
    }
    LogToViewer((received + "\r\n").c_str());
    // Copies as many reply bytes as answer holds, at most 8, before the reply is checked.
    std::copy_n(got.begin(), std::min<size_t>(answer.size(), 8), answer.begin());
    leave(slave);

    // The reply is rejected if its first word is kFailureWord, or if the masked reply and request
    // words differ. The listed request words also need EchoMatches. Otherwise the first reply word
    // is returned, which is never negative.
    const auto word = static_cast<uint16_t>(got[0] << 8 | got[1]);
    if (word == kFailureWord) return -1;
    const auto requestWord = static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
    const uint16_t mask = GetAnswerMask(requestWord);
    if ((word & mask) != (requestWord & mask)) return -1;
    const bool echoed = requestWord == 0xF000 || requestWord == 0xF001 || requestWord == 0xF006 ||
                        requestWord == 0xF007 || (requestWord >= 0xF00C && requestWord <= 0xF00F);
    if (echoed && !EchoMatches(bytes, got)) return -1;
    return word;
}

}  // namespace kv
