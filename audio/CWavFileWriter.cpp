/*
 * Writes a WAVE file whose 46-byte header goes out first with a zero data size. The RIFF and data
 * sizes are rewritten as data arrives and once more at the end. Create starts a file, and Write
 * appends sample bytes and updates the sizes about once per second of audio. Finish, also run by
 * Close, the destructor and the next Create, pads to an even length, writes the final sizes and
 * closes.
 */
#include "audio/CWavFileWriter.h"

#include <algorithm>

#include "audio/WavBytes.h"

namespace kv {

namespace {
constexpr long kRiffSizeOffset = 4;
// These are where the two size fields sit in the header Create writes: the RIFF size right after
// its 4-byte id, and the data size right after the data chunk's id at 38.
constexpr long kDataSizeOffset = 42;
}  // namespace

CWavFileWriter::CWavFileWriter() : m_format(1, 16000, 16) {}

CWavFileWriter::~CWavFileWriter() { Finish(); }

int CWavFileWriter::Create(const std::string& fileName, const WAVEFORMATEX& format) {
    Finish();
    m_strFileName = fileName;
    std::FILE* f = std::fopen(fileName.c_str(), "wb");
    if (f == nullptr) return 0;
    m_hFile.reset(f);
    // The engine writes whole buffers: they go straight to the file.
    std::setvbuf(f, nullptr, _IONBF, 0);
    m_format = CWaveFormat(format);
    m_nDataBytes = 0;
    m_nSizedBytes = 0;
    m_bFailed = false;

    // The layout is a 12-byte RIFF header, an 8-byte fmt chunk header, an 18-byte format record
    // with no extra bytes, and the 8-byte data chunk header. The RIFF size is 46 − 8 = 38.
    std::uint8_t head[46];
    WriteLe32(head, kFourccRiff);
    // An empty file's sizes: readable from the first moment.
    WriteLe32(head + 4, 38);
    WriteLe32(head + 8, kFourccWave);
    WriteLe32(head + 12, kFourccFmt);
    WriteLe32(head + 16, 18);
    WriteLe16(head + 20, m_format.wFormatTag);
    WriteLe16(head + 22, m_format.nChannels);
    WriteLe32(head + 24, m_format.nSamplesPerSec);
    WriteLe32(head + 28, m_format.nAvgBytesPerSec);
    WriteLe16(head + 32, m_format.nBlockAlign);
    WriteLe16(head + 34, m_format.wBitsPerSample);
    WriteLe16(head + 36, 0);
    WriteLe32(head + 38, kFourccData);
    WriteLe32(head + 42, 0);
    if (std::fwrite(head, 1, sizeof head, f) != sizeof head) m_bFailed = true;
    return 1;
}

int CWavFileWriter::Write(const void* buffer, std::uint32_t n) {
    if (!m_hFile) return -1;
    // A write that would pass kMaxDataBytes is refused whole, before anything reaches the file.
    if (m_nDataBytes + n > kMaxDataBytes) return -1;
    const std::size_t put = std::fwrite(buffer, 1, n, m_hFile.get());
    m_nDataBytes += put;
    if (put != n) {
        m_bFailed = true;
        return -1;
    }
    // Positioned writes of eight bytes once a second: cheap next to the sound itself.
    const std::uint64_t second = std::max<std::uint32_t>(m_format.nAvgBytesPerSec, 1);
    if (m_nDataBytes - m_nSizedBytes >= second && !WriteSizes(m_nDataBytes, 0)) {
        m_bFailed = true;
        return -1;
    }
    return static_cast<int>(n);
}

bool CWavFileWriter::WriteSizes(std::uint64_t dataBytes, std::uint32_t pad) {
    std::FILE* f = m_hFile.get();
    bool ok = true;
    std::uint8_t size[4];
    // Example: 1001 data bytes finished with one pad byte give a RIFF size of 38 + 1001 + 1 = 1040
    // and a data size of 1001.
    WriteLe32(size, static_cast<std::uint32_t>(38 + dataBytes + pad));
    if (std::fseek(f, kRiffSizeOffset, SEEK_SET) != 0 || std::fwrite(size, 1, 4, f) != 4) ok = false;
    WriteLe32(size, static_cast<std::uint32_t>(dataBytes));
    if (std::fseek(f, kDataSizeOffset, SEEK_SET) != 0 || std::fwrite(size, 1, 4, f) != 4) ok = false;
    if (std::fseek(f, 0, SEEK_END) != 0) ok = false;
    if (ok) m_nSizedBytes = dataBytes;
    return ok;
}

bool CWavFileWriter::Finish() {
    if (!m_hFile) return true;
    std::FILE* f = m_hFile.get();
    bool ok = !m_bFailed;
    const std::uint32_t pad = static_cast<std::uint32_t>(m_nDataBytes & 1u);
    if (pad != 0 && std::fputc(0, f) == EOF) ok = false;
    if (!WriteSizes(m_nDataBytes, pad)) ok = false;
    if (std::fclose(m_hFile.release()) != 0) ok = false;
    return ok;
}

void CWavFileWriter::Close() {
    Finish();
    m_strFileName.clear();
}

}  // namespace kv
