#pragma once
// Reads 16-bit PCM RIFF/WAVE files: the whole interleaved stream, or one side of a stereo file.
// The chunk walk follows the file's own chunk sizes; the reader never hands out a byte that does
// not belong to the data chunk.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/sound/WaveTypes.h"

namespace kv {

// Error codes kept by the reader; callers compare against these numbers.
constexpr std::uint32_t MMIOERR_OUTOFMEMORY = 258;
constexpr std::uint32_t MMIOERR_CANNOTOPEN = 259;
constexpr std::uint32_t MMIOERR_CANNOTREAD = 261;
constexpr std::uint32_t MMIOERR_CANNOTSEEK = 263;
constexpr std::uint32_t MMIOERR_CHUNKNOTFOUND = 265;
constexpr std::uint32_t MMIOERR_INVALIDFILE = 272;

// One chunk of the file: its id, size, form type (RIFF only) and where its data starts.
struct WavChunkInfo {
    std::uint32_t ckid = 0;
    std::uint32_t cksize = 0;
    std::uint32_t fccType = 0;
    std::uint64_t dwDataOffset = 0;
    std::uint32_t dwFlags = 0;
};

class CWavFileReader {
public:
    CWavFileReader() = default;
    CWavFileReader(const CWavFileReader&) = delete;
    CWavFileReader& operator=(const CWavFileReader&) = delete;
    ~CWavFileReader() = default;

    // 1 on success, 0 on failure with the error code kept. A file without a data chunk opens
    // (with MMIOERR_CHUNKNOTFOUND kept) and delivers no bytes.
    int Open(const std::string& fileName);
    // Positions at a byte offset into the data chunk; reads then end at the chunk's end.
    int SeekData(std::uint32_t offset);
    // Copies up to n sample bytes; returns the count copied (0 at the end of the data).
    std::uint32_t Read(void* buffer, std::uint32_t n);
    // Reads 2n bytes of a 16-bit stereo stream and keeps one side at the front of the buffer
    // (channel 1 left, any other non-zero channel right; 0 keeps both). The buffer holds 2n bytes.
    std::uint32_t ReadChannel(void* buffer, std::uint32_t n, std::uint32_t channel);
    void Close();

    bool IsOpen() const { return m_hFile != nullptr; }
    std::uint32_t GetError() const { return m_nError; }
    // The file's format record followed by its extra bytes; nullptr when closed.
    const WAVEFORMATEX* GetFormat() const;
    std::uint32_t GetFormatBlockSize() const { return m_nFormatSize; }
    std::uint16_t GetChannels() const;
    std::uint32_t GetSamplesPerSec() const;
    std::uint16_t GetBitsPerSample() const;
    std::uint32_t GetDataSize() const { return m_nDataSize; }
    std::uint32_t GetBytesRead() const { return m_nBytesRead; }

private:
    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };

    int Fail(std::uint32_t error);
    bool FindChunk(std::uint32_t id, std::uint64_t from, const WavChunkInfo& parent,
                   WavChunkInfo& found);

    std::unique_ptr<std::uint8_t[]> m_pFormat;
    std::uint32_t m_nFormatSize = 0;
    std::unique_ptr<std::FILE, FileCloser> m_hFile;
    std::uint32_t m_nError = 0;
    WavChunkInfo m_ckRiff;
    WavChunkInfo m_ckFmt;
    WavChunkInfo m_ckData;
    std::uint32_t m_nRemaining = 0;  // sample bytes still to be read from the data chunk
    std::uint32_t m_nDataSize = 0;
    std::uint32_t m_nBytesRead = 0;
};

}  // namespace kv
