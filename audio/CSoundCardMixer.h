#pragma once
// The PC-side record and playback volumes and mutes of the device's USB audio. The card is
// found by the product names of the wave devices; every operation finds its mixer lines afresh,
// so between calls only the two names are kept.

#include <array>
#include <cstdint>
#include <string>

namespace kv {

class CSoundCardMixer {
public:
    // Names to look for, in order; a wave device matches when its product name contains one.
    static const std::array<const char*, 6> kRecordNames;
    static const std::array<const char*, 6> kPlaybackNames;

    CSoundCardMixer();

    // The mixer volume for a slider level 0 … 24 (24 − position of a vertical slider), in
    // unsigned integer arithmetic: 24 gives 65535, 12 gives 32767, 0 gives 0.
    static std::uint32_t VolumeOfLevel(std::uint32_t level) { return level * 65535u / 24u; }

    void RefreshDeviceNames();
    // The full product name of the first device found, else the last text tried (the stored
    // name is then left as it was).
    std::string FindRecordDevice();
    std::string FindPlaybackDevice();

    // 0, or −1 when the card is missing (the name is then cleared, so the next call searches
    // again). Values are mixer volume units, 0 to 65535.
    int SetRecordVolumeLR(std::uint32_t left, std::uint32_t right);
    int SetRecordVolume(std::uint32_t value) { return SetRecordVolumeLR(value, value); }
    int SetPlaybackVolumeLR(std::uint32_t left, std::uint32_t right);
    int SetPlaybackVolume(std::uint32_t value) { return SetPlaybackVolumeLR(value, value); }
    int MuteRecord();
    int UnmuteRecord();
    int MutePlayback();
    int UnmutePlayback();

    std::string m_strRecordDevice;
    std::string m_strPlaybackDevice;

private:
    enum class Action { Volume, Mute, Unmute };
    int Record(Action action, std::uint32_t left, std::uint32_t right);
    int Playback(Action action, std::uint32_t left, std::uint32_t right);
};

}  // namespace kv
