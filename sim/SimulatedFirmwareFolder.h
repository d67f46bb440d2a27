#pragma once
// The firmware data folder of a simulated run: a private folder of the run's own (below
// $XDG_RUNTIME_DIR, else the temporary folder), filled with valid signed data files that the
// simulated unit starts after programming, and removed with everything in it when the folder
// object ends. The user's own install folder is never touched.

#include <cstdint>
#include <span>
#include <string>

namespace kv {

class SimulatedFirmwareFolder {
public:
    // What every data file announces: the header's version (major * 1000 + minor, the way the tool
    // compares it with the unit's firmware), and what the unit then reports.
    static constexpr int kFirmwareMajor = 5;
    static constexpr int kFirmwareMinor = 3;
    static constexpr int kProtocolLevel = 22;
    static constexpr std::uint32_t kDataFileVersion = kFirmwareMajor * 1000 + kFirmwareMinor;

    // Creates the folder; Path() stays empty when that fails.
    SimulatedFirmwareFolder();
    ~SimulatedFirmwareFolder();
    SimulatedFirmwareFolder(const SimulatedFirmwareFolder&) = delete;
    SimulatedFirmwareFolder& operator=(const SimulatedFirmwareFolder&) = delete;

    const std::string& Path() const { return m_path; }

    // Writes "DATA<v>/<id>_<v>.dat" for every id and board variant (1 parallel, 2 SPI flash), each
    // an image that makes the unit run that algorithm. False when a file could not be written.
    bool WriteDataFiles(std::span<const int> algorithmIds, std::span<const int> variants);

private:
    std::string m_path;
};

}  // namespace kv
