#pragma once
// Writes 16-bit PCM RIFF/WAVE files. The header goes out with zero sizes at Create; Finish writes
// the true sizes, so an unfinished file is recognisably incomplete rather than wrong.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "audio/CWaveFormat.h"

namespace kv {

class CWavFileWriter {
public:
    CWavFileWriter();
    CWavFileWriter(const CWavFileWriter&) = delete;
    CWavFileWriter& operator=(const CWavFileWriter&) = delete;
    ~CWavFileWriter();

    // 1 when the file was created, 0 when it cannot be. An open file is finished first.
    int Create(const std::string& fileName, const WAVEFORMATEX& format);
    // Appends n sample bytes: n, or -1 on a write error or when the file would outgrow the
    // 32-bit size fields (nothing is written then).
    int Write(const void* buffer, std::uint32_t n);
    // Writes the pad byte and both sizes and closes the file; false when any of it failed.
    // Harmless when not open.
    bool Finish();
    void Close();

    bool IsOpen() const { return m_hFile != nullptr; }
    const std::string& GetFileName() const { return m_strFileName; }
    std::uint64_t GetDataBytes() const { return m_nDataBytes; }

    // Largest sample byte count whose RIFF size (38 + count + pad) still fits 32 bits.
    static constexpr std::uint64_t kMaxDataBytes = 0xFFFFFFFFull - 39;

private:
    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };

    CWaveFormat m_format;
    std::unique_ptr<std::FILE, FileCloser> m_hFile;
    std::uint64_t m_nDataBytes = 0;
    bool m_bFailed = false;
    std::string m_strFileName;
};

}  // namespace kv
