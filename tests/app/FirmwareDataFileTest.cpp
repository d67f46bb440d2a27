/*
 * Checks FirmwareDataFile and FirmwareProgrammingReport against files built with
 * FirmwareFileWriter. PathFor, VariantFor and BootOffsetFor give where a data file lives and how
 * far its segments move. ReadVersion needs only the 8-byte header, while Parse (from bytes) and
 * Load (from a path) check the whole file. A checked file gives either its records with their end
 * positions, or a Damaged or Missing state with a problem text and no records. ForRecord turns one
 * parsed record into a fixed-size report for the boot loader, applying the boot offset there, and
 * EchoMatches compares the unit's answer with the report sent.
 */
#include "app/FirmwareDataFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <vector>

#include "app/FirmwareProgrammingReport.h"
#include "tests/app/FirmwareFileWriter.h"
#include "tests/support/AllocationMeter.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Reports have a fixed length, so an expected report is written as its leading bytes and
// zero-filled up to FirmwareProgrammingReport::kSize.
Bytes Padded(Bytes head) {
    head.resize(FirmwareProgrammingReport::kSize, 0);
    return head;
}

Bytes ToVector(const FirmwareProgrammingReport::Bytes& report) { return {report.begin(), report.end()}; }

// Gives each test its own empty folder from mkdtemp; a failed ASSERT in SetUp ends the test before
// its body runs, and TearDown removes the whole folder, files and subfolders alike.
class FirmwareFileFolder : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kv-firmware-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_folder = pattern;
    }
    void TearDown() override { fs::remove_all(m_folder); }
    std::string m_folder;
};

TEST(FirmwareDataFile, NameComesFromFolderVariantAndAlgorithm) {
    struct Case {
        int variant;
        int id;
        const char* path;
    };
    // The algorithm id is zero-padded to three digits (7 gives 007, 0 gives 000), and a four-digit
    // id such as 1023 is kept as it is.
    for (const Case& c : {Case{2, 514, "/opt/kv/DATA2/514_2.dat"}, Case{1, 7, "/opt/kv/DATA1/007_1.dat"},
                          Case{2, 1023, "/opt/kv/DATA2/1023_2.dat"}, Case{1, 0, "/opt/kv/DATA1/000_1.dat"}}) {
        EXPECT_EQ(FirmwareDataFile::PathFor("/opt/kv", c.variant, c.id), c.path);
    }
    EXPECT_EQ(FirmwareDataFile::VariantFor(0), 1);
    EXPECT_EQ(FirmwareDataFile::VariantFor(1), 2);
    EXPECT_EQ(FirmwareDataFile::VariantFor(3), 2);
    EXPECT_EQ(FirmwareDataFile::BootOffsetFor(0), 0);
    EXPECT_EQ(FirmwareDataFile::BootOffsetFor(2), 1);
}

TEST_F(FirmwareFileFolder, VersionNeedsTheWholeHeader) {
    const std::string good = m_folder + "/DATA2/514_2.dat";
    // The DATA2 folder does not exist yet in the fresh folder, so this passing also shows that
    // WriteTo creates it.
    ASSERT_TRUE(FirmwareFileWriter(3012).Data(0, {1}).WriteTo(good));
    EXPECT_EQ(FirmwareDataFile::ReadVersion(good), 3012u);

    const std::string headerOnly = m_folder + "/header.dat";
    // Eight bytes are the whole header: a header word, then the version low byte first, C4 09
    // giving 0x09C4 = 2500; no records and no end are needed for the version.
    std::ofstream(headerOnly, std::ios::binary).write("\x01\0\0\0\xC4\x09\0\0", 8);
    EXPECT_EQ(FirmwareDataFile::ReadVersion(headerOnly), 2500u);

    const std::string shortFile = m_folder + "/short.dat";
    // One byte short of the header, and a missing file, both give no version rather than a partial
    // one.
    std::ofstream(shortFile, std::ios::binary).write("\x01\0\0\0\xC4\x09\0", 7);
    EXPECT_EQ(FirmwareDataFile::ReadVersion(shortFile), std::nullopt);
    EXPECT_EQ(FirmwareDataFile::ReadVersion(m_folder + "/none.dat"), std::nullopt);
}

TEST(FirmwareDataFile, ValidFileGivesItsRecordsWithTheirFilePositions) {
    const Bytes bytes = FirmwareFileWriter(2005, 0xA5A5A5A5)
                            .Segment(2)
                            .Data(0x1234, {0xDE, 0xAD})
                            .Record(3, 0xFFFF, std::vector<std::uint8_t>(32, 0x11))
                            .Bytes();
    const auto file = FirmwareDataFile::Parse(bytes, 1);
    ASSERT_TRUE(file.Valid()) << file.Problem();
    EXPECT_EQ(file.HeaderWord(), 0xA5A5A5A5u);
    EXPECT_EQ(file.Version(), 2005u);
    EXPECT_EQ(file.FileSize(), bytes.size());
    ASSERT_EQ(file.Records().size(), 3u);

    const FirmwareRecord& segment = file.Records()[0];
    EXPECT_TRUE(segment.IsExtendedAddress());
    // An end offset is the file position just past the record: 8 header bytes plus 5 bytes of
    // framing and 2 data bytes for the segment give 15, and the 2-byte data record adds 7 more for
    // 22.
    EXPECT_EQ(segment.endOffset, 8u + 7u);
    const FirmwareRecord& data = file.Records()[1];
    EXPECT_FALSE(data.IsExtendedAddress());
    EXPECT_EQ(data.address, 0x1234);
    EXPECT_EQ(Bytes(data.Data().begin(), data.Data().end()), (Bytes{0xDE, 0xAD}));
    EXPECT_EQ(data.endOffset, 15u + 7u);
    EXPECT_EQ(file.Records()[2].length, 32);
    // The 32-byte record ends at 22 + 37 = 59, and the writer's default end takes the one byte
    // after it, so the file is 60 bytes long.
    EXPECT_EQ(file.Records()[2].endOffset, bytes.size() - 1) << "the end record is not a record to send";
}

TEST(FirmwareDataFile, TheEndRecordMayBeWrittenInFull) {
    // A full end record has length 0, address 0, type 1 and checksum 0xFF, the two's complement of
    // 1; 0xFE fails the checksum, so the file is refused.
    const Bytes full = FirmwareFileWriter(1).Data(0, {1, 2}).Raw({0x00, 0x00, 0x00, 0x01, 0xFF}).Bytes(false);
    EXPECT_TRUE(FirmwareDataFile::Parse(full, 0).Valid());
    const Bytes wrongSum = FirmwareFileWriter(1).Data(0, {1, 2}).Raw({0x00, 0x00, 0x00, 0x01, 0xFE}).Bytes(false);
    EXPECT_FALSE(FirmwareDataFile::Parse(wrongSum, 0).Valid());
    EXPECT_TRUE(FirmwareDataFile::Parse(FirmwareFileWriter(1).Bytes(), 0).Valid()) << "no records at all";
}

TEST(FirmwareDataFile, DamagedFilesAreRefusedWithNothingToSend) {
    for (const DamagedFirmwareFile& damaged : DamagedFirmwareFiles()) {
        for (int bootOffset : {0, 1}) {
            const auto file = FirmwareDataFile::Parse(damaged.bytes, bootOffset);
            // 0xFF is a segment a parallel board can still address; only the boot offset breaks it.
            const bool expectValid = damaged.damage == FirmwareDamage::SegmentOverflow && bootOffset == 0;
            EXPECT_EQ(file.Valid(), expectValid) << damaged.name << ", boot offset " << bootOffset;
            if (!expectValid) {
                EXPECT_EQ(file.State(), FirmwareFileState::Damaged) << damaged.name;
                EXPECT_TRUE(file.Records().empty()) << damaged.name;
                EXPECT_FALSE(file.Problem().empty()) << damaged.name;
            }
        }
    }
}

// A file whose length bytes announce millions of records is checked before its record list takes
// any memory, so refusing it costs nothing beyond its own bytes.
TEST(FirmwareDataFile, RefusingAHostileFileCostsNoMemoryBeyondItsBytes) {
    FirmwareFileWriter goodThenBad(1);
    for (int r = 0; r < 170000; ++r) goodThenBad.Data(static_cast<std::uint16_t>(r), {0x5A});
    // Each good record takes 6 bytes, so 170000 of them make 1,020,000 bytes; the last one's
    // checksum should be -(1 + 0x5A) = 0xA5, not 0x00.
    goodThenBad.Raw({0x01, 0x00, 0x00, 0x00, 0x5A, 0x00});  // a wrong checksum at the very end
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"64 MiB of 0x01 bytes", Bytes(FirmwareDataFile::kMaxFileSize, 0x01)},
        {"1 MiB of good one-byte records, then a bad one", goodThenBad.Bytes(false)},
    };
    for (const auto& c : cases) {
        // The meter counts the bytes requested while Parse runs, so a record list growing with the
        // input would exceed the 4096-byte bound.
        test::AllocationMeter meter;
        const auto file = FirmwareDataFile::Parse(c.bytes, 0);
        EXPECT_FALSE(file.Valid()) << c.name;
        EXPECT_LT(meter.Requested(), 4096u) << c.name << ": nothing but the problem's text";
    }
}

TEST_F(FirmwareFileFolder, LoadReadsTheWholeFileAndTellsMissingFromDamaged) {
    const std::string path = FirmwareDataFile::PathFor(m_folder, 2, 514);
    // iota over bytes wraps every 256 values; 100000 bytes placed at 0x8000 end at 0x206A0, so the
    // file needs segments 0, 1 and 2.
    std::vector<std::uint8_t> image(100000);
    std::iota(image.begin(), image.end(), 0);
    ASSERT_TRUE(FirmwareFileWriter(2005).Image(0x8000, image).WriteTo(path));
    const auto file = FirmwareDataFile::Load(path, 1);
    ASSERT_TRUE(file.Valid()) << file.Problem();
    EXPECT_EQ(file.FileSize(), fs::file_size(path));

    // Laid back out at segment << 16 | address, the records give the image back.
    std::vector<std::uint8_t> loaded(0x8000 + image.size());
    std::uint32_t segment = 0;
    for (const FirmwareRecord& r : file.Records()) {
        if (r.IsExtendedAddress()) {
            // Records keep the segment as written: Load was given a boot offset of 1, yet the
            // unshifted low byte lays the image back correctly, since the offset is applied only
            // when ForRecord builds a report.
            segment = r.data[1];
            continue;
        }
        std::copy(r.Data().begin(), r.Data().end(), loaded.begin() + (segment << 16 | r.address));
    }
    EXPECT_TRUE(std::equal(image.begin(), image.end(), loaded.begin() + 0x8000));

    EXPECT_EQ(FirmwareDataFile::Load(m_folder + "/DATA2/515_2.dat", 1).State(), FirmwareFileState::Missing);
    // A full header with version 0x07D5 followed by three bytes of a record: the file exists but
    // is cut, which is Damaged rather than Missing.
    std::ofstream(m_folder + "/cut.dat", std::ios::binary).write("\x01\0\0\0\xD5\x07\0\0\x04\0\0", 11);
    EXPECT_EQ(FirmwareDataFile::Load(m_folder + "/cut.dat", 1).State(), FirmwareFileState::Damaged);
}

TEST(FirmwareProgrammingReport, RecordsBecomeReportsAsTheBootLoaderTakesThem) {
    struct Case {
        const char* name;
        Bytes file;
        int bootOffset;
        Bytes report;
    };
    // Checksums are the two's complement of the bytes from the length through the data: for the
    // first case 02 + 12 + 34 + 00 + DE + AD = 0x1D3, low byte D3, giving 0x2D. On an SPI board
    // segment 2 is sent as 3, giving 0xF7.
    const std::vector<Case> cases = {
        {"data record, address high byte first", FirmwareFileWriter(1).Data(0x1234, {0xDE, 0xAD}).Bytes(), 1,
         Padded({0xB5, 0x00, 0x02, 0x12, 0x34, 0x00, 0xDE, 0xAD, 0x2D})},
        {"segment on an SPI board", FirmwareFileWriter(1).Segment(2).Bytes(), 1,
         Padded({0xB5, 0x00, 0x02, 0x00, 0x00, 0x04, 0x00, 0x03, 0xF7})},
        {"segment on a parallel board", FirmwareFileWriter(1).Segment(2).Bytes(), 0,
         Padded({0xB5, 0x00, 0x02, 0x00, 0x00, 0x04, 0x00, 0x02, 0xF8})},
        {"segment record with an address is sent at 0",
         FirmwareFileWriter(1).Record(4, 0x5555, {0x00, 0x10}).Bytes(), 1,
         Padded({0xB5, 0x00, 0x02, 0x00, 0x00, 0x04, 0x00, 0x11, 0xE9})},
        {"other types go as read", FirmwareFileWriter(1).Record(3, 0x0001, {0x7F}).Bytes(), 0,
         Padded({0xB5, 0x00, 0x01, 0x00, 0x01, 0x03, 0x7F, 0x7C})},
    };
    for (const Case& c : cases) {
        const auto file = FirmwareDataFile::Parse(c.file, c.bootOffset);
        ASSERT_TRUE(file.Valid()) << c.name << ": " << file.Problem();
        ASSERT_EQ(file.Records().size(), 1u) << c.name;
        EXPECT_EQ(ToVector(FirmwareProgrammingReport::ForRecord(file.Records()[0], c.bootOffset)), c.report) << c.name;
    }

    // For 32 data bytes the last one is report byte 37 and the checksum byte 38, -(32 length + 32
    // ones) = -64.
    const auto full = FirmwareDataFile::Parse(FirmwareFileWriter(1).Data(0, Bytes(32, 0x01)).Bytes(), 0);
    const auto report = FirmwareProgrammingReport::ForRecord(full.Records()[0], 0);
    EXPECT_EQ(report[37], 0x01);
    EXPECT_EQ(report[38], static_cast<std::uint8_t>(-(32 + 32)));

    // The report that opens a pass is segment 0 moved by 1: 02 + 04 + 01 = 7 gives the checksum
    // 0xF9.
    EXPECT_EQ(ToVector(FirmwareProgrammingReport::PassStart()),
              Padded({0xB5, 0x00, 0x02, 0x00, 0x00, 0x04, 0x00, 0x01, 0xF9}));
}

TEST(FirmwareProgrammingReport, EchoCoversLengthAddressTypeDataAndChecksumOnly) {
    const auto file = FirmwareDataFile::Parse(FirmwareFileWriter(1).Data(0x0102, {0x0A, 0x0B, 0x0C}).Bytes(), 0);
    const Bytes report = ToVector(FirmwareProgrammingReport::ForRecord(file.Records()[0], 0));
    EXPECT_TRUE(FirmwareProgrammingReport::EchoMatches(report, report));

    Bytes answer = report;
    answer[0] = 0x00;  // the first two bytes are not part of the echo
    answer[1] = 0x00;
    answer[10] = 0x55;  // nor anything after the checksum (byte 9)
    EXPECT_TRUE(FirmwareProgrammingReport::EchoMatches(report, answer));

    // For a 3-byte record the echo is bytes 2 to 9: length, two address bytes, type, three data
    // bytes and the checksum; changing any one of them breaks the match.
    for (std::size_t i = 2; i <= 9; ++i) {
        Bytes wrong = report;
        wrong[i] ^= 0x01;
        EXPECT_FALSE(FirmwareProgrammingReport::EchoMatches(report, wrong)) << "byte " << i;
    }
    // An answer that ends before the checksum byte does not match either.
    EXPECT_FALSE(FirmwareProgrammingReport::EchoMatches(report, Bytes(report.begin(), report.begin() + 9)));
}

}  // namespace
}  // namespace kv
