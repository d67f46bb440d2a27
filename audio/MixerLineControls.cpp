/*
 * Finds the card's mixer through CAudioDevice, then wraps the chosen destination line and some of
 * its sources in CAudioCtrl objects. Init takes mixer, line and a source index, or kNoMixerId for
 * the destination line itself. The recording side reports most failures in message boxes; the
 * playback side fails silently and only clears its outputs.
 */
#include "audio/MixerLineControls.h"

#include <cstdint>
#include <cstdio>
#include <new>

#include "audio/CAudioDevice.h"
#include "platform/sound/MixerSystem.h"
#include "platform/system/PromptService.h"

namespace kv {

namespace {

constexpr const char* kRecordTitle = "CreateRecordControls";

// The nothrow new yields null on allocation failure, so every caller tests the pointer instead of
// catching an exception.
std::unique_ptr<CAudioCtrl> NewLine() { return std::unique_ptr<CAudioCtrl>(new (std::nothrow) CAudioCtrl); }

void RecordBox(const std::string& text) { Prompts().MessageBox(nullptr, text, kRecordTitle, MB_OK); }

}  // namespace

std::unique_ptr<CAudioCtrl> CreateRecordControls(const std::string& cardName) {
    CAudioDevice device;
    const int mixerIndex = device.FindWaveInMixer(cardName);
    // No matching mixer returns none without a message box.
    if (mixerIndex == -1) return nullptr;
    const int lineIndex = device.FindLineNumber(0);
    if (lineIndex == -1) {
        RecordBox("iLine = -1 \n");
        return nullptr;
    }
    const auto mixer = static_cast<std::uint32_t>(mixerIndex);
    const auto line = static_cast<std::uint32_t>(lineIndex);

    std::unique_ptr<CAudioCtrl> result = NewLine();
    if (!result) {
        RecordBox("Cant create new CAudioCtrl \n");
        return nullptr;
    }
    // A failed Init leaves result null, which lets a microphone source found below take its place.
    if (!result->Init(mixer, line, kNoMixerId)) result.reset();

    MixerLine destination;
    // Failure here returns none, even when the destination control was set up.
    if (Mixers().mixerGetDestinationLine(mixer, line, destination) != MMSYSERR_NOERROR) {
        char text[128];
        std::snprintf(text, sizeof text,
                      "Cant mixerGetLineInfo of DESTINATION, mxLine.dwSource=%d  mxLine.dwDestination=%d \n",
                      0, lineIndex);
        RecordBox(text);
        return nullptr;
    }
    // With a single source there is nothing to choose or mute, so the destination control is
    // returned as it is, possibly null.
    if (destination.connections == 1) return result;

    for (std::uint32_t s = 0; s < destination.connections; ++s) {
        MixerLine source;
        // An unreadable source is skipped; the playback side gives up instead.
        if (Mixers().mixerGetSourceLine(mixer, line, s, source) != MMSYSERR_NOERROR) continue;
        // A microphone is taken only while result is still null. Any microphone met after that
        // falls through and is muted like every other source, while one whose Init fails is left
        // alone.
        if (source.componentType == MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE && !result) {
            std::unique_ptr<CAudioCtrl> microphone = NewLine();
            if (!microphone) {
                RecordBox("Cant new CAudioCtrl 2 \n");
                return nullptr;
            }
            if (microphone->Init(mixer, line, s)) result = std::move(microphone);
            continue;
        }
        // Anything else would mix into the recording: silence it.
        std::unique_ptr<CAudioCtrl> other = NewLine();
        if (!other) {
            RecordBox("Cant new CAudioCtrl 3 \n");
            return nullptr;
        }
        other->Init(mixer, line, s);
        other->SetMute(true, true);
    }
    return result;
}

void CreatePlaybackControls(const std::string& cardName, std::unique_ptr<CAudioCtrl>& master,
                            std::unique_ptr<CAudioCtrl>& wave) {
    // Clearing first means every early return leaves both empty or holding only what was built so
    // far.
    master.reset();
    wave.reset();
    CAudioDevice device;
    const int mixerIndex = device.FindWaveOutMixer(cardName);
    if (mixerIndex == -1) return;
    const int lineIndex = device.FindLineNumber(1);
    if (lineIndex == -1) return;
    const auto mixer = static_cast<std::uint32_t>(mixerIndex);
    const auto line = static_cast<std::uint32_t>(lineIndex);

    master = NewLine();
    if (!master) return;
    // As on the recording side, a failed Init leaves master null but the search for the wave
    // source still runs.
    if (!master->Init(mixer, line, kNoMixerId)) master.reset();

    MixerLine destination;
    if (Mixers().mixerGetDestinationLine(mixer, line, destination) != MMSYSERR_NOERROR) {
        master.reset();
        return;
    }
    bool waveFound = false;
    for (std::uint32_t s = 0; s < destination.connections; ++s) {
        MixerLine source;
        // One unreadable source drops both controls.
        if (Mixers().mixerGetSourceLine(mixer, line, s, source) != MMSYSERR_NOERROR) {
            master.reset();
            wave.reset();
            return;
        }
        // Only the first wave-output source is used. If its Init fails, wave stays null and no
        // later source is tried, because waveFound is already true.
        if (waveFound || source.componentType != MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT) continue;
        waveFound = true;
        wave = NewLine();
        // Running out of memory here drops master as well.
        if (!wave) {
            master.reset();
            return;
        }
        if (!wave->Init(mixer, line, s)) wave.reset();
    }
}

}  // namespace kv
