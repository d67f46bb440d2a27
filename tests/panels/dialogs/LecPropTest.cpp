// The line echo canceller's properties dialog on the simulated unit: what opening reads, Apply's
// exact exchange with the restart and its boxes, the allocation failure and the way back, residual
// echo suppression, and OK, Cancel, Escape and the close box.
#include <gtest/gtest.h>

#include "panels/dialogs/CLECProp.h"
#include "tests/panels/dialogs/BlockDialogTest.h"

namespace kv::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Words16 = std::vector<std::uint16_t>;
using kv::testing::Key;

constexpr int kSlider = 1055, kResidualEcho = 1163, kApply = 2, kCancel = 4;

Bytes Word(std::uint16_t w) { return {static_cast<std::uint8_t>(w >> 8), static_cast<std::uint8_t>(w)}; }
// One parameter written on page 4 as the link sends a single value.
Bytes Page4(std::uint8_t param, std::uint16_t value) {
    return {0xF0, 0x0C, 0x00, 4, param, 0, static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
}

class LecPropTest : public BlockDialogTest {
protected:
    // A mixer whose line echo canceller (block 11) is on, with the given tail in force.
    void PlugMixer(std::uint16_t tail = 200) {
        Plug(518);
        Device().SetSwitch(11, true);
        Device().SetSwitch(12, true);
        Device().SetSwitch(13, false);
        Device().SetParameterValues(4, 0, {tail});
    }
    void Prepare(CLECProp& dlg, std::int16_t tail) {
        dlg.m_nTail = tail;
        dlg.m_bTailOn = tail > 0;
        dlg.m_pLink = &link;
    }
    ShownPrompt LastBox() {
        EXPECT_FALSE(prompts_.Shown().empty());
        ShownPrompt last = prompts_.Shown().empty() ? ShownPrompt{} : prompts_.Shown().back();
        prompts_.ClearShown();
        return last;
    }
    // The exchange of one Apply of `length` on a connected unit, up to the resume.
    static std::vector<Bytes> ApplyExchange(std::uint16_t length, std::uint16_t inverse, bool tailOn) {
        return {Word(CMD_QUERY_MODE), Page4(1, inverse), Word(0x02AA),         Page4(0, length),
                Word(tailOn ? 0x840C : 0x860C), Word(CMD_HOT_RESTART), Word(CMD_QUERY_MODE), Word(CMD_RESUME)};
    }
};

TEST_F(LecPropTest, OpeningReadsBlocks13And11AndPlacesTheSlider) {
    struct Row {
        bool block11, block12, block13;
        std::int16_t tail;
        int position;
    };
    // The line echo canceller's own block decides, not its tail section; a longer tail than the
    // slider reaches shows at its end.
    for (const Row& row : {Row{true, false, true, 250, 200}, Row{false, true, false, 64, 64}}) {
        SCOPED_TRACE(row.tail);
        Plug(518);
        Device().SetSwitch(11, row.block11);
        Device().SetSwitch(12, row.block12);
        Device().SetSwitch(13, row.block13);
        CLECProp dlg;
        Prepare(dlg, row.tail);
        driver.OnNextModal([&](CDialog& d) {
            EXPECT_EQ(Sent(), (std::vector<Bytes>{Word(CMD_QUERY_MODE), Word(0x808D), Word(0x808B)}));
            EXPECT_EQ(driver.Title(d), "Line Echo Canceler Properties");
            EXPECT_EQ(driver.SliderRange(d, kSlider), (std::pair<int, int>{0, 200}));
            EXPECT_EQ(driver.SliderPos(d, kSlider), row.position);
            EXPECT_FALSE(driver.Enabled(d, kApply));
            EXPECT_EQ(driver.Checked(d, kResidualEcho), row.block13 ? 1 : 0);
            driver.Click(d, 1);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_bLecOn, row.block11);
        EXPECT_EQ(dlg.m_bResOn, row.block13);
        // Nothing was applied: the tail in force stays, and nothing went to the unit.
        EXPECT_EQ(dlg.m_nTail, row.tail);
        EXPECT_EQ(Device().hotRestarts, 0);
        link.CloseDevice();
        rig.reset();
    }
}

TEST_F(LecPropTest, ApplyWritesTheTailAndItsInverseAndRestartsTheDspWhileTheLinkIsBusy) {
    struct Row {
        int position;
        std::uint16_t length, inverse;
        bool tailOn;
    };
    // An odd position applies the even length below it; a tail of 0 has no inverse and switches
    // the tail section off.
    for (const Row& row : {Row{101, 100, 328, true}, Row{0, 0, 0, false}, Row{200, 200, 164, true}}) {
        SCOPED_TRACE(row.position);
        PlugMixer(60);
        CLECProp dlg;
        Prepare(dlg, 60);
        bool busyDuringBox = false;
        prompts_.QueueButton(IDOK, [&] { busyDuringBox = link.m_busy; });
        driver.OnNextModal([&](CDialog& d) {
            Sent();
            driver.DragSlider(d, kSlider, row.position);
            EXPECT_TRUE(driver.Enabled(d, kApply));
            EXPECT_TRUE(Sent().empty());
            driver.Click(d, kApply);
            EXPECT_EQ(Sent(), ApplyExchange(row.length, row.inverse, row.tailOn));
            const ShownPrompt box = LastBox();
            EXPECT_EQ(box.text, "Successfull.");
            EXPECT_EQ(box.title, "Apply LEC properties");
            EXPECT_EQ(box.style, MB_OK | MB_ICONINFORMATION);
            EXPECT_NE(box.owner, nullptr);
            EXPECT_FALSE(driver.Enabled(d, kApply));
            EXPECT_EQ(driver.Text(d, kApply), "Apply");
            driver.Click(d, 1);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_TRUE(busyDuringBox);
        EXPECT_FALSE(link.m_busy);
        EXPECT_EQ(dlg.m_nTail, static_cast<std::int16_t>(row.length));
        EXPECT_EQ(dlg.m_bTailOn, row.tailOn);
        EXPECT_EQ(Device().ParameterValues(4, 0), std::vector<std::uint16_t>{row.length});
        EXPECT_EQ(Device().ParameterValues(4, 1), std::vector<std::uint16_t>{row.inverse});
        EXPECT_EQ(Device().SwitchOn(12), row.tailOn);
        EXPECT_EQ(Device().resumes, 1);
        link.CloseDevice();
        rig.reset();
    }
}

TEST_F(LecPropTest, TheTailSectionStaysOffWhileTheLineEchoCancellerIs) {
    PlugMixer();
    Device().SetSwitch(11, false);
    CLECProp dlg;
    Prepare(dlg, 200);
    prompts_.QueueButton(IDOK);
    driver.OnNextModal([&](CDialog& d) {
        driver.DragSlider(d, kSlider, 150);
        Words();
        driver.Click(d, kApply);
        EXPECT_EQ(Words(), (Words16{CMD_QUERY_MODE, 0x02AA, 0x860C, CMD_HOT_RESTART, CMD_QUERY_MODE, CMD_RESUME}));
        driver.Click(d, 1);
    });
    dlg.DoModal();
    EXPECT_TRUE(dlg.m_bTailOn);
    EXPECT_EQ(dlg.m_nTail, 150);
}

TEST_F(LecPropTest, RestartFailuresShowTheirBoxAndLeaveTheLinkFree) {
    struct Row {
        const char* text;
        std::function<void(SimulatedSetupDevice&)> fault;
    };
    const std::vector<Row> rows = {
        {"Failed to do hot restart.", [](SimulatedSetupDevice& d) { d.FailWord(CMD_HOT_RESTART); }},
        {"Failed to answer to Query Mode.", [](SimulatedSetupDevice& d) { d.SetQueryModeFailsAfterRestart(true); }},
        {"Failed to allocate memory for the LEC filter.", [](SimulatedSetupDevice& d) { d.Dsp().SetLineEchoRoom(100); }},
        {"Failed to resume after hot restart.", [](SimulatedSetupDevice& d) { d.FailWord(CMD_RESUME); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        PlugMixer(60);
        row.fault(Device());
        CLECProp dlg;
        Prepare(dlg, 60);
        prompts_.QueueButton(IDOK);
        driver.OnNextModal([&](CDialog& d) {
            driver.DragSlider(d, kSlider, 120);
            driver.Click(d, kApply);
            const ShownPrompt box = LastBox();
            EXPECT_EQ(box.text, row.text);
            EXPECT_EQ(box.title, "Apply LEC properties");
            EXPECT_EQ(box.style, MB_OK | MB_ICONEXCLAMATION);
            EXPECT_EQ(driver.Text(d, kApply), "Apply");
            d.EndDialog(IDOK);
        });
        dlg.DoModal();
        EXPECT_FALSE(link.m_busy);
        EXPECT_EQ(Device().resumes, 0);
        link.CloseDevice();
        rig.reset();
    }
}

// The unit has no room for the tail applied: the DSP stays halted. OK asks the unit again, finds
// the failure, and applies the opening tail back.
TEST_F(LecPropTest, AllocationFailureAndTheWayBackOnOk) {
    PlugMixer(60);
    Device().Dsp().SetLineEchoRoom(100);
    CLECProp dlg;
    Prepare(dlg, 60);
    prompts_.QueueButton(IDOK);
    prompts_.QueueButton(IDOK);
    driver.OnNextModal([&](CDialog& d) {
        driver.DragSlider(d, kSlider, 150);
        driver.Click(d, kApply);
        EXPECT_EQ(LastBox().text, "Failed to allocate memory for the LEC filter.");
        driver.DragSlider(d, kSlider, 90);  // moved, never applied
        Sent();
        driver.Click(d, 1);
        const std::vector<Bytes> sent = Sent();
        ASSERT_GE(sent.size(), 3u);
        EXPECT_EQ(sent[0], Word(CMD_QUERY_MODE));  // connected?
        EXPECT_EQ(sent[1], Word(CMD_QUERY_MODE));  // the allocation?
        EXPECT_EQ(sent[3], Page4(1, 546));         // 32767 / 60
        EXPECT_EQ(sent.back(), Word(CMD_RESUME));
        EXPECT_EQ(LastBox().text, "LEC parameters set back to their initial values successfully.");
        EXPECT_EQ(driver.SliderPos(d, kSlider), 60);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(dlg.m_bRestored);
    EXPECT_EQ(dlg.m_nTail, 60);
    EXPECT_FALSE(Device().Dsp().AllocationFailed());
    EXPECT_EQ(Device().ParameterValues(4, 0), std::vector<std::uint16_t>{60});
}

TEST_F(LecPropTest, EscapeCancelAndTheCloseBoxApplyTheOpeningTailBack) {
    enum How { Escape, CancelButton, CloseBox };
    for (How how : {Escape, CancelButton, CloseBox}) {
        SCOPED_TRACE(how);
        PlugMixer(60);
        auto close = [&](CDialog& d) {
            if (how == Escape) driver.PressKeyOn(d, kSlider, Key::Escape);
            if (how == CancelButton) driver.Click(d, kCancel);
            if (how == CloseBox) driver.CloseBox(d);
        };
        // A tail moved but not applied, and residual echo suppression switched on: nothing to
        // apply back, and the suppression stays.
        CLECProp untouched;
        Prepare(untouched, 60);
        driver.OnNextModal([&](CDialog& d) {
            driver.DragSlider(d, kSlider, 150);
            driver.Click(d, kResidualEcho);
            close(d);
        });
        EXPECT_EQ(untouched.DoModal(), 0);
        EXPECT_EQ(Device().hotRestarts, 0);
        EXPECT_EQ(untouched.m_nTail, 60);
        EXPECT_TRUE(untouched.m_bResOn);
        EXPECT_TRUE(Device().SwitchOn(13));

        // A tail applied: the opening one goes back, and it is the one handed back.
        CLECProp applied;
        Prepare(applied, 60);
        prompts_.QueueButton(IDOK);
        prompts_.QueueButton(IDOK);
        driver.OnNextModal([&](CDialog& d) {
            driver.DragSlider(d, kSlider, 150);
            driver.Click(d, kApply);
            EXPECT_EQ(LastBox().text, "Successfull.");
            close(d);
            EXPECT_EQ(LastBox().text, "LEC parameters set back to their initial values successfully.");
            EXPECT_EQ(driver.SliderPos(d, kSlider), 60);
        });
        EXPECT_EQ(applied.DoModal(), 0);
        EXPECT_EQ(Device().hotRestarts, 2);
        EXPECT_EQ(Device().ParameterValues(4, 0), std::vector<std::uint16_t>{60});
        EXPECT_EQ(applied.m_nTail, 60);
        link.CloseDevice();
        rig.reset();
    }
}

// A tail beyond the slider's end is the tail in force until something else is applied: closing
// the dialog untouched restarts nothing, and one applied comes back whole, not cut to the slider.
TEST_F(LecPropTest, ATailLongerThanTheSliderIsKeptAndRestoredWhole) {
    PlugMixer(250);
    CLECProp dlg;
    Prepare(dlg, 250);
    driver.OnNextModal([&](CDialog& d) { driver.Click(d, kCancel); });
    EXPECT_EQ(dlg.DoModal(), 0);
    EXPECT_EQ(dlg.m_nTail, 250);
    EXPECT_EQ(Device().hotRestarts, 0);

    CLECProp again;
    Prepare(again, 250);
    prompts_.QueueButton(IDOK);
    prompts_.QueueButton(IDOK);
    driver.OnNextModal([&](CDialog& d) {
        driver.DragSlider(d, kSlider, 100);
        driver.Click(d, kApply);
        driver.Click(d, kCancel);
    });
    again.DoModal();
    EXPECT_EQ(again.m_nTail, 250);
    EXPECT_EQ(Device().ParameterValues(4, 0), std::vector<std::uint16_t>{250});
    EXPECT_EQ(Device().ParameterValues(4, 1), std::vector<std::uint16_t>{131});  // 32767 / 250
}

TEST_F(LecPropTest, ResidualEchoSuppressionSwitchesAtOnceOnOrOffLine) {
    PlugMixer();
    CLECProp dlg;
    Prepare(dlg, 200);
    driver.OnNextModal([&](CDialog& d) {
        Words();
        driver.Click(d, kResidualEcho);
        EXPECT_EQ(Words(), Words16{0x840D});
        EXPECT_TRUE(Device().SwitchOn(13));
        driver.Click(d, kResidualEcho);
        EXPECT_EQ(Words(), Words16{0x860D});
        driver.Click(d, kResidualEcho);
        Device().Unplug();
        driver.Click(d, kResidualEcho);  // the word goes nowhere; the flag follows the box
        driver.Click(d, 1);
    });
    dlg.DoModal();
    EXPECT_FALSE(dlg.m_bResOn);
}

// Without a unit Apply only takes the slider's length, and OK hands it back; below protocol level
// 13 Apply sends nothing.
TEST_F(LecPropTest, WithoutAUnitOrBelowLevel13ApplyWritesNothing) {
    {
        CLECProp dlg;
        Prepare(dlg, 200);
        driver.OnNextModal([&](CDialog& d) {
            driver.DragSlider(d, kSlider, 77);
            driver.Click(d, kApply);
            driver.Click(d, 1);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_nTail, 76);
        EXPECT_TRUE(prompts_.Shown().empty());
    }
    Plug(518, 12);
    CLECProp dlg;
    Prepare(dlg, 200);
    driver.OnNextModal([&](CDialog& d) {
        driver.DragSlider(d, kSlider, 100);
        Words();
        driver.Click(d, kApply);
        EXPECT_EQ(Words(), Words16{CMD_QUERY_MODE});
        driver.Click(d, kCancel);
    });
    dlg.DoModal();
    EXPECT_EQ(Device().hotRestarts, 0);
    EXPECT_TRUE(prompts_.Shown().empty());
}

TEST_F(LecPropTest, Screenshot) {
    CLECProp dlg;
    dlg.m_nTail = 120;
    dlg.m_bResOn = true;
    driver.OnNextModal([&](CDialog& d) {
        EXPECT_TRUE(driver.SaveScreenshot(d, ScreenshotPath("134-line-echo-canceller")));
        d.EndDialog(IDOK);
    });
    dlg.DoModal();
}

}  // namespace
}  // namespace kv::test
