#pragma once
// Whether the playback stream's channel slots are rotated for the operating system the tool runs
// on. One family of systems delivered per-channel playback two (48 kHz) or four (96 kHz) slots
// late, and the engine shifted its slots to match; on Linux nothing is shifted. Tests switch it
// on to check the shifted layout.

namespace kv {

bool WaveSlotsRotate();
void SetWaveSlotsRotate(bool rotate);

}  // namespace kv
