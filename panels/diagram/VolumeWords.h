#pragma once
// The words of the device's volume channels and what a slider and mute icon pair stands for.
// Vertical sliders have position 0 at the top: the level sent is 24 − position.

#include <cstdint>

namespace kv {

inline constexpr int kVolumeLevels = 24;  // slider range 0 … 24

// CMD_SET_VOLUME: 0x5000 | channel << 8 | mute << 7 | level.
std::uint16_t VolumeWord(int channel, bool muted, int level);
// CMD_GET_VOLUME: 0x6000 | channel << 8.
std::uint16_t VolumeReadWord(int channel);
// The level a vertical slider's position stands for.
int LevelOfPosition(int position);
// The PC mixer volume of a level, level × 65535 / 24 in unsigned 32-bit integers.
std::uint32_t PcVolumeOfLevel(int level);

// A volume byte of the setup record and a channel's answer alike: bits 0-6 the level, bit 7 set
// when muted.
struct VolumeByte {
    int level = 0;
    bool muted = false;

    static VolumeByte FromByte(unsigned value) { return {static_cast<int>(value & 0x7F), (value & 0x80) != 0}; }
    // The record keeps the level masked with 0x3F.
    std::uint8_t ToByte() const { return static_cast<std::uint8_t>((level & 0x3F) | (muted ? 0x80 : 0)); }
    bool operator==(const VolumeByte&) const = default;
};

}  // namespace kv
