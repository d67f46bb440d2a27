/*
 * Builds the file name for a recording copy from a broken-down time and joins it onto a folder
 * with exactly one slash. Also builds the message shown when the copy fails.
 */
#include "panels/RecordingCopyName.h"

#include <cstdio>

namespace kv {

std::string RecordingCopyName(const std::string& folder, const std::tm& t) {
    static constexpr const char* kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // An out-of-range month falls back to index 0, so kMonths is never indexed past its end.
    const int month = t.tm_mon >= 0 && t.tm_mon < 12 ? t.tm_mon : 0;
    char name[64];
    // Each field is reduced to its printed width, so tm_hour 7 gives "07" and the name stays well
    // inside 64 bytes.
    std::snprintf(name, sizeof name, "Record_%s %02d %04d %02d-%02d-%02d.wav", kMonths[month],
                  t.tm_mday % 100, (t.tm_year + 1900) % 10000, t.tm_hour % 100, t.tm_min % 100,
                  t.tm_sec % 100);
    // An empty folder gives the bare file name.
    if (folder.empty()) return name;
    // A folder that already ends in '/' gets no second slash: "rec/" and "rec" both give
    // "rec/Record_…".
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string CopyFailedText(const std::string& path) { return "Failed to save audio to file \n" + path; }

}  // namespace kv
