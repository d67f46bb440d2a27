#pragma once
// The wizard's texts and control ids where the panels differ: status lines, the device name the
// playback goes to, and the ids of Cancel and "Use USB Audio".

#include "panels/wizard/AudioPoints.h"

namespace kv {

struct WizardTexts {
    PanelKind kind;
    int cancelButton;
    int useUsbAudio;
    const char* playDevice;           // the unit's own audio device, as part of its name
    const char* recordInputs;         // entering 1
    const char* recordOutputs;        // entering 61
    const char* monitor;              // entering 71
    const char* selectFile;           // before the playback file dialog
    const char* playbackPoints;       // after a playback file was chosen
    const char* recording;            // 2, 62
    const char* monitoring;           // 72
    const char* playing;              // 22
    const char* chooseRecordAfterPlay;   // 32 entered from 31
    const char* playingAndRecording;     // 33 (noise reduction: 32)
    const char* chooseMonitorAfterPlay;  // 42 entered from 41
    const char* playingAndMonitoring;    // 43 (noise reduction: 42)
    const char* saveRecording;        // before the copy dialog
    const char* playingToDevice;      // 11
};

const WizardTexts& TextsOf(PanelKind kind);

// Rule R and the stereo panel's record tips on the scopes.
inline constexpr const char* kMonoRecordingTip = "Recording into a mono wav file.";
inline constexpr const char* kLeftChannelTip = "Signal is recorded to the left channel of the wav file.";
inline constexpr const char* kRightChannelTip = "Signal is recorded to the right channel of the wav file.";

}  // namespace kv
