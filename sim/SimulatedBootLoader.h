#pragma once
// The unit's boot loader, as the tool meets it after the burn word: it identifies itself (the
// backup algorithm, its own version and protocol level), erases the program flash on the erase
// word, and takes the firmware image one 39-byte programming report per record, each checked
// against its checksum and answered with B5 00 and the echo of the record.
//
// Reports are counted in passes: a pass begins with the first programming report after an
// identification or an erase (the tool connects again before each pass), and its reports count
// from 1, the extra segment record of SPI boards included.

#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "platform/system/Clock.h"
#include "sim/SimulatedFlash.h"

namespace kv {

struct BootLoaderSettings {
    std::uint16_t algorithmId = 1023;  // the backup algorithm, as identification answers it
    int versionMajor = 1;
    int versionMinor = 2;
    // From 14 on the tool erases with the erase word; a loader below 14 erases when it starts.
    int protocolLevel = 14;
    // Report lengths in programming mode, without the report-id byte.
    std::uint8_t reportBytes = 64;
    Clock::Duration eraseTime = std::chrono::seconds(4);
    bool answersErase = true;
};

// The loader's answer payload (after the report id), due this much later than the report.
struct BootLoaderAnswer {
    std::vector<std::uint8_t> payload;
    Clock::Duration delay{};
};

class SimulatedBootLoader {
public:
    static constexpr std::uint16_t kEraseWord = 0xB143;

    BootLoaderSettings& Settings() { return m_settings; }
    const BootLoaderSettings& Settings() const { return m_settings; }
    SimulatedFlash& Flash() { return m_flash; }
    const SimulatedFlash& Flash() const { return m_flash; }

    // The unit has started its loader on a board with this many boot segments.
    void Enter(int bootSegments);
    // The answer to one output report (without its report-id byte); nothing to stay silent. The
    // reset word is the unit's, not the loader's.
    std::optional<BootLoaderAnswer> Answer(std::span<const std::uint8_t> report);

    // Knobs: the echo of this report of this pass comes back wrong; from this report of this pass
    // on the loader answers no programming report any more.
    void SetWrongEcho(int pass, int report) { m_wrongEchoes.insert({pass, report}); }
    void SetHangAt(int pass, int report) { m_hangAt = {pass, report}; }

    // What happened.
    int Passes() const { return m_pass; }
    int ProgrammingReports() const { return m_reports; }
    int RefusedRecords() const { return m_refused; }  // bad checksum, too long, or outside the flash

private:
    std::optional<BootLoaderAnswer> Command(std::uint16_t word);
    std::optional<BootLoaderAnswer> Record(std::span<const std::uint8_t> report);

    BootLoaderSettings m_settings;
    SimulatedFlash m_flash;
    std::set<std::pair<int, int>> m_wrongEchoes;
    std::optional<std::pair<int, int>> m_hangAt;
    bool m_hung = false;
    bool m_newPass = true;
    int m_pass = 0;
    int m_reportInPass = 0;
    int m_reports = 0;
    int m_refused = 0;
    std::uint32_t m_segment = 0;
};

}  // namespace kv
