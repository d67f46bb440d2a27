#pragma once
// The tool names its files as a folder plus a relative part ("Setups/LastSetup.psf",
// "WaveFiles/LoadTest.wav", "DATA2/514_2.dat"). Every such name is built here, so a folder given
// with or without a trailing slash, and a relative part written with Windows-style separators,
// both give one clean "/" path.

#include <string>
#include <string_view>

namespace kv {

// folder + "/" + relative, with every '\' in `relative` turned into '/', no doubled separator at
// the joint, and `relative` alone when `folder` is empty.
std::string JoinPath(std::string_view folder, std::string_view relative);

}  // namespace kv
