#pragma once
// The sound-card panel's transport as rules and texts: the rate a channel file must have, the
// paused form of a run's mode, which side of a stereo channel file an output plays and the label
// its scope shows, and the copies a saved recording is made of.

#include <span>
#include <string>
#include <vector>

namespace kv::soundcard {

// m_nTransportMode: idle, recording, playing, playing and recording. Saving is the panel's own
// step between a stopped recording and its copy dialog: nothing starts or stops while it lasts.
inline constexpr int kTransportIdle = 0;
inline constexpr int kTransportRecording = 2;
inline constexpr int kTransportPlaying = 3;
inline constexpr int kTransportPlayingAndRecording = 4;
inline constexpr int kTransportSaving = 5;

// m_nPlaybackFormat.
inline constexpr int kSingleStereoFile = 1;
inline constexpr int kFilePerChannel = 2;

// M for N inputs: two outputs with two inputs, else four.
int OutputChannelsFor(int inputs);
// A channel of the multi-channel stream runs at 2 × the stream's rate / N samples per second.
int ChannelFileRate(int sampleRate, int inputs);
// A run's mode and its paused form, each way; other modes stay.
int PauseToggled(int mode);
// m_nPlayChannelSide of an output playing its own file: 0 when the file has no sides to choose
// (its "Left" is not shown), else 2 for "Right" and 1 for "Left".
int PlayChannelSide(bool leftShown, bool rightChecked);
// An output scope's label: the file's name without folder and extension, with " - Left" or
// " - Right" for side 1 or 2.
std::string PlayChannelLabel(const std::string& file, int side);

struct RecordingCopy {
    std::string from;
    std::string to;
    bool operator==(const RecordingCopy&) const = default;
};
// The copies that save a recording under `chosen`: with two inputs the one stereo recording
// itself, else each marked input's file "<name>_<k>.wav" to the same name made from `chosen`.
std::vector<RecordingCopy> RecordingCopies(const std::string& recording, const std::string& chosen, int inputs,
                                           std::span<const bool> inputMarked);

// Texts.
inline constexpr const char* kRecordingStatus = "Recording !    Use Stop button to stop recording";
inline constexpr const char* kPlayingStatus = "Playback !    Use Stop button to stop recording";
inline constexpr const char* kPlayingAndRecordingStatus = "Playback and Recording!    Use Stop button to stop recording";
inline constexpr const char* kSaveRecordingStatus = "Select a file to save the recording";
inline constexpr const char* kOffLineTitle = "Orvanel SDK Off-Line";
inline constexpr const char* kRecordOffLineQuestion = "You are working offline.   \nDo you still want to record ? ";
inline constexpr const char* kPlayAndRecordOffLineQuestion = "You are working off-line.   \nDo you still want to record ? ";
inline constexpr const char* kWaveFileErrorTitle = "Wave File Error";
std::string UnableToOpenText(const std::string& path);
std::string WrongRateText(int expected, int found);
// The unit's own audio device, as part of its name.
inline constexpr const char* kUnitAudioDevice = "Orvl KV210";

}  // namespace kv::soundcard
