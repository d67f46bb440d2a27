/*
 * Joins the folder and a local-time file name with exactly one '/', and builds the copy-failed
 * message with the path on its second line.
 */
#include "panels/wizard/RecordingCopyName.h"

#include "platform/system/LocalTime.h"

namespace kv {

std::string RecordingCopyName(const std::string& folder, std::time_t when) {
    const std::string name = FormatLocalTime("Record_%b %d %Y %H-%M-%S.wav", when);
    // An empty folder gives the bare name.
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string CopyFailedText(const std::string& path) { return "Failed to save audio to file \n" + path; }

}  // namespace kv
