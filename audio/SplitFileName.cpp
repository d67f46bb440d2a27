/*
 * SplitChannelFileName appends "_", the channel number and ".wav" to the stem from FileNameStem.
 */
#include "audio/SplitFileName.h"

namespace kv {

std::string FileNameStem(const std::string& fileName) {
    const std::size_t dot = fileName.rfind('.');
    const std::size_t slash = fileName.find_last_of("/\\");
    // Backslashes count as separators too, so "rec.d\take" is returned whole.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return fileName;
    return fileName.substr(0, dot);
}

std::string SplitChannelFileName(const std::string& fileName, int channel) {
    return FileNameStem(fileName) + "_" + std::to_string(channel) + ".wav";
}

}  // namespace kv
