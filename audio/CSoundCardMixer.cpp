/*
 * Sets the computer's record and playback volumes and mutes of one sound card, found by matching
 * wave devices against fixed product names. Each public call goes through Record or Playback,
 * which search for the card only when its stored name is empty, build fresh mixer-line controls
 * from that name and apply one action. A card that yields no controls has its name cleared, so the
 * next call searches again.
 */
#include "audio/CSoundCardMixer.h"

#include <memory>

#include "audio/CAudioCtrl.h"
#include "audio/CAudioDevice.h"
#include "audio/MixerLineControls.h"

namespace kv {

// Tried in order by FindRecordDevice; the first entry a wave-in mixer matches wins, so earlier
// entries take precedence.
const std::array<const char*, 6> CSoundCardMixer::kRecordNames = {
    "Orvl", "AK4571", "GL 250/500", "Halvergrund RBH300", "Halvergrund J615",
    "Echo Cancelling Speakerphone"};
const std::array<const char*, 6> CSoundCardMixer::kPlaybackNames = {
    "Orvl", "AK4571", "GL 250/500", "Halvergrund RBH300", "Halvergrund J615",
    "Echo Cancelling Speakerphone (P"};

CSoundCardMixer::CSoundCardMixer() { RefreshDeviceNames(); }

void CSoundCardMixer::RefreshDeviceNames() {
    m_strPlaybackDevice = FindPlaybackDevice();
    m_strRecordDevice = FindRecordDevice();
}

// Each name gets a new CAudioDevice, and −1 from FindWaveInMixer means no match. On a match the
// device's own full name is stored and returned, not the shorter text searched for.
std::string CSoundCardMixer::FindRecordDevice() {
    std::string tried;
    for (const char* text : kRecordNames) {
        tried = text;
        CAudioDevice device;
        if (device.FindWaveInMixer(text) != -1) {
            m_strRecordDevice = device.m_strName;
            return m_strRecordDevice;
        }
    }
    return tried;
}

// The same search over the wave-out mixers, using kPlaybackNames.
std::string CSoundCardMixer::FindPlaybackDevice() {
    std::string tried;
    for (const char* text : kPlaybackNames) {
        tried = text;
        CAudioDevice device;
        if (device.FindWaveOutMixer(text) != -1) {
            m_strPlaybackDevice = device.m_strName;
            return m_strPlaybackDevice;
        }
    }
    return tried;
}

int CSoundCardMixer::Record(Action action, std::uint32_t left, std::uint32_t right) {
    if (m_strRecordDevice.empty()) m_strRecordDevice = FindRecordDevice();
    if (m_strRecordDevice.empty()) return -1;
    // The controls are owned here and destroyed on return, so nothing about the line outlives the
    // call.
    const std::unique_ptr<CAudioCtrl> line = CreateRecordControls(m_strRecordDevice);
    if (!line) {
        m_strRecordDevice.clear();
        return -1;
    }
    switch (action) {
    case Action::Volume: line->SetVolume(left, right); break;
    case Action::Mute: line->SetMute(true, true); break;
    case Action::Unmute: line->SetMute(false, true); break;
    }
    return 0;
}

int CSoundCardMixer::Playback(Action action, std::uint32_t left, std::uint32_t right) {
    if (m_strPlaybackDevice.empty()) m_strPlaybackDevice = FindPlaybackDevice();
    if (m_strPlaybackDevice.empty()) return -1;
    // Both are filled by CreatePlaybackControls. Only a missing master counts as a missing card; a
    // missing wave line is tolerated.
    std::unique_ptr<CAudioCtrl> master;
    std::unique_ptr<CAudioCtrl> wave;
    CreatePlaybackControls(m_strPlaybackDevice, master, wave);
    if (!master) {
        m_strPlaybackDevice.clear();
        return -1;
    }
    // Without a wave-output line the master takes the second write too.
    CAudioCtrl& second = wave ? *wave : *master;
    switch (action) {
    case Action::Volume:
        master->SetVolume(left, right);
        if (wave) wave->SetVolume(left, right);
        break;
    case Action::Mute:
        master->SetMute(true, true);
        second.SetMute(true, true);
        break;
    case Action::Unmute:
        master->SetMute(false, true);
        second.SetMute(false, true);
        break;
    }
    return 0;
}

int CSoundCardMixer::SetRecordVolumeLR(std::uint32_t left, std::uint32_t right) {
    return Record(Action::Volume, left, right);
}
int CSoundCardMixer::MuteRecord() { return Record(Action::Mute, 0, 0); }
int CSoundCardMixer::UnmuteRecord() { return Record(Action::Unmute, 0, 0); }

int CSoundCardMixer::SetPlaybackVolumeLR(std::uint32_t left, std::uint32_t right) {
    return Playback(Action::Volume, left, right);
}
int CSoundCardMixer::MutePlayback() { return Playback(Action::Mute, 0, 0); }
int CSoundCardMixer::UnmutePlayback() { return Playback(Action::Unmute, 0, 0); }

}  // namespace kv
