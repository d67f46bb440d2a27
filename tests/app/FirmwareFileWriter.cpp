/*
 * Builds one sample file for each FirmwareDamage kind, used by the parser and programming tests.
 * Every sample except the short header starts from a fresh copy of the same valid file (segment 1,
 * then data records at 0x0000 and 0x0004) made by the valid lambda, so each file carries exactly
 * one damage.
 */
#include "tests/app/FirmwareFileWriter.h"

namespace kv {

std::vector<DamagedFirmwareFile> DamagedFirmwareFiles(std::uint32_t version) {
    const auto valid = [version] {
        FirmwareFileWriter w(version);
        w.Segment(1).Data(0x0000, {0x10, 0x20, 0x30, 0x40}).Data(0x0004, {0x50, 0x60});
        return w;
    };
    std::vector<DamagedFirmwareFile> files;
    files.push_back({"short header", FirmwareDamage::ShortHeader, {0x01, 0x00, 0x00, 0x00, 0xD5, 0x07, 0x00}});
    {
        auto bytes = valid().Bytes(false);
        bytes.resize(bytes.size() - 3);  // the last record loses its checksum and two data bytes
        files.push_back({"truncated record", FirmwareDamage::TruncatedRecord, bytes});
    }
    files.push_back({"length 33", FirmwareDamage::Length33,
                     valid().Data(0x0010, std::vector<std::uint8_t>(33, 0xAA)).Bytes()});
    files.push_back({"bad checksum", FirmwareDamage::BadChecksum,
                     valid().Record(0, 0x0010, {0x01, 0x02}, std::uint8_t{0x00}).Bytes()});
    files.push_back({"no end record", FirmwareDamage::NoEndRecord, valid().Bytes(false)});
    files.push_back({"data after the end", FirmwareDamage::DataAfterEnd, valid().Bytes(true)});
    // The appended record is well formed by itself (length 2, address 0, type 0, data 01 02,
    // checksum -(2 + 1 + 2) = 0xFB), so only its place after the end record is wrong.
    files.back().bytes.insert(files.back().bytes.end(), {0x02, 0x00, 0x00, 0x00, 0x01, 0x02, 0xFB});
    files.push_back({"segment high byte", FirmwareDamage::SegmentHighByte, valid().Record(4, 0, {0x01, 0x00}).Bytes()});
    files.push_back({"segment of three bytes", FirmwareDamage::SegmentNotTwoBytes,
                     valid().Record(4, 0, {0x00, 0x02, 0x00}).Bytes()});
    // Segment 0xFF fits in a byte as written; moved by a boot offset of 1 it no longer does, so
    // this file is damaged only on such boards.
    files.push_back({"segment overflow", FirmwareDamage::SegmentOverflow, valid().Segment(0xFF).Bytes()});
    return files;
}

}  // namespace kv
