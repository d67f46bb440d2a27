#pragma once
// Names of the per-channel files made from one recording name: "LastRecorded.wav" gives
// "LastRecorded_1.wav", "LastRecorded_2.wav", … in the same folder.

#include <string>

namespace kv {

// The name without its extension. Only a "." inside the last path component starts an
// extension, so "rec.d/take" keeps its folder and its whole name.
std::string FileNameStem(const std::string& fileName);

// "<stem>_<channel>.wav"; channel counts from 1.
std::string SplitChannelFileName(const std::string& fileName, int channel);

}  // namespace kv
