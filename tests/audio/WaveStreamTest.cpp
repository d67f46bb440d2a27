// The wave-out player and wave-in recorder on the in-memory sound system: the buffer cycle, held
// buffers, refused opens and their boxes, and the recorder's completion event.

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "audio/CWavePlayer.h"
#include "audio/CWaveRecorder.h"
#include "platform/sound/FakeSoundSystem.h"
#include "platform/sound/WaveHeaderFlags.h"
#include "tests/audio/FastSoundClock.h"
#include "tests/support/ScriptedPrompts.h"

namespace kv {
namespace {

class WaveStreamTest : public ::testing::Test {
protected:
    WaveStreamTest() {
        SetSoundSystem(&m_sound);
        m_out = m_sound.AddWaveOut("Speakers");
        m_in = m_sound.AddWaveIn("Microphone");
    }
    ~WaveStreamTest() override { SetSoundSystem(nullptr); }

    FakeSoundSystem m_sound;
    test::FastSoundClock m_clock;
    test::ScriptedPrompts m_prompts;  // any box nobody expects fails the test
    int m_out = 0;
    int m_in = 0;
};

TEST_F(WaveStreamTest, PlayerCyclesItsBuffersThroughTheDevice) {
    CWavePlayer p;
    p.SetBufferCount(3);
    EXPECT_EQ(p.GetBuffer(0), nullptr);  // the count alone builds nothing
    const CWaveFormat f(2, 16000, 16);
    ASSERT_EQ(p.SetFormat(f, 8), 1);
    ASSERT_NE(p.GetBuffer(2), nullptr);
    EXPECT_EQ(p.GetBuffer(3), nullptr);
    ASSERT_EQ(p.Open(f), 1);
    EXPECT_EQ(p.Open(f), 0);  // already open: nothing changes
    EXPECT_EQ(m_sound.WaveOutOpens(m_out), 1);

    CWaveBuffer* b = p.GetBuffer(0);
    EXPECT_TRUE(p.Unprepare(b));  // never prepared: true without the device
    std::memcpy(b->GetData(), "ABCDEFGH", 8);
    b->SetLength(6);
    ASSERT_TRUE(p.Prepare(b));
    ASSERT_TRUE(p.Write(b));
    EXPECT_TRUE(b->IsDone());
    EXPECT_EQ(CWavePlayer::WaitDone(b), 1);
    EXPECT_TRUE(p.Unprepare(b));
    const std::vector<std::uint8_t> expect{'A', 'B', 'C', 'D', 'E', 'F'};
    EXPECT_EQ(m_sound.Played(m_out), expect);

    // A buffer the device still holds cannot be unprepared; Reset hands it back.
    m_sound.SetHoldBuffers(m_out, true);
    CWaveBuffer* c = p.GetBuffer(1);
    ASSERT_TRUE(p.Prepare(c));
    ASSERT_TRUE(p.Write(c));
    EXPECT_FALSE(c->IsDone());
    EXPECT_FALSE(p.Unprepare(c));
    EXPECT_TRUE(p.Reset());
    EXPECT_TRUE(c->IsDone());
    EXPECT_TRUE(p.Unprepare(c));
    EXPECT_EQ(m_sound.Played(m_out).size(), 6u);  // reset buffers are not played

    p.Close();
    EXPECT_EQ(m_sound.OpenStreams(), 0);
    EXPECT_EQ(p.Open(f), 1);  // closed players open again
}

TEST_F(WaveStreamTest, PlayerRefusesSilentlyAndClosesWithoutPool) {
    CWavePlayer p;
    EXPECT_EQ(p.Open(CWaveFormat(1, 16000, 12)), 0);  // no box: the player's owner reports
    p.m_nDeviceId = 7;
    EXPECT_EQ(p.Open(CWaveFormat(1, 16000, 16)), 0);
    p.m_nDeviceId = WAVE_MAPPER;
    ASSERT_EQ(p.Open(CWaveFormat(1, 16000, 16)), 1);
    p.Close();
    p.Close();
    EXPECT_EQ(m_sound.OpenStreams(), 0);
}

TEST_F(WaveStreamTest, RecorderOpenFailuresExplainThemselves) {
    struct Row {
        MMRESULT result;
        const char* text;
    };
    const Row rows[] = {
        {MMSYSERR_ALLOCATED, "Specified resource is already allocated."},
        {MMSYSERR_BADDEVICEID, "Specified device identifier is out of range."},
        {MMSYSERR_NODRIVER, "No device driver is present."},
        {MMSYSERR_NOMEM, "Unable to allocate or lock memory."},
        {WAVERR_BADFORMAT, "Attempted to open with an unsupported waveform-audio format."},
        {MMSYSERR_ERROR, "Unknown Error"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        m_sound.SetWaveInOpenResult(m_in, row.result);
        m_prompts.QueueButton(IDOK);
        CWaveRecorder r;
        EXPECT_EQ(r.Open(CWaveFormat(1, 16000, 16)), 0);
        ASSERT_FALSE(m_prompts.Shown().empty());
        const test::ShownPrompt& box = m_prompts.Shown().back();
        EXPECT_EQ(box.text, row.text);
        EXPECT_EQ(box.title, "Open Recording Device");
        EXPECT_EQ(box.style, MB_ICONHAND);
        EXPECT_TRUE(r.Close());  // not open: true, nothing done
    }
}

TEST_F(WaveStreamTest, RecorderDeliversFullBuffersInOrderAndTimesOutWhenStalled) {
    CWaveRecorder r;
    r.SetBufferCount(3);
    ASSERT_NE(r.GetBuffer(2), nullptr);  // built at once, with the old size
    EXPECT_EQ(r.GetBuffer(0)->dwBufferLength, 1024u);
    const CWaveFormat f(1, 16000, 16);
    r.SetFormat(f, 4);
    EXPECT_EQ(r.GetBuffer(0)->dwBufferLength, 4u);
    m_sound.Feed(m_in, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    ASSERT_EQ(r.Open(f), 1);
    EXPECT_EQ(r.Open(f), 0);
    ASSERT_EQ(r.QueueAllBuffers(), 1);
    r.ResetEvent();
    ASSERT_TRUE(r.Start());

    std::vector<std::uint8_t> got;
    for (int i = 0; i < 3; ++i) {
        CWaveBuffer* b = r.GetBuffer(i);
        while (!b->IsDone()) ASSERT_EQ(r.Wait(1000), WAIT_OBJECT_0);
        ASSERT_EQ(b->GetBytesRecorded(), 4u);
        got.insert(got.end(), b->GetData(), b->GetData() + 4);
    }
    // What was fed, then silence.
    EXPECT_EQ(got, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0}));

    // With every buffer requeued and the device stalled, nothing completes.
    m_sound.SetStalled(m_in, true);
    CWaveBuffer* b = r.GetBuffer(0);
    ASSERT_TRUE(r.Unprepare(b));
    ASSERT_TRUE(r.Prepare(b));
    ASSERT_TRUE(r.AddBuffer(b));
    r.ResetEvent();
    EXPECT_EQ(r.Wait(1000), WAIT_TIMEOUT);
    EXPECT_FALSE(r.Unprepare(b));  // still queued
    EXPECT_TRUE(r.Stop());
    EXPECT_TRUE(r.Reset());
    EXPECT_TRUE(b->IsDone());
    EXPECT_TRUE(r.Close());
    EXPECT_EQ(m_sound.OpenStreams(), 0);
}

TEST(WaveEvent, AutoResetKeepsOneSignalForTheNextWait) {
    test::FastSoundClock clock;
    WaveEvent e;
    EXPECT_EQ(e.Wait(10), WAIT_TIMEOUT);
    e.Set();
    e.Set();
    EXPECT_EQ(e.Wait(10), WAIT_OBJECT_0);
    EXPECT_EQ(e.Wait(10), WAIT_TIMEOUT);  // two sets before a wait release one wait
    e.Set();
    e.Reset();
    EXPECT_EQ(e.Wait(10), WAIT_TIMEOUT);
}

}  // namespace
}  // namespace kv
