/*
 * Gives the audio tests a unique scratch folder and RIFF bytes assembled field by field, so that
 * valid or malformed WAV files can be made. It also converts between 16-bit samples and
 * little-endian bytes, reads and writes raw files, and writes or reads whole WAVs through the
 * project's writer and reader.
 */
#include "tests/audio/AudioTestFiles.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

#include "audio/CWavFileReader.h"
#include "audio/CWavFileWriter.h"

namespace kv::test {

// The process id plus a shared counter makes each instance's name distinct. Removing first clears
// a folder left by an earlier process with the same id.
TempDir::TempDir() {
    static std::atomic<int> counter{0};
    m_path = std::filesystem::temp_directory_path() /
             ("kv-audio-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code form keeps the destructor from throwing if removal fails.
    std::filesystem::remove_all(m_path, ec);
}

RiffBytes& RiffBytes::Raw(const std::string& text) {
    m_bytes.insert(m_bytes.end(), text.begin(), text.end());
    return *this;
}

RiffBytes& RiffBytes::U16(std::uint16_t v) {
    m_bytes.push_back(static_cast<std::uint8_t>(v));
    m_bytes.push_back(static_cast<std::uint8_t>(v >> 8));
    return *this;
}

RiffBytes& RiffBytes::U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) m_bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return *this;
}

RiffBytes& RiffBytes::Bytes(const std::vector<std::uint8_t>& b) {
    m_bytes.insert(m_bytes.end(), b.begin(), b.end());
    return *this;
}

// The size field counts only the body. An odd body gets one zero pad byte, so a 3-byte body takes
// 4+4+3+1 = 12 bytes.
RiffBytes& RiffBytes::Chunk(const std::string& id, const std::vector<std::uint8_t>& body) {
    Raw(id).U32(static_cast<std::uint32_t>(body.size())).Bytes(body);
    if (body.size() % 2 != 0) m_bytes.push_back(0);
    return *this;
}

std::vector<std::uint8_t> RiffBytes::PcmFormat(std::uint16_t channels, std::uint32_t rate,
                                               std::uint16_t bits) {
    RiffBytes b;
    // Two channels of 16 bits give align 4, and at 44100 Hz a byte rate of 176400. Format tag 1 is
    // written first.
    const auto align = static_cast<std::uint16_t>(channels * bits / 8);
    b.U16(1).U16(channels).U32(rate).U32(rate * align).U16(align).U16(bits);
    return b.Data();
}

std::vector<std::uint8_t> RiffBytes::AsWave() const {
    RiffBytes out;
    // The RIFF size counts "WAVE" plus the chunks, hence the extra 4.
    out.Raw("RIFF").U32(static_cast<std::uint32_t>(m_bytes.size() + 4)).Raw("WAVE").Bytes(m_bytes);
    return out.Data();
}

std::vector<std::uint8_t> Samples(const std::vector<std::int16_t>& s) {
    RiffBytes b;
    for (std::int16_t v : s) b.U16(static_cast<std::uint16_t>(v));
    return b.Data();
}

std::vector<std::int16_t> ToSamples(const std::vector<std::uint8_t>& b) {
    // An odd trailing byte is dropped. Each sample is the low byte ORed with the high byte shifted
    // up.
    std::vector<std::int16_t> s(b.size() / 2);
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] = static_cast<std::int16_t>(b[2 * i] | (b[2 * i + 1] << 8));
    }
    return s;
}

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened yields an empty vector.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>());
}

void WriteWav(const std::string& path, std::uint16_t channels, std::uint32_t rate,
              const std::vector<std::int16_t>& samples) {
    CWavFileWriter w;
    if (w.Create(path, CWaveFormat(channels, rate, 16)) != 1) {
        throw std::runtime_error("cannot create " + path);
    }
    const auto bytes = Samples(samples);
    if (!bytes.empty()) w.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    w.Close();
}

WavContent ReadWav(const std::string& path) {
    WavContent c;
    CWavFileReader r;
    // On open failure the result keeps ok false, zero channels and rate, and no samples.
    if (r.Open(path) != 1) return c;
    c.ok = true;
    c.channels = r.GetChannels();
    c.rate = r.GetSamplesPerSec();
    std::vector<std::uint8_t> all;
    std::uint8_t buf[4096];
    for (std::uint32_t n; (n = r.Read(buf, sizeof buf)) > 0;) all.insert(all.end(), buf, buf + n);
    c.samples = ToSamples(all);
    return c;
}

}  // namespace kv::test
