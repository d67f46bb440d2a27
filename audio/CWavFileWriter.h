#pragma once
// Writes 16-bit PCM RIFF/WAVE files. The two size fields are kept current while the file grows
// (once per second of sound), so a recording whose program dies before Finish still opens with
// all but its last second; Finish writes the final sizes and the pad byte.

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
    // 32-bit size fields (nothing is written then). The size fields follow once a second of
    // sound has come in since they were last written.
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

    // Writes both size fields for `dataBytes` sample bytes and the given pad, then returns to the
    // end of the file; false when any step failed.
    bool WriteSizes(std::uint64_t dataBytes, std::uint32_t pad);

    CWaveFormat m_format;
    std::unique_ptr<std::FILE, FileCloser> m_hFile;
    std::uint64_t m_nDataBytes = 0;
    std::uint64_t m_nSizedBytes = 0;  // the sample bytes the size fields count now
    bool m_bFailed = false;
    std::string m_strFileName;
};

}  // namespace kv
