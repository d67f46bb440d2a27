/*
 * Matches a wave device to its mixer by a substring of the product name, then finds that mixer's
 * recording or speaker destination line through the installed mixer system. FindWaveInMixer or
 * FindWaveOutMixer must run first, because they set m_iCard, which FindLineNumber reads. A failed
 * destination-line read is shown to the user in a message box naming the error, and the search
 * goes on with the next destination.
 */
#include "audio/CAudioDevice.h"

#include <cstdint>
#include <cstdio>

#include "platform/sound/MixerSystem.h"
#include "platform/system/PromptService.h"

namespace kv {

namespace {

// Builds the box text for a failed destination-line read, naming the known mixer error codes.
// snprintf cuts a longer text to the 160-byte buffer.
std::string LineInfoErrorText(int error, int card, std::uint32_t destination) {
    const char* format = nullptr;
    switch (error) {
    case MMSYSERR_BADDEVICEID:
        format = "mixerGetLineInfo Error MMSYSERR_BADDEVICEID %d:  m_iCard = %d   mxLine.dwDestination = %d   \n";
        break;
    case MMSYSERR_INVALHANDLE:
        format = "mixerGetLineInfo Error MMSYSERR_INVALHANDLE %d:  m_iCard = %d   mxLine.dwDestination = %d   \n";
        break;
    case MMSYSERR_NODRIVER:
        format = "mixerGetLineInfo Error MMSYSERR_NODRIVER %d:  m_iCard = %d   mxLine.dwDestination = %d   \n";
        break;
    case MMSYSERR_INVALFLAG:
        format = "mixerGetLineInfo Error MMSYSERR_INVALFLAG %d:  m_iCard = %d   mxLine.dwDestination = %d   \n";
        break;
    case MMSYSERR_INVALPARAM:
        format = "mixerGetLineInfo Error MMSYSERR_INVALPARAM %d:  m_iCard = %d   mxLine.dwDestination = %d   \n";
        break;
    case MIXERR_INVALLINE:
        format = "mixerGetLineInfo Error MIXERR_INVALLINE %d:  m_iCard = %d   mxLine.dwDestination = %d   \n";
        break;
    default:
        format = "mixerGetLineInfo Error %d:  m_iCard = %d   mxLine.dwDestination = %d   \n";
        break;
    }
    char text[160];
    std::snprintf(text, sizeof text, format, error, card, static_cast<int>(destination));
    return text;
}

}  // namespace

int CAudioDevice::FindWaveInMixer(const std::string& name) { return FindMixer(name, false); }

int CAudioDevice::FindWaveOutMixer(const std::string& name) { return FindMixer(name, true); }

int CAudioDevice::FindMixer(const std::string& name, bool waveOut) {
    MixerSystem& mixers = Mixers();
    const std::uint32_t devices = waveOut ? mixers.waveOutGetNumDevs() : mixers.waveInGetNumDevs();
    // There are no devices in that direction, so there is nothing to match.
    if (devices == 0) return -1;
    // found == devices means no match, since no valid index equals the count.
    std::uint32_t found = devices;
    std::string product;
    for (std::uint32_t i = 0; i < devices; ++i) {
        std::string candidate;
        const int result = waveOut ? mixers.waveOutGetProductName(i, candidate)
                                   : mixers.waveInGetProductName(i, candidate);
        if (result == MMSYSERR_NOERROR && candidate.find(name) != std::string::npos) {
            found = i;
            product = candidate;
            break;
        }
    }
    if (found == devices) return -1;

    std::uint32_t mixer = 0;
    // A failed lookup is treated as an answer of 0.
    if (mixers.mixerGetID(found, waveOut, mixer) != MMSYSERR_NOERROR) mixer = 0;
    // Device 0 mapping to mixer 0 is plausible, so only a nonzero device answered with 0 is
    // questioned.
    if (found != 0 && mixer == 0) {
        // Some drivers answer mixer 0 for every device. Only when all of them do is the answer
        // worthless; then the device's own index is the best guess, if such a mixer exists.
        bool allZero = true;
        for (std::uint32_t d = 0; d < devices && allZero; ++d) {
            std::uint32_t other = 0;
            allZero = mixers.mixerGetID(d, waveOut, other) == MMSYSERR_NOERROR && other == 0;
        }
        // Example: three devices all answer 0 and the match is device 2. With three mixers, mixer
        // 2 is used; with two mixers, it stays 0.
        if (allZero && mixers.mixerGetNumDevs() > found) mixer = found;
    }
    m_iCard = static_cast<int>(mixer);
    m_strName = product;
    return static_cast<int>(mixer);
}

int CAudioDevice::FindLineNumber(int kind) {
    MixerSystem& mixers = Mixers();
    // With zero mixers there is no destination to find.
    if (mixers.mixerGetNumDevs() == 0) return -1;
    const auto card = static_cast<std::uint32_t>(m_iCard);
    MixerCaps caps;
    if (mixers.mixerGetDevCaps(card, caps) != MMSYSERR_NOERROR) {
        // Retries once after 50 ms before giving up.
        mixers.Sleep(50);
        if (mixers.mixerGetDevCaps(card, caps) != MMSYSERR_NOERROR) return -1;
    }
    for (std::uint32_t d = 0; d < caps.destinations; ++d) {
        MixerLine line;
        const int result = mixers.mixerGetDestinationLine(card, d, line);
        if (result != MMSYSERR_NOERROR) {
            Prompts().MessageBox(nullptr, LineInfoErrorText(result, m_iCard, d), "FindLineNumber",
                                 MB_OK);
            continue;
        }
        const std::uint32_t type = line.componentType;
        // The first destination of the requested kind wins. A kind other than 0 or 1 matches
        // nothing and ends in -1.
        if (kind == 0 && type == MIXERLINE_COMPONENTTYPE_DST_WAVEIN) return static_cast<int>(d);
        if (kind == 1 && (type == MIXERLINE_COMPONENTTYPE_DST_SPEAKERS ||
                          type == MIXERLINE_COMPONENTTYPE_DST_UNDEFINED ||
                          type == MIXERLINE_COMPONENTTYPE_DST_HEADPHONES))
            return static_cast<int>(d);
    }
    return -1;
}

}  // namespace kv
