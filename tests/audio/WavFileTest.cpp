// WAV reading and writing: malformed files, the writer's header bytes, one side of a stereo file,
// and positioning inside the data chunk.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <future>

#include "audio/CWavFileReader.h"
#include "audio/CWavFileWriter.h"
#include "audio/CWaveBuffer.h"
#include "audio/CWaveFormat.h"
#include "tests/audio/AudioTestFiles.h"

namespace kv {
namespace {

using test::RiffBytes;

// The same six 16-bit samples serve as the data chunk of every case; the seek test below measures
// that chunk at 12 bytes.
const std::vector<std::uint8_t> kData = test::Samples({1, -2, 3, -4, 5, -6});

// One file and what the reader must make of it, checked in order: Open's result, then every byte
// Read hands out, then GetError.
struct MalformedCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    int opens;
    std::uint32_t error;            // after Open, and after reading everything
    std::vector<std::uint8_t> read; // every byte the reader hands out
};

std::vector<MalformedCase> MalformedCases() {
    const auto fmt = RiffBytes::PcmFormat(2, 16000);
    // Only the first 14 bytes of a valid format block, a chunk too short for the format, so Open
    // refuses it.
    std::vector<std::uint8_t> fmt14(fmt.begin(), fmt.begin() + 14);
    // An extensible header: tag 0xFFFE, 22 extra bytes.
    RiffBytes ext;
    // Byte rate 64000 is 16000 Hz times a block align of 4 (2 channels of 16 bits); the 22 bytes
    // appended next are exactly what cbSize announces, so this header is well formed.
    ext.U16(0xFFFE).U16(2).U32(16000).U32(64000).U16(4).U16(16).U16(22);
    ext.Bytes(std::vector<std::uint8_t>(22, 0xAB));
    // A float-style header whose extension claims more than its chunk holds.
    RiffBytes oversize;
    // cbSize 10 but no bytes after it: the chunk is 18 bytes long, 10 short of the 28 the header
    // announces.
    oversize.U16(3).U16(1).U32(8000).U32(32000).U16(4).U16(32).U16(10);
    // The data header claims 1000 bytes but only kData's 12 follow before the file ends.
    std::vector<std::uint8_t> beyond = RiffBytes().Chunk("fmt ", fmt).Raw("data").U32(1000)
                                           .Bytes(kData).AsWave();
    // Some cases open yet fail: fmt without a data chunk opens and reports MMIOERR_CHUNKNOTFOUND,
    // and an overlong data size opens, hands out the 12 bytes there are, then reports
    // MMIOERR_CANNOTREAD.
    return {
        {"not RIFF", RiffBytes().Raw("RIFX").U32(4).Raw("WAVE").Data(), 0, MMIOERR_INVALIDFILE, {}},
        {"not WAVE", RiffBytes().Raw("RIFF").U32(4).Raw("AVI ").Data(), 0, MMIOERR_INVALIDFILE,
         {}},
        {"shorter than a RIFF header", RiffBytes().Raw("RIFF").U16(0).Data(), 0,
         MMIOERR_INVALIDFILE, {}},
        {"empty file", {}, 0, MMIOERR_INVALIDFILE, {}},
        {"no fmt", RiffBytes().Chunk("data", kData).AsWave(), 0, MMIOERR_CHUNKNOTFOUND, {}},
        {"fmt of 14 bytes", RiffBytes().Chunk("fmt ", fmt14).Chunk("data", kData).AsWave(), 0,
         MMIOERR_INVALIDFILE, {}},
        {"oversize extension", RiffBytes().Chunk("fmt ", oversize.Data()).Chunk("data", kData)
                                   .AsWave(),
         0, MMIOERR_INVALIDFILE, {}},
        {"plain", RiffBytes().Chunk("fmt ", fmt).Chunk("data", kData).AsWave(), 1, 0, kData},
        {"extensible header", RiffBytes().Chunk("fmt ", ext.Data()).Chunk("data", kData).AsWave(),
         1, 0, kData},
        {"odd-sized chunk with its pad byte",
         RiffBytes().Chunk("fmt ", fmt).Chunk("LIST", {1, 2, 3}).Chunk("data", kData).AsWave(), 1,
         0, kData},
        {"data before fmt", RiffBytes().Chunk("data", kData).Chunk("fmt ", fmt).AsWave(), 1, 0,
         kData},
        {"no data", RiffBytes().Chunk("fmt ", fmt).Chunk("LIST", {1, 2}).AsWave(), 1,
         MMIOERR_CHUNKNOTFOUND, {}},
        {"data size beyond the file", beyond, 1, MMIOERR_CANNOTREAD, kData},
    };
}

TEST(WavFileReader, MalformedFilesGiveTheirResultAndOnlyDataBytes) {
    test::TempDir dir;
    for (const MalformedCase& c : MalformedCases()) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File("case.wav");
        test::WriteFile(path, c.bytes);
        CWavFileReader r;
        ASSERT_EQ(r.Open(path), c.opens);
        EXPECT_EQ(r.IsOpen(), c.opens == 1);
        std::vector<std::uint8_t> got;
        std::uint8_t buf[5];  // odd, so reads straddle samples
        // Reads until Read returns 0, so got holds everything the reader will ever hand out; for
        // refused files that must be nothing.
        for (std::uint32_t n; (n = r.Read(buf, sizeof buf)) > 0;) got.insert(got.end(), buf, buf + n);
        EXPECT_EQ(got, c.read);
        // Checked only once the reads are done, so it covers what the reads set as well as what
        // Open set.
        EXPECT_EQ(r.GetError(), c.error);
    }
}

TEST(WavFileReader, APipeOrADeviceIsRefusedWithoutWaitingOnIt) {
    test::TempDir dir;
    const std::string pipe = dir.File("pipe.wav");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Open runs on a thread of its own via std::launch::async, so a reader that blocks on the
    // FIFO, whose open waits for a writer, times out here instead of hanging the test.
    auto opened = std::async(std::launch::async, [&] {
        CWavFileReader r;
        const int result = r.Open(pipe);
        return std::make_pair(result, r.GetError());
    });
    if (opened.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        ADD_FAILURE() << "opening the pipe blocks";
        // Hand the blocked open a writer, so that the test can end.
        std::FILE* writer = std::fopen(pipe.c_str(), "wb");
        if (writer != nullptr) std::fclose(writer);
    }
    EXPECT_EQ(opened.get(), std::make_pair(0, MMIOERR_CANNOTOPEN));
    CWavFileReader r;
    EXPECT_EQ(r.Open("/dev/zero"), 0);
}

TEST(WavFileReader, MissingFileCannotBeOpened) {
    CWavFileReader r;
    EXPECT_EQ(r.Open("/nonexistent/kv/none.wav"), 0);
    EXPECT_EQ(r.GetError(), MMIOERR_CANNOTOPEN);
    EXPECT_EQ(r.Read(nullptr, 10), 0u);
}

TEST(WavFileReader, FormatBlockKeepsExtraBytesOnlyForOtherTags) {
    test::TempDir dir;
    RiffBytes pcmWithCount;  // tag 1 with an extra-bytes field: read as 16 bytes
    pcmWithCount.Bytes(RiffBytes::PcmFormat(1, 8000)).U16(0);
    RiffBytes ext;
    // Tag 0xFFFE, 48000 Hz stereo at 192000 bytes per second, cbSize 2, then the two extra bytes
    // 0x1234.
    ext.U16(0xFFFE).U16(2).U32(48000).U32(192000).U16(4).U16(16).U16(2).U16(0x1234);
    test::WriteFile(dir.File("a.wav"),
                    RiffBytes().Chunk("fmt ", pcmWithCount.Data()).Chunk("data", kData).AsWave());
    test::WriteFile(dir.File("b.wav"),
                    RiffBytes().Chunk("fmt ", ext.Data()).Chunk("data", kData).AsWave());
    CWavFileReader r;
    ASSERT_EQ(r.Open(dir.File("a.wav")), 1);
    EXPECT_EQ(r.GetFormatBlockSize(), 18u);
    EXPECT_EQ(r.GetFormat()->cbSize, 0);
    EXPECT_EQ(r.GetChannels(), 1);
    EXPECT_EQ(r.GetSamplesPerSec(), 8000u);
    EXPECT_EQ(r.GetBitsPerSample(), 16);
    ASSERT_EQ(r.Open(dir.File("b.wav")), 1);
    // 20 is the 18-byte header plus the cbSize of 2 extra bytes kept behind it.
    ASSERT_EQ(r.GetFormatBlockSize(), 20u);
    EXPECT_EQ(r.GetFormat()->cbSize, 2);
    const auto* block = reinterpret_cast<const std::uint8_t*>(r.GetFormat());
    EXPECT_EQ(block[18], 0x34);
    EXPECT_EQ(block[19], 0x12);
    r.Close();
    // A second Close is allowed; afterwards the reader gives no format and 0 channels.
    r.Close();
    EXPECT_EQ(r.GetFormat(), nullptr);
    EXPECT_EQ(r.GetChannels(), 0);
}

TEST(WavFileReader, SeekDataNeverReadsPastTheDataChunk) {
    test::TempDir dir;
    const std::string path = dir.File("s.wav");
    // A chunk behind the data would be read if a seek forgot how much is left.
    test::WriteFile(path, RiffBytes().Chunk("fmt ", RiffBytes::PcmFormat(1, 16000))
                              .Chunk("data", kData).Chunk("LIST", {9, 9, 9, 9}).AsWave());
    CWavFileReader r;
    ASSERT_EQ(r.Open(path), 1);
    EXPECT_EQ(r.GetDataSize(), 12u);
    std::uint8_t buf[64];
    struct Row { std::uint32_t offset; std::uint32_t expect; };
    // Offset plus expected bytes is 12 up to the end; past it, at 12 and 500, the seek still
    // succeeds, GetBytesRead reports the offset asked, and Read gives nothing.
    for (Row row : {Row{0, 12}, Row{4, 8}, Row{11, 1}, Row{12, 0}, Row{500, 0}}) {
        SCOPED_TRACE(row.offset);
        ASSERT_EQ(r.SeekData(row.offset), 1);
        EXPECT_EQ(r.GetBytesRead(), row.offset);
        const std::uint32_t n = r.Read(buf, sizeof buf);
        ASSERT_EQ(n, row.expect);
        // The bytes read must be the last n of kData, which for each row is the data from the
        // offset on; offset 4 gives bytes 4 to 11.
        EXPECT_EQ(0, std::memcmp(buf, kData.data() + (kData.size() - n), n));
        EXPECT_EQ(r.GetError(), 0u);
    }
}

TEST(WavFileReader, ReadAfterTheEndGivesNothingAndRewindReadsItAllAgain) {
    test::TempDir dir;
    const std::string path = dir.File("loop.wav");
    test::WriteWav(path, 1, 16000, {7, 8, 9});
    CWavFileReader r;
    ASSERT_EQ(r.Open(path), 1);
    std::uint8_t buf[16];
    EXPECT_EQ(r.Read(buf, sizeof buf), 6u);
    EXPECT_EQ(r.GetBytesRead(), 6u);
    EXPECT_EQ(r.Read(buf, sizeof buf), 0u);
    EXPECT_EQ(r.GetError(), 0u);
    ASSERT_EQ(r.SeekData(0), 1);
    EXPECT_EQ(r.GetBytesRead(), 0u);
    EXPECT_EQ(r.Read(buf, 4), 4u);
    EXPECT_EQ(r.Read(buf, 4), 2u);
}

TEST(WavFileReader, ReadChannelKeepsOneSide) {
    test::TempDir dir;
    const std::string path = dir.File("st.wav");
    // Frames (L, R): (1, -1) (2, -2) (3, -3), then a lone 4: 14 bytes of data.
    test::WriteWav(path, 2, 16000, {1, -1, 2, -2, 3, -3, 4});
    struct Row {
        std::uint32_t channel;
        std::uint32_t n;
        std::uint32_t expect;
        std::vector<std::int16_t> front;
    };
    // n counts 16-bit samples, so a call reads 2n bytes; channel 0 returns them raw, 1 keeps the
    // left sample of each whole frame, 2 and 5 the right, packed to the front. Row two: 14 bytes
    // are three and a half frames, so 3 × 2 = 6 bytes come back.
    const std::vector<Row> rows = {
        {0, 4, 8, {1, -1, 2, -2}},   // raw bytes
        {1, 7, 6, {1, 2, 3}},        // 14 bytes read, the half frame dropped
        {2, 7, 6, {-1, -2, -3}},
        {5, 2, 2, {-1}},             // any other channel is the right side
        {1, 3, 2, {1}},              // 6 bytes read: one frame kept
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.channel);
        CWavFileReader r;
        ASSERT_EQ(r.Open(path), 1);
        std::vector<std::uint8_t> buf(2 * row.n);
        const std::uint32_t got = r.ReadChannel(buf.data(), row.n, row.channel);
        ASSERT_EQ(got, row.expect);
        buf.resize(got);
        EXPECT_EQ(test::ToSamples(buf), row.front);
    }
    CWavFileReader r;
    ASSERT_EQ(r.Open(path), 1);
    ASSERT_EQ(r.SeekData(12), 1);  // 2 bytes left: less than one frame
    std::uint8_t tail[8];
    EXPECT_EQ(r.ReadChannel(tail, 4, 1), 0u);
}

TEST(WavFileWriter, HeaderBytesAndRoundTrip) {
    test::TempDir dir;
    const std::string path = dir.File("w.wav");
    CWavFileWriter w;
    ASSERT_EQ(w.Create(path, CWaveFormat(2, 48000, 16)), 1);
    const std::uint8_t odd[3] = {0x11, 0x22, 0x33};
    const std::uint8_t more[2] = {0x44, 0x55};
    EXPECT_EQ(w.Write(odd, 3), 3);
    EXPECT_EQ(w.Write(more, 2), 2);
    EXPECT_TRUE(w.Finish());
    EXPECT_TRUE(w.Finish());  // twice: nothing happens
    const auto bytes = test::ReadFile(path);
    // The RIFF size counts 4 bytes of WAVE, 26 of fmt chunk and 8 of data header (38), the 5 data
    // bytes and one zero pad byte for the odd length, 44; the data size field stays 5.
    const std::vector<std::uint8_t> expect = RiffBytes()
        .Raw("RIFF").U32(38 + 5 + 1).Raw("WAVE")
        .Raw("fmt ").U32(18).U16(1).U16(2).U32(48000).U32(192000).U16(4).U16(16).U16(0)
        .Raw("data").U32(5).Bytes({0x11, 0x22, 0x33, 0x44, 0x55, 0x00}).Data();
    EXPECT_EQ(bytes, expect);

    test::WriteWav(path, 2, 44100, {100, -100, 200, -200});
    const auto back = test::ReadWav(path);
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.channels, 2);
    EXPECT_EQ(back.rate, 44100u);
    EXPECT_EQ(back.samples, (std::vector<std::int16_t>{100, -100, 200, -200}));
}

TEST(WavFileWriter, EmptyFileIsCompleteEvenBeforeFinish) {
    test::TempDir dir;
    CWavFileWriter w;
    ASSERT_EQ(w.Create(dir.File("e.wav"), CWaveFormat(1, 16000, 16)), 1);
    // Readable from the start: a recording that ends before its first sample still opens.
    const auto created = test::ReadFile(dir.File("e.wav"));
    // 46 bytes is the 38 counted in the RIFF size plus the 8-byte RIFF header; byte 4 is the low
    // byte of that size (38, no data) and byte 42 the low byte of the data size (0).
    ASSERT_EQ(created.size(), 46u);
    EXPECT_EQ(created[4], 38);
    EXPECT_EQ(created[42], 0);
    // Closing without Finish or any write leaves the file byte for byte as Create wrote it.
    w.Close();
    EXPECT_EQ(test::ReadFile(dir.File("e.wav")), created);
}

// A program that dies while it records never reaches Finish: the sizes written as it goes keep
// every whole second it recorded readable.
TEST(WavFileWriter, AnUnfinishedRecordingReadsBackWhatWasWritten) {
    test::TempDir dir;
    const std::string path = dir.File("crash.wav");
    struct Row {
        const char* what;
        std::uint16_t channels;
        std::uint32_t rate;
        std::uint32_t bytesPerWrite;
        std::uint32_t writes;
        std::uint32_t readable;  // at least this many bytes come back
    };
    // 600 × 3200 = 1,920,000 bytes is exactly 60 s at 32000 bytes per second, so all must come
    // back; 938 × 12288 = 11,526,144 bytes is just over 60 s at 192000, and the bound lets one
    // second (192000 bytes) go; 16000 bytes is half a second, so nothing is promised.
    const Row rows[] = {
        {"a minute of 16 kHz mono in 0.1 s buffers", 1, 16000, 3200, 600, 600 * 3200},
        {"a minute of 48 kHz stereo in the engine's buffers", 2, 48000, 2 * 6144, 938, 938 * 2 * 6144 - 192000},
        {"half a second", 1, 16000, 1600, 10, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Sample count is the bytes written over 2; i × 7 makes a ramp, so a block landing in the
        // wrong place shows in the comparison below.
        std::vector<std::int16_t> samples(static_cast<std::size_t>(r.bytesPerWrite) * r.writes / 2);
        for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(i * 7);
        CWavFileWriter w;
        ASSERT_EQ(w.Create(path, CWaveFormat(r.channels, r.rate, 16)), 1);
        for (std::uint32_t i = 0; i < r.writes; ++i) {
            ASSERT_EQ(w.Write(reinterpret_cast<const char*>(samples.data()) + std::size_t{i} * r.bytesPerWrite,
                              r.bytesPerWrite),
                      static_cast<int>(r.bytesPerWrite));
        }
        // No Finish: read the file as it lies on disk while the writer still holds it.
        const auto back = test::ReadWav(path);
        ASSERT_TRUE(back.ok);
        EXPECT_EQ(back.channels, r.channels);
        EXPECT_EQ(back.rate, r.rate);
        EXPECT_GE(back.samples.size() * 2, r.readable);
        // What comes back must be a prefix of what was written: no longer, and equal sample for
        // sample.
        ASSERT_LE(back.samples.size(), samples.size());
        EXPECT_TRUE(std::equal(back.samples.begin(), back.samples.end(), samples.begin()));
    }
}

TEST(WavFileWriter, RefusesFilesItCannotCreateOrWriteTo) {
    CWavFileWriter w;
    EXPECT_EQ(w.Create("/nonexistent/kv/out.wav", CWaveFormat(1, 16000, 16)), 0);
    EXPECT_EQ(w.Write("ab", 2), -1);
    // /dev/full accepts the open and fails every write.
    ASSERT_EQ(w.Create("/dev/full", CWaveFormat(1, 16000, 16)), 1);
    std::vector<char> block(256 * 1024);
    EXPECT_EQ(w.Write(block.data(), static_cast<std::uint32_t>(block.size())), -1);
    EXPECT_FALSE(w.Finish());
}

TEST(WaveFormat, DerivedFieldsAndCopy) {
    const CWaveFormat f(6, 48000, 16);
    const auto* raw = reinterpret_cast<const std::uint8_t*>(&f);
    const std::vector<std::uint8_t> bytes(raw, raw + sizeof f);
    // Tag 1, 6 channels, 48000 Hz, 576000 = 48000 × 12 bytes per second, block align 12 = 6 × 2,
    // 16 bits, cbSize 0; matching these 18 bytes also requires sizeof f to be 18.
    EXPECT_EQ(bytes, RiffBytes().U16(1).U16(6).U32(48000).U32(576000).U16(12).U16(16).U16(0)
                         .Data());
    WAVEFORMATEX other = f;
    other.cbSize = 22;
    const CWaveFormat copy(other);
    // Built from a WAVEFORMATEX with cbSize 22, the copy keeps the other fields but sets cbSize to
    // 0.
    EXPECT_EQ(copy.cbSize, 0);
    EXPECT_EQ(copy.nAvgBytesPerSec, 576000u);
}

TEST(WaveBuffer, OwnsAZeroedBlockAndCutsLengthToItsSize) {
    CWaveBuffer b(8);
    EXPECT_EQ(b.dwBufferLength, 8u);
    EXPECT_EQ(b.dwFlags, 0u);
    EXPECT_FALSE(b.IsDone());
    for (int i = 0; i < 8; ++i) EXPECT_EQ(b.GetData()[i], 0);
    b.SetLength(4);
    EXPECT_EQ(b.dwBufferLength, 4u);
    b.SetLength(100);
    EXPECT_EQ(b.dwBufferLength, 8u);
}

}  // namespace
}  // namespace kv

namespace kv {
namespace {

TEST(WavFileWriter, StopsBeforeTheSizeFieldsWouldOverflow) {
    // /dev/null takes gigabytes at no cost; the block is never touched, so it costs no memory.
    CWavFileWriter w;
    ASSERT_EQ(w.Create("/dev/null", CWaveFormat(2, 48000, 16)), 1);
    const std::uint32_t block = 256u * 1024 * 1024;
    std::unique_ptr<char[]> zeros(new char[block]);
    int refused = 0;
    while (refused == 0) {
        if (w.Write(zeros.get(), block) < 0) ++refused;
    }
    EXPECT_LE(w.GetDataBytes(), CWavFileWriter::kMaxDataBytes);
    // Together these show a refused write takes nothing: the count stopped below the limit by less
    // than one block.
    EXPECT_GT(w.GetDataBytes() + block, CWavFileWriter::kMaxDataBytes);
    // What still fits is taken, up to the last byte.
    const std::uint64_t room = CWavFileWriter::kMaxDataBytes - w.GetDataBytes();
    EXPECT_EQ(w.Write(zeros.get(), static_cast<std::uint32_t>(room)), static_cast<int>(room));
    EXPECT_EQ(w.Write(zeros.get(), 1), -1);
    // The RIFF size (38 + data + pad byte) fits 32 bits, and would not with one byte more.
    const std::uint64_t n = w.GetDataBytes();
    // These two checks fix n: it must be even and equal 0xFFFFFFFF − 39 = 4,294,967,256, giving a
    // RIFF size of 4,294,967,294; one byte more makes it odd, adds a pad byte and reaches
    // 4,294,967,296.
    EXPECT_LE(38 + n + (n & 1), 0xFFFFFFFFull);
    EXPECT_GT(38 + (n + 1) + ((n + 1) & 1), 0xFFFFFFFFull);
}

}  // namespace
}  // namespace kv
