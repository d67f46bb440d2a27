/*
 * Opens a RIFF/WAVE file, checks its header, and walks its chunks to copy the format record and
 * find the data chunk. It then hands out sample bytes bounded by that chunk. Open leaves the
 * stream at the start of the data, SeekData moves within it, and Read and ReadChannel consume it
 * through m_nRemaining. Any failure in Open goes through Fail, which drops the file and format and
 * zeroes the counts.
 */
#include "audio/CWavFileReader.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

#include "audio/WavBytes.h"
#include "platform/system/FileStore.h"

namespace kv {

// Always returns 0, so callers can write return Fail(code). The error code is the only state left.
int CWavFileReader::Fail(std::uint32_t error) {
    m_pFormat.reset();
    m_nFormatSize = 0;
    m_hFile.reset();
    m_nError = error;
    m_nRemaining = 0;
    m_nDataSize = 0;
    return 0;
}

int CWavFileReader::Open(const std::string& fileName) {
    Close();
    m_nError = 0;
    m_nBytesRead = 0;
    m_ckRiff = m_ckFmt = m_ckData = WavChunkInfo{};

    // A named pipe chosen for playback would hold the user-interface thread in its open.
    std::FILE* f = OpenRegularFileForReading(fileName);
    if (f == nullptr) return Fail(MMIOERR_CANNOTOPEN);
    m_hFile.reset(f);
    // Sample data is read in large blocks straight into the caller's buffer; a stream buffer
    // would only copy it once more.
    std::setvbuf(f, nullptr, _IONBF, 0);

    // The 12-byte header holds the RIFF id, the size counted from byte 8, and the form type, which
    // must be WAVE.
    std::uint8_t head[12];
    if (std::fread(head, 1, sizeof head, f) != sizeof head || ReadLe32(head) != kFourccRiff ||
        ReadLe32(head + 8) != kFourccWave) {
        return Fail(MMIOERR_INVALIDFILE);
    }
    // dwDataOffset 8 is where the form type sits. The subchunks therefore start at 12, and the
    // RIFF chunk ends at 8 + cksize, the bound FindChunk uses.
    m_ckRiff = WavChunkInfo{kFourccRiff, ReadLe32(head + 4), kFourccWave, 8, 0};

    if (!FindChunk(kFourccFmt, m_ckRiff.dwDataOffset + 4, m_ckRiff, m_ckFmt)) {
        return Fail(MMIOERR_CHUNKNOTFOUND);
    }
    // Everything read below must lie inside the format chunk, or it would be taken from
    // whatever chunk follows.
    if (m_ckFmt.cksize < 16) return Fail(MMIOERR_INVALIDFILE);
    if (std::fseek(f, static_cast<long>(m_ckFmt.dwDataOffset), SEEK_SET) != 0) {
        return Fail(MMIOERR_CANNOTREAD);
    }
    std::uint8_t fmt[18] = {};
    if (std::fread(fmt, 1, 16, f) != 16) return Fail(MMIOERR_CANNOTREAD);
    std::uint16_t extra = 0;
    // Only non-PCM formats carry the 2-byte extra-size field. For PCM it is taken as 0 and still
    // written into the copied record, so the format block is always at least 18 bytes.
    if (ReadLe16(fmt) != WAVE_FORMAT_PCM) {
        if (m_ckFmt.cksize < 18) return Fail(MMIOERR_INVALIDFILE);
        if (std::fread(fmt + 16, 1, 2, f) != 2) return Fail(MMIOERR_CANNOTREAD);
        extra = ReadLe16(fmt + 16);
        if (18u + extra > m_ckFmt.cksize) return Fail(MMIOERR_INVALIDFILE);
    }

    const std::uint32_t blockSize = 18u + extra;
    m_pFormat.reset(new (std::nothrow) std::uint8_t[blockSize]);
    if (!m_pFormat) return Fail(MMIOERR_OUTOFMEMORY);
    m_nFormatSize = blockSize;
    std::memcpy(m_pFormat.get(), fmt, 16);
    WriteLe16(m_pFormat.get() + 16, extra);
    if (extra > 0 && std::fread(m_pFormat.get() + 18, 1, extra, f) != extra) {
        return Fail(MMIOERR_CANNOTREAD);
    }

    // Its result is not checked. A missing data chunk leaves m_ckData empty, so the data size and
    // the remaining count are 0.
    SeekData(0);
    m_nDataSize = m_ckData.cksize;
    return 1;
}

bool CWavFileReader::FindChunk(std::uint32_t id, std::uint64_t from, const WavChunkInfo& parent,
                               WavChunkInfo& found) {
    std::FILE* f = m_hFile.get();
    const std::uint64_t end = parent.dwDataOffset + parent.cksize;
    std::uint64_t pos = from;
    // A chunk header needs 8 bytes before the parent's end. The LONG_MAX check keeps the offset
    // within what fseek accepts.
    while (pos + 8 <= end) {
        if (pos > static_cast<std::uint64_t>(LONG_MAX) ||
            std::fseek(f, static_cast<long>(pos), SEEK_SET) != 0) {
            return false;
        }
        std::uint8_t h[8];
        if (std::fread(h, 1, sizeof h, f) != sizeof h) return false;
        // Example: a 5-byte chunk whose header is at 12 is followed by a pad byte, so the next
        // header is looked for at 12 + 8 + 5 + 1 = 26.
        const std::uint32_t size = ReadLe32(h + 4);
        if (ReadLe32(h) == id) {
            found = WavChunkInfo{id, size, 0, pos + 8, 0};
            return true;
        }
        // Chunks are word-aligned: an odd-sized chunk is followed by a pad byte.
        pos += 8ull + size + (size & 1u);
    }
    return false;
}

int CWavFileReader::SeekData(std::uint32_t offset) {
    if (!m_hFile) return 0;
    m_nRemaining = 0;
    const std::uint64_t behindWave = m_ckRiff.dwDataOffset + 4;
    if (std::fseek(m_hFile.get(), static_cast<long>(behindWave), SEEK_SET) != 0) {
        m_nError = MMIOERR_CANNOTSEEK;
        return 0;
    }
    if (!FindChunk(kFourccData, behindWave, m_ckRiff, m_ckData)) {
        m_ckData = WavChunkInfo{};
        m_nError = MMIOERR_CHUNKNOTFOUND;
        return 0;
    }
    // An offset past the chunk's end clamps to the end, which leaves nothing to read.
    const std::uint32_t start = std::min(offset, m_ckData.cksize);
    m_nRemaining = m_ckData.cksize - start;
    m_nBytesRead = offset;
    const std::uint64_t at = m_ckData.dwDataOffset + start;
    if (at > static_cast<std::uint64_t>(LONG_MAX) ||
        std::fseek(m_hFile.get(), static_cast<long>(at), SEEK_SET) != 0) {
        m_nRemaining = 0;
        m_nError = MMIOERR_CANNOTSEEK;
        return 0;
    }
    return 1;
}

std::uint32_t CWavFileReader::Read(void* buffer, std::uint32_t n) {
    if (!m_hFile) return 0;
    n = std::min(n, m_nRemaining);
    if (n == 0) return 0;
    m_nRemaining -= n;
    const auto got = static_cast<std::uint32_t>(std::fread(buffer, 1, n, m_hFile.get()));
    if (got < n) {
        // The data chunk claims more than the file holds: hand out what is there.
        m_nError = MMIOERR_CANNOTREAD;
        m_nRemaining = 0;
    }
    m_nBytesRead += got;
    return got;
}

// Example: n = 4 reads 8 bytes, two stereo frames. Channel 2 copies bytes 2–3 and 6–7 to 0–1 and
// 2–3 and returns 4. The in-place forward copy works because each destination 2i lies at or before
// its source 4i + side.
std::uint32_t CWavFileReader::ReadChannel(void* buffer, std::uint32_t n, std::uint32_t channel) {
    const std::uint32_t got = Read(buffer, n * 2);
    if (channel == 0) return got;
    if (got < 4) return 0;
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    const std::uint32_t side = channel == 1 ? 0 : 2;
    const std::uint32_t frames = got / 4;
    for (std::uint32_t i = 0; i < frames; ++i) {
        bytes[2 * i] = bytes[4 * i + side];
        bytes[2 * i + 1] = bytes[4 * i + side + 1];
    }
    // Half the bytes read, rounded down to whole samples; a trailing partial frame is dropped.
    return (got / 2) & ~1u;
}

void CWavFileReader::Close() {
    m_pFormat.reset();
    m_nFormatSize = 0;
    m_hFile.reset();
    m_nRemaining = 0;
}

const WAVEFORMATEX* CWavFileReader::GetFormat() const {
    return m_pFormat ? reinterpret_cast<const WAVEFORMATEX*>(m_pFormat.get()) : nullptr;
}

std::uint16_t CWavFileReader::GetChannels() const {
    return m_pFormat ? ReadLe16(m_pFormat.get() + 2) : 0;
}

std::uint32_t CWavFileReader::GetSamplesPerSec() const {
    return m_pFormat ? ReadLe32(m_pFormat.get() + 4) : 0;
}

std::uint16_t CWavFileReader::GetBitsPerSample() const {
    return m_pFormat ? ReadLe16(m_pFormat.get() + 14) : 0;
}

}  // namespace kv
