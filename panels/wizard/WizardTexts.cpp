/*
 * Holds one constant texts row per panel kind. Each row gives the panel's cancel and "Use USB
 * Audio" control ids, a play-device name, and the status and dialog texts the driver shows at each
 * wizard step. The four rows phrase the same steps differently, so the driver never builds a text
 * itself and only picks a field. Two entries of the noise-reduction row are null pointers rather
 * than empty strings. The table is constexpr and static, so the references TextsOf hands out stay
 * valid for the whole program.
 */
#include "panels/wizard/WizardTexts.h"

#include "panels/diagram/ControlIds.h"

namespace kv {

namespace {

// clang-format off
constexpr WizardTexts kTexts[] = {
    {PanelKind::EchoCanceller, aec::kCancelRunButton, aec::kUseUsbAudio, "Orvl KV210",
     "You can de-select inputs you don't want to record. Click the Next--> button to start recording",
     "You can de-select outputs you don't want to record. Click the Next--> button to start recording",
     "Select point you want to monitor. Click the Next--> button to start monitoring",
     "Select file to play",
     "You can de-select playback point(s).  Click the Next--> button",
     "Use Stop button to stop recording",
     "Use Stop button to stop monitoring",
     "Use Stop button to stop playback",
     "You can de-select Recording Point(s). Click Next--> to start playback and recording.",
     "Use Stop button to stop playback and recording.",
     "You can change the Monitoring Point",
     "Playing signals to inputs. You can change monitoring point anytime.",
     "Select File to save the recording",
     "Use Stop button to stop playback"},
    {PanelKind::Mixer, mixer::kCancelRunButton, mixer::kUseUsbAudio, "Orvl KV210",
     "You can change the selected recording points. Click the Next--> button to start recording",
     "You can de-select outputs you don't want to record. Click the Next--> button to start recording",
     "You can change the selected monitoring point. Click the Next--> button to start monitoring",
     "Select a file to play",
     "You can change the selected point(s) for playing signals.  Click the Next--> button to proceed",
     "Use the Stop button to stop recording",
     "Use the Stop button to stop monitoring",
     "Use the Stop button to stop playback",
     "You can change the selected recording Point(s). Use Next--> to proceed.",
     "Use Stop button to stop playback and recording.",
     "You can change the monitoring Point.  Use the Next--> button to start playing and monitoring.",
     "Playing signals. You can change monitoring point anytime.",
     "Select a file to save the recording",
     "Use the Stop button to stop playback"},
    {PanelKind::NoiseReduction, nr::kCancelRunButton, nr::kUseUsbAudio, "Orvl KV210",
     "You can change the output you want to record.  Click the Next--> button to start recording",
     "You can change the output you want to record.  Click the Next--> button to start recording",
     "Select the input you want to monitor and click the Next--> button to start monitoring",
     "Select file to play",
     "You can change the selected channel. Click the Next--> button to start playback and recording",
     "You can change recording point. Use Stop button to stop recording",
     "You can change monitoring point. Use Stop button to stop monitoring",
     "Use Stop button to stop playback",
     nullptr,
     "Use Stop button to stop playback and recording.",
     nullptr,
     "Use Stop button to stop playback and monitoring.",
     "Select a file to save the recording",
     "Use Stop button to stop playback"},
    {PanelKind::StereoEchoCanceller, stereo::kCancelRunButton, stereo::kUseUsbAudio, "Orvl KV21",
     "You can change the selected inputs for recording. Click the Next--> button to start recording",
     "You can change the selected outputs for recording. Click the Next--> button to start recording",
     "Select a point you want to monitor. Click the Next--> button to start monitoring",
     "Select file to play",
     "You can de-select playback point(s).  Click the Next--> button",
     "Use Stop button to stop recording",
     "Use Stop button to stop monitoring",
     "Use Stop button to stop playback",
     "You can change the selected recording Point(s). Click Next--> to start playback and recording.",
     "Use Stop button to stop playback and recording.",
     "You can change the Monitoring Point",
     "Playing signals to inputs. You can change monitoring point anytime.",
     "Select File to save the recording",
     "Use Stop button to stop playback"},
};
// clang-format on

}  // namespace

// Returns the row for a kind by a linear search over the four rows.
const WizardTexts& TextsOf(PanelKind kind) {
    for (const WizardTexts& t : kTexts) {
        if (t.kind == kind) return t;
    }
    // A kind with no row gets the first row, the echo canceller's, the same fallback that StepsOf
    // uses.
    return kTexts[0];
}

}  // namespace kv
