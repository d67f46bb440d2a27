#pragma once
// One connection to one device over HID: the list of present HID interfaces, the selected device
// opened twice (a read side and a write side), its identity, and the exchanges every device
// operation rests on: a command word answered by a word, and a request answered by a report.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "link/HidDeviceRecord.h"
#include "link/ViewerRecord.h"
#include "link/WireFormat.h"

namespace kv {

class ViewerChannel;

// What ReadHardwareConfiguration tells of the unit.
struct HardwareConfiguration {
    uint32_t dspType = 0;
    std::string dspName;
    uint32_t clockMHz = 108;
    uint32_t memoryType = 0;  // 0 parallel, 1 SPI, 2 SPI-16M
    uint32_t hardwareVersion = 0;
};

// Device selectors: 0 or more is a product id, -1 any accepted device, -2 to -10 a product
// family; these are the ones the tool's callers use.
inline constexpr int32_t kAnyDevice = -1;
inline constexpr int32_t kFamilyKV210 = -3;
inline constexpr int32_t kFamilyKV520 = -6;

class CHIDProtocol {
public:
    static constexpr uint32_t kFailed = 0xFFFFFFFF;
    static constexpr uint32_t kDefaultTimeoutMs = 1000;
    // The answer bytes of a parameter request.
    static constexpr size_t kParameterAnswerBytes = 8;

    CHIDProtocol();
    virtual ~CHIDProtocol();
    CHIDProtocol(const CHIDProtocol&) = delete;
    CHIDProtocol& operator=(const CHIDProtocol&) = delete;

    // Handles.
    void OpenDevice(bool open);
    void CloseDevice();
    void ReopenReadHandle();

    // The request and answer engine.
    bool WriteCommandWord(uint16_t word);
    static uint16_t GetAnswerMask(uint16_t word);
    // Whether an answer (its first 8 bytes, zero-filled) satisfies the further conditions that a
    // request with these first 8 bytes puts on it.
    static bool EchoMatches(std::span<const uint8_t, 8> request, std::span<const uint8_t, 8> answer);
    uint32_t SendCommand(uint16_t word, uint32_t timeoutMs = kDefaultTimeoutMs);
    // Sends request (at most OutputReportByteLength - 1 bytes) and copies the matching answer's
    // bytes into answer, never more than answer holds. The answer word, or -1.
    int32_t SendReceive(std::span<const uint8_t> request, std::span<uint8_t> answer,
                        uint32_t timeoutMs = kDefaultTimeoutMs);
    static void PumpMessages();
    void LogToViewer(const char* text);

    // Discovery, connection and reset.
    bool Connect(int32_t pidOrFamily, bool byIndex = false, bool full = true);
    bool IsConnected();
    bool IsDevicePresent(int32_t pidOrFamily);
    void RefreshDeviceList();
    bool ResetDevice(int32_t pidOrFamily);
    void SetProtocolLevel();
    bool HasMinimumFirmware() const;
    std::string GetProductName() const { return m_productName; }
    bool IsPavoFamily() const;
    bool IsTessalyFamily() const;
    bool IsMantleFamily() const;
    bool IsKV210Family() const;
    bool IsKV520Family() const;
    // The devices the tool works with (the device layer's acceptance rule).
    static bool IsAcceptedDevice(uint16_t vendorId, uint16_t productId, uint16_t numberInputButtonCaps) {
        return kv::IsAcceptedDevice(vendorId, productId, numberInputButtonCaps);
    }
    // Whether a product id belongs to a selector (a product id, -1 or a family).
    static bool MatchesSelector(int32_t pidOrFamily, uint32_t productId);
    static std::string ProductNameOf(uint32_t productId);

    // Identification.
    bool IsConfigurationLocked();
    uint32_t ReadSerialNumber();
    std::string GetSerialNumberText();
    std::string FormatSerialNumber(uint32_t serial) const;
    std::string ReadSerialNumberString();
    bool ReadHardwareConfiguration(HardwareConfiguration& out);
    bool GetPicVersion(uint16_t out[2], int pic);
    bool GetPicIdentity(int pic, uint32_t* id, uint32_t* major, uint32_t* minor);
    std::string DetectInterfaceBoard();
    bool IsLinePresent();
    void PulseInterfaceSwitch1();
    void PulseInterfaceSwitch2();
    std::string GetMacAddressText();
    std::string GetSipVersionText();
    std::string GetIpAddressText();

    // The device information report, and the relay to a unit behind a controller.
    std::string GetDeviceInfoText();
    int32_t WaitForSlaveAnswer(std::span<const uint8_t> request, std::span<uint8_t> answer, uint32_t timeoutMs);

    // Parameter access.
    int32_t GetParameter(uint8_t page, uint8_t param, uint16_t* out, int32_t count, bool alt = false);
    int32_t SetParameter(uint8_t page, uint8_t param, const uint16_t* values, int32_t count, bool alt = false);
    int32_t SetParameterWord(uint8_t page, uint8_t param, uint8_t index, uint16_t value);
    int32_t GetParameterWord(uint8_t page, uint8_t param, uint8_t index, uint16_t* out, bool alt = false);
    int32_t GetParameterBlock(uint8_t page, uint8_t param, uint16_t* out, uint16_t* outCount, int32_t maxCount,
                              bool alt = false);
    int32_t GetStringParameter(uint8_t page, uint8_t param, std::string* out, bool alt = false);
    int32_t SetSymmetricBlock(uint8_t page, uint8_t param, const int16_t* values, int32_t count);
    int32_t GetFloatParameter(uint8_t page, uint8_t param, uint8_t index, float* out, bool alt = false);
    int32_t SetFloatParameter(uint8_t page, uint8_t param, const float* values, int32_t count, bool alt = false);
    int32_t SetParameterBits(uint8_t page, int32_t bit, bool set);
    // False (and nothing written) for a value that is not finite.
    static bool EncodeFloat(float x, int8_t* exponent, int8_t* mantissa);
    static float DecodeFloat(int8_t mantissa, int8_t exponent);
    // The order in which SetSymmetricBlock sends the elements of a block of count.
    static std::vector<int32_t> SymmetricOrder(int32_t count);

    // Identity (filled in by discovery and identification).
    bool m_busy = false;
    std::string m_exeName;
    uint16_t m_slaveAddressCache = 0xFFFF;
    std::array<uint16_t, 4> m_slaveDataCache{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
    int32_t m_firmwareNumber = 0;
    int32_t m_firmwareMajor = 0;
    int32_t m_firmwareMinor = 0;
    int32_t m_protocolLevel = 0;
    std::string m_firmwareText;
    std::array<std::string, 7> m_infoStrings;
    int32_t m_slaveIndex = 0;
    std::vector<HidDeviceRecord> m_devices;
    int32_t m_deviceCount = 0;
    HidDeviceRecord m_writeRecord;
    HidDeviceRecord m_readRecord;
    uint32_t m_lastAnswer = kFailed;
    int32_t m_deviceIndex = -1;
    uint32_t m_productId = 0;
    uint32_t m_algorithmId = 0;
    uint32_t m_serialNumber = 0xFFFFFFFF;
    int32_t m_interfaceCode = 0;
    bool m_open = false;
    bool m_altSerialLayout = false;
    std::string m_productName;
    std::string m_interfaceName;
    ViewerRecord m_viewerRecord;
    // The path both sides were opened on; the read side reopens from this copy.
    std::string m_openPath;
    // The last OpenDevice found the device but was refused access to it (no udev rule, say), as
    // opposed to finding no device.
    bool m_accessDenied = false;
    // The controller's own protocol level while its requests relay to a unit behind it.
    int32_t m_controllerProtocolLevel = 0;

private:
    // The 8 bytes of a request, answered into answer; the exchange's result.
    int32_t Exchange8(std::array<uint8_t, 8> request, std::array<uint8_t, 8>& answer);
    bool HasEightByteAnswers() const { return InputLength() >= kParameterAnswerBytes + 1; }
    void SetInterface(int32_t code, const std::string& name);
    // Reads one of the SIP board's texts: request 4 (MAC), 6 (SIP version) or 8 (IP address).
    bool ReadSipBoardWords(uint16_t request, int words, uint16_t out[4]);
    void CloseHandles();
    // The report's part for the unit on the port or behind the controller.
    void AppendUnitReport(std::string& report, bool behindController);
    // Sets or clears bit 14 of the controller's page 0 parameter 10 (relay mode).
    void SetRelayBit(bool set);
    void SlaveMessage(const std::string& text);
    bool OpenReadSide(const std::string& path);
    void SendViewerRecord(ViewerChannel* viewer, uint32_t type);
    ViewerChannel* FindViewer();
    uint16_t InputLength() const { return m_readRecord.caps.InputReportByteLength; }
    uint16_t OutputLength() const { return m_writeRecord.caps.OutputReportByteLength; }
    bool ParameterAccessAllowed() const;
    // One parameter request: the 7 bytes after 0xF0. Fills answer with the 8 answer bytes.
    int32_t Request(std::array<uint8_t, 8>& answer, uint8_t code, uint8_t flags, uint8_t page, uint8_t param,
                    uint8_t byte5, uint8_t byte6, uint8_t byte7);
    // -1 when the exchange failed, the mapped error when the answer carries the error bit, else
    // the exchange's result.
    static int32_t Checked(int32_t result, const std::array<uint8_t, 8>& answer);
    // Forgets the firmware version and the protocol level that came with it.
    void ForgetFirmwareVersion();
    // Asks for a block's length (its element count goes to *count); the checked result.
    int32_t RequestBlockLength(uint8_t page, uint8_t param, bool alt, int32_t* count);
};

}  // namespace kv
