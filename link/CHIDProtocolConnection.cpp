// Discovery, connection and reset of CHIDProtocol: which device an object talks to, and what it
// knows of the device right after connecting.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <initializer_list>
#include <map>

#include "link/CHIDProtocol.h"
#include "platform/system/Clock.h"
#include "platform/system/ProgramEnding.h"

namespace kv {

namespace {

using std::chrono::milliseconds;

// A linear search of the listed ids.
bool OneOf(uint32_t id, std::initializer_list<uint32_t> ids) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// 1042 is the id whose interface board is probed in Connect, 1023 the algorithm id that skips
// firmware checks, and 5020 the interface code that makes 1042 a Mantle-PSTN.
constexpr uint32_t kProductMantleFirst = 1042;
constexpr uint32_t kAlgorithmBackupFirmware = 1023;
constexpr int32_t kPstnBoard = 5020;

// A reset waits at most 60 × 200 ms = 12 s for the unit to vanish, then at most 240 × 500 ms = 120
// s for it to come back, plus 1 s once it is back.
constexpr int kLeavePolls = 60;
constexpr auto kLeavePollInterval = milliseconds(200);
constexpr int kReturnPolls = 240;
constexpr auto kReturnPollInterval = milliseconds(500);
constexpr auto kSettleAfterReturn = milliseconds(1000);

}  // namespace

// Selectors of 0 or more match one id exactly. Selectors -2 and -5 also take in the -4 group, so
// (-2, 0xD101) is true through -4. Negative selectors not listed match nothing.
bool CHIDProtocol::MatchesSelector(int32_t pidOrFamily, uint32_t id) {
    if (pidOrFamily >= 0) return id == static_cast<uint32_t>(pidOrFamily);
    switch (pidOrFamily) {
    case -1: return true;
    case -2: return OneOf(id, {19, 20, 21, 22, 275, 276, 277, 278}) || MatchesSelector(-4, id);
    case -3: return OneOf(id, {24, 25, 26, 27, 29});
    case -4: return OneOf(id, {0xD100, 0xD101, 0x1102});
    case -5: return OneOf(id, {20, 21, 276, 277}) || MatchesSelector(-4, id);
    case -6: return OneOf(id, {23, 28, 279, 535, 791, 4119});
    case -7: return OneOf(id, {18, 274, 530, 0xD300});
    case -8: return OneOf(id, {17, 273, 4113});
    case -9: return OneOf(id, {1042, 1043, 1044, 81, 82, 83, 339, 340});
    case -10: return OneOf(id, {1042, 1043, 1044});
    default: return false;
    }
}

// Unknown ids give an empty name; several ids share one name, such as 17 and 273.
std::string CHIDProtocol::ProductNameOf(uint32_t id) {
    static const std::map<uint32_t, const char*> names = {
        {8, "KV205"},
        {17, "Vela KV302"},
        {273, "Vela KV302"},
        {4113, "Vela 8kHz"},
        {18, "Tessaly"},
        {274, "Tessaly3"},
        {0xD300, "Tessaly3-M"},
        {530, "Tessaly TF"},
        {786, "Tessaly Controller"},
        {1042, "Mantle-SIP"},
        {1043, "Mantle-PSTN"},
        {1044, "Mantle-Smart"},
        {19, "Pavo Executive"},
        {275, "Pavo Executive"},
        {20, "Pavo QXN"},
        {276, "Pavo QXN"},
        {21, "Pavo QXT"},
        {277, "Pavo QXT"},
        {22, "Pavo QXV"},
        {278, "Pavo QXV"},
        {23, "KV520"},
        {28, "KV520_32kHZ"},
        {279, "Lumaris-Stand Alone"},
        {535, "Lumaris-Master"},
        {791, "Lumaris-Slave"},
        {24, "KV210"},
        {25, "KV210 32kHz"},
        {26, "KV210 48kHz"},
        {27, "KV210 96kHz"},
        {29, "KV214A"},
        {4119, "GL 250/500"},
        {0xD100, "J615-M"},
        {0xD101, "J615"},
        {0x1102, "J615-M2"},
        {32767, "KV210 TF"},
    };
    const auto found = names.find(id);
    return found == names.end() ? std::string{} : found->second;
}

bool CHIDProtocol::IsPavoFamily() const {
    // Clearing bit 0x100 folds 275 to 278 onto 19 to 22, so both id ranges count as Pavo.
    return OneOf(m_productId & ~0x100u, {19, 20, 21, 22}) || OneOf(m_productId, {0xD100, 0xD101, 0x1102});
}
bool CHIDProtocol::IsTessalyFamily() const { return OneOf(m_productId, {18, 274, 530, 0xD300}); }
bool CHIDProtocol::IsMantleFamily() const { return OneOf(m_productId, {1042, 1043, 1044}); }
bool CHIDProtocol::IsKV210Family() const { return OneOf(m_productId, {24, 25, 26, 27, 29, 32767}); }
bool CHIDProtocol::IsKV520Family() const { return OneOf(m_productId, {23, 28, 279, 535, 791, 4119}); }

// Chooses the device, either by selector, by index, or through the controller, and then sets its
// name. Unless full is false, it then asks for the algorithm id and firmware version and sets the
// protocol level from them.
bool CHIDProtocol::Connect(int32_t pidOrFamily, bool byIndex, bool full) {
    const bool relayed = m_slaveIndex > 0;
    if (relayed) {
        // A unit behind a controller: it tells its product id itself.
        m_protocolLevel = 13;
        uint16_t product = 0;
        if (GetParameter(0, 2, &product, 1) > 0) m_productId = product;
    } else {
        if (!byIndex) {
            RefreshDeviceList();
            m_deviceIndex = -1;
            // The old link is closed before another device is chosen.
            OpenDevice(false);
            for (size_t i = 0; i < m_devices.size(); ++i) {
                const HidDeviceRecord& record = m_devices[i];
                // The last matching record wins.
                if (MatchesSelector(pidOrFamily, record.attributes.ProductID) &&
                    IsAcceptedDevice(record.attributes.VendorID, record.attributes.ProductID,
                                     record.caps.NumberInputButtonCaps)) {
                    m_deviceIndex = static_cast<int32_t>(i);
                }
            }
        } else {
            // The index is used as given; the list is not refreshed first.
            m_deviceIndex = pidOrFamily;
        }
        // A stale index after the list shrank selects nothing.
        if (m_deviceIndex >= static_cast<int32_t>(m_devices.size())) m_deviceIndex = -1;
        if (m_deviceIndex <= -1) {
            // Nothing selected: the identity is forgotten as well as the handles.
            CloseDevice();
            return false;
        }
        m_productId = m_devices[static_cast<size_t>(m_deviceIndex)].attributes.ProductID;
    }

    m_productName = ProductNameOf(m_productId);
    m_interfaceName.clear();
    m_interfaceCode = 0;
    // A relayed unit is reached through the controller's link, so nothing is opened for it.
    if (!relayed) OpenDevice(true);

    // An identity-only connect sends no command and returns true whether or not OpenDevice opened
    // both sides.
    if (!full) {
        m_algorithmId = 0;
        ForgetFirmwareVersion();
        return true;
    }

    m_algorithmId = 0;
    // A 1042 with board code 5020 becomes Mantle-PSTN with algorithm 1, and the algorithm query
    // below is skipped.
    if (m_productId == kProductMantleFirst) {
        DetectInterfaceBoard();
        if (m_interfaceCode == kPstnBoard) {
            m_algorithmId = 1;
            m_productName = "Mantle-PSTN";
        }
    }
    if (m_algorithmId == 0) {
        const uint32_t answer = SendCommand(CMD_GET_ALGORITHM_ID, kDefaultTimeoutMs);
        // With bit 0x400 set, the low 10 bits are the id, so 0x7FF gives 1023; without it only the
        // low 5 bits count, so 0x045 gives 5.
        if (answer != kFailed) m_algorithmId = (answer & 0x400) ? (answer & 0x3FF) : (answer & 31);
    }

    const uint32_t version = SendCommand(CMD_GET_FIRMWARE_VERSION, kDefaultTimeoutMs);
    if (version != kFailed) {
        // Bits 4 to 10 hold the major number and bits 0 to 3 the minor; 0x052 gives 5 and 2,
        // number 5002 and text "5.2".
        m_firmwareMajor = static_cast<int32_t>((version >> 4) & 127);
        m_firmwareMinor = static_cast<int32_t>(version & 15);
        m_firmwareNumber = m_firmwareMajor * 1000 + m_firmwareMinor;
        char text[32];
        std::snprintf(text, sizeof text, "%d.%d", m_firmwareMajor, m_firmwareMinor);
        m_firmwareText = text;
        if (m_productId == 28 && m_firmwareNumber >= 5000) m_productName = "Lumaris";
        if (m_productId == 18 && m_firmwareNumber >= 6000) m_productName = "Tessaly3";
    } else if (m_productId == 18) {
        m_firmwareMajor = 0;
        m_firmwareMinor = 1;
        m_firmwareNumber = 1;
        m_firmwareText = "0.1";
    } else {
        ForgetFirmwareVersion();
    }
    SetProtocolLevel();
    return true;
}

// The level is first derived from product and firmware number. ask then decides whether the unit's
// own answer replaces it. Product 20 at 4001 keeps 9 because 4001 > 4001 is false. Products not
// listed keep level 0 and always ask.
void CHIDProtocol::SetProtocolLevel() {
    const int32_t f = m_firmwareNumber;
    int32_t level = 0;
    bool ask = true;
    const uint32_t p = m_productId;
    if (p == 18) {
        if (f >= 2002) level = 6;
        ask = f >= 5000 || f == 0;
    } else if (p == 19) {
        if (f >= 3000) level = 6;
        ask = f > 4000;
    } else if (p == 20 || p == 21) {
        if (f >= 2000) level = 6;
        if (f == 4001) level = 9;
        ask = f > 4001;
    } else if (p == 0xD100) {
        if (f >= 2000) level = 6;
        if (f >= 4001) level = 9;
        ask = f >= 4008;
    } else if (p == 0xD101) {
        if (f >= 1000) level = 9;
        ask = f >= 2000;
    } else if (p == 22) {
        if (f >= 2000) level = 6;
        ask = f >= 3000;
    } else if (OneOf(p, {23, 28, 279, 535, 791, 4119})) {
        if (f >= 2000) level = 6;
        ask = f > 3000;
    }
    m_protocolLevel = level;
    if (ask || m_algorithmId == kAlgorithmBackupFirmware) {
        const uint32_t answer = SendCommand(CMD_GET_PROTOCOL_LEVEL, kDefaultTimeoutMs);
        // An answer's low 10 bits become the level; a failed query gives 0 rather than the derived
        // value.
        m_protocolLevel = answer == kFailed ? 0 : static_cast<int32_t>(answer & 0x3FF);
    }
}

// Backup firmware always passes. A listed product fails below its minimum number, and the KV210
// family also needs protocol level 10. Anything else passes.
bool CHIDProtocol::HasMinimumFirmware() const {
    if (m_algorithmId == kAlgorithmBackupFirmware) return true;
    static const std::map<uint32_t, int32_t> minimum = {
        {19, 4000}, {20, 4001}, {21, 4001}, {22, 3000}, {0xD100, 3002}, {0xD101, 1000}, {18, 5000}, {23, 4000}, {4119, 4000},
    };
    const auto found = minimum.find(m_productId);
    if (found != minimum.end() && m_firmwareNumber < found->second) return false;
    return !(IsKV210Family() && m_protocolLevel < 10);
}

bool CHIDProtocol::IsConnected() {
    if (!m_open) return false;
    // A query that fails also counts toward SendCommand giving up on units.
    if (SendCommand(CMD_QUERY_MODE, kDefaultTimeoutMs) != kFailed) return true;
    // Gone or mute: let go of the handles, keep what is known of the device.
    CloseHandles();
    return false;
}

// Enumerates into a list of its own and closes it again, leaving m_devices and m_deviceIndex as
// they were.
bool CHIDProtocol::IsDevicePresent(int32_t pidOrFamily) {
    std::vector<HidDeviceRecord> list;
    EnumerateHidDevices(list);
    const bool present = std::any_of(list.begin(), list.end(), [pidOrFamily](const HidDeviceRecord& record) {
        return MatchesSelector(pidOrFamily, record.attributes.ProductID) &&
               IsAcceptedDevice(record.attributes.VendorID, record.attributes.ProductID,
                                record.caps.NumberInputButtonCaps);
    });
    CloseHidDeviceList(list);
    return present;
}

// Replaces the whole list. While a device is open, the index moves to the first accepted record
// with the open product id; with none, the old index stays.
void CHIDProtocol::RefreshDeviceList() {
    EnumerateHidDevices(m_devices);
    m_deviceCount = static_cast<int32_t>(m_devices.size());
    if (!m_open) return;
    for (size_t i = 0; i < m_devices.size(); ++i) {
        const HidDeviceRecord& record = m_devices[i];
        // The whole acceptance rule: another vendor's device with this product id is not ours.
        if (record.attributes.ProductID == m_productId &&
            IsAcceptedDevice(record.attributes.VendorID, record.attributes.ProductID, record.caps.NumberInputButtonCaps)) {
            m_deviceIndex = static_cast<int32_t>(i);
            return;
        }
    }
}

// Sends the reset word, waits for the current product id to vanish, then waits for any device
// matching pidOrFamily to appear. The second wait starts even if the unit was never seen to leave.
// Handles are neither closed nor reopened here.
bool CHIDProtocol::ResetDevice(int32_t pidOrFamily) {
    // A program on its way out waits for no unit.
    if (ProgramEnding()) return false;
    LogToViewer("Reset Device");
    const auto leaving = static_cast<int32_t>(m_productId);
    // The unit never got the word (it is gone, or the link is not open): nothing was reset, so
    // nothing will leave and come back.
    if (!WriteCommandWord(CMD_RESET_DEVICE)) return false;
    Clock& clock = CurrentClock();

    bool left = false;
    for (int poll = 0; poll < kLeavePolls && !left; ++poll) {
        clock.SleepFor(kLeavePollInterval);
        PumpMessages();
        if (ProgramEnding()) return false;
        // The loop stops as soon as the id no longer shows; after 60 polls it moves on regardless.
        left = !IsDevicePresent(leaving);
    }

    for (int poll = 0; poll < kReturnPolls; ++poll) {
        clock.SleepFor(kReturnPollInterval);
        PumpMessages();
        if (ProgramEnding()) return false;
        if (IsDevicePresent(pidOrFamily)) {
            // The unit is back; the extra second of waiting runs before true is returned.
            clock.SleepFor(kSettleAfterReturn);
            PumpMessages();
            return true;
        }
    }
    return false;
}

}  // namespace kv
