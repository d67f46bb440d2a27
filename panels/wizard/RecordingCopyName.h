#pragma once
// The name proposed for a copy of the last recording: "Record_" with the local date and time,
// "Record_Mar 05 2012 14-30-07.wav", in the folder given, the month named in the C locale.

#include <ctime>
#include <string>

namespace kv {

// `folder` "." proposes the name in the current folder; `when` is the clock's wall time.
std::string RecordingCopyName(const std::string& folder, std::time_t when);

// The box of a copy that could not be made, with the chosen path.
std::string CopyFailedText(const std::string& path);
inline constexpr const char* kCopyFailedCaption = "Failed saving file";

}  // namespace kv
