#pragma once
// The engine on the in-memory sound system: a device "Orvl KV210 Out"/"Orvl KV210 In", PC
// speakers for monitoring, a fast sound clock, scripted boxes, captured messages and a temporary
// folder for the files.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "audio/CAudioWizard.h"
#include "platform/sound/FakeSoundSystem.h"
#include "platform/sound/WaveSlotRotation.h"
#include "tests/audio/AudioTestFiles.h"
#include "tests/audio/CapturedMessages.h"
#include "tests/audio/FastSoundClock.h"
#include "tests/support/ScriptedPrompts.h"

namespace kv::test {

class AudioWizardTest : public ::testing::Test {
protected:
    AudioWizardTest() {
        SetSoundSystem(&m_sound);
        m_pcOut = m_sound.AddWaveOut("PC Speakers");
        m_devOut = m_sound.AddWaveOut("Orvl KV210 Out");
        m_devIn = m_sound.AddWaveIn("Orvl KV210 In");
        m_wizard.m_strPlayDevice = "KV210";
        m_wizard.m_strRecordDevice = "KV210";
        m_wizard.m_strMonitorDevice = "PC Speakers";
        m_wizard.m_strRecordFile = m_dir.File("LastRecorded.wav");
    }
    ~AudioWizardTest() override {
        m_wizard.Stop();
        SetWaveSlotsRotate(false);
        SetSoundSystem(nullptr);
    }

    // Shows the boxes the threads asked for; each needs a queued answer.
    void ShowBoxes() { m_messages.RunUiTasks(); }
    std::vector<std::uint8_t> PlayedOnDevice() const { return m_sound.Played(m_devOut); }
    static HWND Window() { return reinterpret_cast<HWND>(std::uintptr_t{0x5150}); }

    // Declared first: destroyed last, after the engine's threads have ended.
    FakeSoundSystem m_sound;
    FastSoundClock m_clock;
    ScriptedPrompts m_prompts;
    CapturedMessages m_messages;
    TempDir m_dir;
    int m_pcOut = 0;
    int m_devOut = 0;
    int m_devIn = 0;
    CAudioWizard m_wizard;
};

// Samples 0, 1, 2, … scaled, so that any shift or loss shows.
inline std::vector<std::int16_t> Ramp(std::size_t n, int step = 1, int start = 0) {
    std::vector<std::int16_t> s(n);
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<std::int16_t>(start + step * int(i));
    return s;
}

}  // namespace kv::test
