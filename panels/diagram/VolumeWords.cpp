/*
 * Builds the volume command words and converts slider positions to levels and levels to PC mixer
 * volumes.
 */
#include "panels/diagram/VolumeWords.h"

#include "audio/CSoundCardMixer.h"

namespace kv {

std::uint16_t VolumeWord(int channel, bool muted, int level) {
    // Channel 2, muted, level 18 gives 0x5292.
    return static_cast<std::uint16_t>(0x5000 | (channel & 0x7) << 8 | (muted ? 0x80 : 0) | (level & 0x7F));
}

std::uint16_t VolumeReadWord(int channel) { return static_cast<std::uint16_t>(0x6000 | (channel & 0x7) << 8); }

int LevelOfPosition(int position) { return kVolumeLevels - position; }

std::uint32_t PcVolumeOfLevel(int level) {
    // Negative levels count as 0.
    return CSoundCardMixer::VolumeOfLevel(static_cast<std::uint32_t>(level < 0 ? 0 : level));
}

}  // namespace kv
