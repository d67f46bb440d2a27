// Every message a run posts carries the run's number, so a window can drop a late message of an
// earlier run: end messages with their codes, recorded buffers, played buffers and progress.

#include <set>

#include "tests/audio/AudioWizardFixture.h"

namespace kv::test {
namespace {

TEST_F(AudioWizardTest, EveryMessageOfARunCarriesItsNumber) {
    EXPECT_EQ(m_wizard.RunId(), 0);
    WriteWav(m_dir.File("p.wav"), 1, 16000, Ramp(4000));
    m_wizard.m_nMode = AUDIO_MODE_PLAY_RECORD;
    m_wizard.m_strPlayFile = m_dir.File("p.wav");
    ASSERT_EQ(m_wizard.Start(Window()), 1);
    ASSERT_TRUE(m_messages.WaitFor(WM_AUDIO_FINISHED));
    m_wizard.Stop();
    const std::size_t firstRun = m_messages.All().size();

    // The second run fails on its playback device: its failure message has the new number.
    m_sound.SetWaveOutOpenResult(m_devOut, MMSYSERR_ALLOCATED);
    m_wizard.m_nMode = AUDIO_MODE_PLAY;
    ASSERT_EQ(m_wizard.Start(Window()), 1);
    ASSERT_TRUE(m_messages.WaitFor(WM_AUDIO_FINISHED, 2));
    m_wizard.Stop();
    m_prompts.QueueButton(IDOK);
    ShowBoxes();
    EXPECT_EQ(m_wizard.RunId(), 2);

    const auto all = m_messages.All();
    std::set<UINT> kinds;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const int expected = i < firstRun ? 1 : 2;
        EXPECT_EQ(AudioRunOf(all[i].payload.get()), expected) << "message " << i;
        if (i < firstRun) kinds.insert(all[i].message);
    }
    EXPECT_EQ(kinds, (std::set<UINT>{WM_AUDIO_FINISHED, WM_AUDIO_UPDATE, WM_AUDIO_PLAYED}));
    EXPECT_EQ(all.back().message, WM_AUDIO_FINISHED);
    EXPECT_EQ(all.back().wParam, 102u);
    EXPECT_EQ(AudioRunOf(nullptr), 0);
}

}  // namespace
}  // namespace kv::test
