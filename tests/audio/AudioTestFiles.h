#pragma once
// Files for the audio tests: a private temporary folder, WAV files built byte by byte (so that
// malformed ones can be made), and reading a finished file back.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/FolderNames.h"
#include "tests/support/ScopedEnv.h"

namespace kv::test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string File(const std::string& name) const { return (m_path / name).string(); }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// While it lives, the tool's temporary folder (TMPDIR) is a fresh folder of its own, so that a test
// can see what the tool leaves in it; TMPDIR is as before afterwards.
class TemporaryFolderOverride {
public:
    const std::filesystem::path& Path() const { return m_folder.Path(); }
    // The names in the folder now.
    std::vector<std::string> Names() const { return FolderNames(Path()); }

private:
    TempDir m_folder;
    ScopedEnv m_tmpdir{"TMPDIR", m_folder.Path().c_str()};
};

// Builds RIFF bytes chunk by chunk.
class RiffBytes {
public:
    RiffBytes& Raw(const std::string& text);
    RiffBytes& U16(std::uint16_t v);
    RiffBytes& U32(std::uint32_t v);
    RiffBytes& Bytes(const std::vector<std::uint8_t>& b);
    // A chunk with its size field and the pad byte an odd size needs.
    RiffBytes& Chunk(const std::string& id, const std::vector<std::uint8_t>& body);
    // The 16-byte PCM format chunk body.
    static std::vector<std::uint8_t> PcmFormat(std::uint16_t channels, std::uint32_t rate,
                                               std::uint16_t bits = 16);
    // "RIFF" <size of the rest> "WAVE" followed by this builder's bytes.
    std::vector<std::uint8_t> AsWave() const;
    const std::vector<std::uint8_t>& Data() const { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};

std::vector<std::uint8_t> Samples(const std::vector<std::int16_t>& s);
std::vector<std::int16_t> ToSamples(const std::vector<std::uint8_t>& b);

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> ReadFile(const std::string& path);

// Writes a 16-bit PCM file with the project's writer.
void WriteWav(const std::string& path, std::uint16_t channels, std::uint32_t rate,
              const std::vector<std::int16_t>& samples);

struct WavContent {
    bool ok = false;
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::vector<std::int16_t> samples;
};
// Reads a whole file with the project's reader.
WavContent ReadWav(const std::string& path);

}  // namespace kv::test
