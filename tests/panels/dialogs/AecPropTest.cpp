// The echo-canceller properties dialog on the simulated unit: the split of the filter memory, what
// opening reads, Apply's exact exchange with the restart and its boxes, the allocation failure and
// the way back, non-linear processing, the adaptation speed, and Cancel, Escape and the close box.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/SetupRecord.h"
#include "panels/dialogs/CAEC_Prop.h"
#include "tests/panels/dialogs/BlockDialogTest.h"

namespace kv::test {
namespace {

using Words16 = std::vector<std::uint16_t>;
using Bytes = std::vector<std::uint8_t>;
using kv::testing::Key;

// The dialog's control ids as the driver finds them. The tests click id 1 to close with OK.
constexpr int kSlider = 1055, kApply = 2, kCancel = 4, kNlp = 1218, kSoft = 1100, kAggressive = 1101;
constexpr int kNormal = 1102, kFast = 1103, kVeryFast = 1104;

// High byte first: 0x8081 becomes {0x80, 0x81}.
Bytes Word(std::uint16_t w) { return {static_cast<std::uint8_t>(w >> 8), static_cast<std::uint8_t>(w)}; }

// A block write as the link sends it: the header, then every element in order.
std::vector<Bytes> Block(std::uint8_t page, std::uint8_t param, std::uint16_t value, int count) {
    // A header carrying the element count, then one message per element with its index and its
    // value high byte first. For 32 bands that makes 33 messages.
    std::vector<Bytes> sent{{0xF0, 0x0E, 0x03, page, param, static_cast<std::uint8_t>(count), 0, 0}};
    for (int i = 0; i < count; ++i) {
        sent.push_back({0xF0, 0x0E, 0x00, page, param, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(value >> 8),
                        static_cast<std::uint8_t>(value)});
    }
    return sent;
}

void Append(std::vector<Bytes>& to, const std::vector<Bytes>& more) { to.insert(to.end(), more.begin(), more.end()); }

std::vector<std::uint16_t> Repeated(std::uint16_t value, int n) { return std::vector<std::uint16_t>(n, value); }

class AecPropTest : public BlockDialogTest {
protected:
    // An echo canceller with 32 bands of 216 taps each and the given first split in its tables.
    void PlugEchoCanceller(std::int16_t w1, std::int16_t w2, std::int16_t w3, std::uint16_t algorithm = 514) {
        Plug(algorithm);
        Device().SetParameterValues(3, 2, Repeated(static_cast<std::uint16_t>(w1), 32));
        Device().SetParameterValues(3, 4, Repeated(static_cast<std::uint16_t>(w2), 32));
        Device().SetParameterValues(3, 6, Repeated(static_cast<std::uint16_t>(w3), 32));
    }
    // The dialog reaches the simulated unit only through the fixture's link, so every dialog must
    // be prepared before DoModal.
    void Prepare(CAEC_Prop& dlg) { dlg.m_pLink = &link; }
    // Moves the slider as a user drags it.
    void Drag(CDialog& d, int pos) { driver.DragSlider(d, kSlider, pos); }
    // The flags handed back and the unit's blocks 7 and 8 agree on processing and its mode.
    void ExpectProcessing(const CAEC_Prop& dlg, bool nlp, bool aggressive) {
        EXPECT_EQ(dlg.m_bNlpOn, nlp);
        EXPECT_EQ(dlg.m_bNlpState, nlp);
        EXPECT_EQ(dlg.m_bAggressive, aggressive);
        EXPECT_EQ(Device().SwitchOn(7), nlp);
        EXPECT_EQ(Device().SwitchOn(8), aggressive);
    }
    // The box shown last, and the boxes cleared.
    ShownPrompt LastBox() {
        EXPECT_FALSE(prompts_.Shown().empty());
        ShownPrompt last = prompts_.Shown().empty() ? ShownPrompt{} : prompts_.Shown().back();
        prompts_.ClearShown();
        return last;
    }
};

TEST_F(AecPropTest, TheSliderSplitsTheMemoryPerBandIntoSections) {
    struct Row {
        int position, memory;
        bool two;
        int w2Available, w3Available;
        SectionLengths lengths;
    };
    // Memory is 216 taps per band and position is section 1's length. At 170, section 2 gets 216 -
    // 170 - 16 = 30. A third length of -1 marks the section left unused in two-section mode.
    const std::vector<Row> rows = {
        {100, 216, false, 1, 1, {100, 30, 16}},
        {181, 216, false, 1, 1, {180, 0, 16}},
        {16, 216, false, 1, 1, {16, 0, 0}},
        {200, 216, false, 1, 1, {200, 0, 16}},
        {150, 216, false, 1, 1, {150, 44, 16}},
        {170, 216, false, 1, 1, {170, 30, 16}},  // cut to what is left
        {100, 216, false, 0, 1, {100, 0, 16}},   // no section 2 in the program
        {190, 216, false, 0, 1, {190, 0, 16}},
        {100, 216, false, 1, 0, {100, 30, 0}},   // no section 3
        {101, 216, true, 1, 0, {100, 16, -1}},
        {23, 216, true, 1, 0, {22, 0, -1}},      // below 24: no second section
        {202, 216, true, 1, 0, {202, 0, -1}},    // no room for it
        {200, 216, true, 1, 0, {200, 16, -1}},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(CAEC_Prop::SplitSections(r.position, r.memory, r.two, r.w2Available, r.w3Available, -1), r.lengths)
            << r.position << (r.two ? " two" : " three") << r.w2Available << r.w3Available;
    }
}

TEST_F(AecPropTest, OpeningReadsTheUnitAndPlacesTheSlider) {
    PlugEchoCanceller(100, 30, 16);
    Device().SetSwitch(7, true);
    Device().SetSwitch(8, true);
    TheSetup().AECStepSize[0] = 0.01123f;
    CAEC_Prop dlg;
    Prepare(dlg);
    driver.OnNextModal([&](CDialog& d) {
        // Opening queries the mode, reads the band count and total memory, then reads each section
        // length. Lengths 2 and 3 are each read in two forms. The switches of blocks 8 and 7 are
        // read last.
        std::vector<Bytes> expected{Word(CMD_QUERY_MODE), Word(0x8081),
                                    {0xF0, 0x0D, 0, 3, 1, 0, 0, 0}, {0xF0, 0x0D, 0, 3, 0, 0, 0, 0},
                                    {0xF0, 0x0F, 0, 3, 2, 1, 0, 0}, {0xF0, 0x0F, 0, 3, 4, 1, 0, 0},
                                    {0xF0, 0x0F, 4, 3, 4, 1, 0, 0}, {0xF0, 0x0F, 0, 3, 6, 1, 0, 0},
                                    {0xF0, 0x0F, 4, 3, 6, 1, 0, 0}, Word(0x8088), Word(0x8087)};
        EXPECT_EQ(Sent(), expected);
        EXPECT_EQ(driver.Title(d), "AEC Properties");
        // In three-section mode the slider stops 16 short of the 216 taps, leaving room for
        // section 3.
        EXPECT_EQ(driver.SliderRange(d, kSlider), (std::pair<int, int>{16, 200}));
        EXPECT_EQ(driver.SliderPos(d, kSlider), 100);
        EXPECT_FALSE(driver.Enabled(d, kApply));
        EXPECT_EQ(driver.Checked(d, kNlp), 1);
        EXPECT_EQ(driver.Checked(d, kAggressive), 1);
        // An AECStepSize of 0.01123 selects the Fast radio, as SpeedRadioForStep confirms at the
        // end of this file.
        EXPECT_EQ(driver.Checked(d, kFast), 1);
        // Sent() drains the log, so this checks that reading the controls sends nothing more.
        EXPECT_TRUE(Sent().empty());
        driver.Click(d, 1);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(dlg.m_bAecOn);
    EXPECT_TRUE(dlg.m_bNlpOn);
    EXPECT_TRUE(dlg.m_bNlpState);
    EXPECT_TRUE(dlg.m_bAggressive);
    EXPECT_EQ(dlg.m_nMemoryPerBand, 216);
    EXPECT_EQ(dlg.m_nW1Orig, 100);
    EXPECT_EQ(dlg.m_nW2Orig, 30);
    EXPECT_EQ(dlg.m_nW3Orig, 16);
}

TEST_F(AecPropTest, BandCountsFromTheUnit) {
    struct Row {
        std::uint16_t deviceBands;
        std::int16_t recordBands;
        std::int16_t bands;  // in the record afterwards
        int memoryPerBand;
    };
    // Memory per band is 6912 divided by the band count: 6912/64 = 108, /32 = 216, /48 = 144, /1 =
    // 6912. The slider's top is that minus 16.
    const std::vector<Row> rows = {
        {64, 32, 64, 108},
        {200, 32, 64, 108},   // as the other readers cap it
        {0, 32, 32, 216},     // no count: the record's stays
        {0xFFFF, 48, 48, 144},
        {0, 0, 1, 6912},      // and a record without one divides by 1
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.deviceBands);
        Plug();
        Device().SetParameterValues(3, 0, {row.deviceBands});
        TheSetup().NumAECBands = row.recordBands;
        CAEC_Prop dlg;
        Prepare(dlg);
        driver.OnNextModal([&](CDialog& d) {
            EXPECT_EQ(driver.SliderRange(d, kSlider).second, row.memoryPerBand - 16);
            d.EndDialog(IDOK);
        });
        dlg.DoModal();
        EXPECT_EQ(TheSetup().NumAECBands, row.bands);
        EXPECT_EQ(dlg.m_nMemoryPerBand, row.memoryPerBand);
        // Closing the link and dropping the rig lets the next row's Plug start a fresh unit.
        link.CloseDevice();
        rig.reset();
    }
}

TEST_F(AecPropTest, ApplyWritesTheTablesAndRestartsTheDspWhileTheLinkIsBusy) {
    PlugEchoCanceller(60, 20, 16);
    CAEC_Prop dlg;
    Prepare(dlg);
    bool busyDuringBox = false;
    // The callback runs while the box is up, which shows that the link stays busy until the user
    // dismisses the result.
    prompts_.QueueButton(IDOK, [&] { busyDuringBox = link.m_busy; });
    driver.OnNextModal([&](CDialog& d) {
        Sent();
        Drag(d, 101);
        EXPECT_EQ(dlg.m_nW1, 100);
        EXPECT_EQ(dlg.m_nW2, 30);
        EXPECT_EQ(dlg.m_nW3, 16);
        EXPECT_TRUE(driver.Enabled(d, kApply));
        EXPECT_TRUE(Sent().empty());

        driver.Click(d, kApply);
        std::vector<Bytes> expected{Word(CMD_QUERY_MODE)};
        // Each inverse is 32767 over the length, rounded to nearest: 327.67 gives 328, 1092.2
        // gives 1092, and 2047.9 gives 2048. The inverses go out before the lengths themselves.
        Append(expected, Block(3, 3, 328, 32));   // 32767 / 100
        Append(expected, Block(3, 5, 1092, 32));  // 32767 / 30
        Append(expected, Block(3, 7, 2048, 32));  // 32767 / 16
        expected.push_back(Word(0x02AA));
        Append(expected, Block(3, 2, 100, 32));
        Append(expected, Block(3, 4, 30, 32));
        Append(expected, Block(3, 6, 16, 32));
        for (std::uint16_t w : {0x8403, 0x8404, 0x8405, 0x0636, 0x0555, 0x071C}) expected.push_back(Word(w));
        EXPECT_EQ(Sent(), expected);
        const ShownPrompt box = LastBox();
        EXPECT_EQ(box.text, "Successfull.");
        EXPECT_EQ(box.title, "Apply AEC properties");
        EXPECT_EQ(box.style, MB_OK | MB_ICONINFORMATION);
        EXPECT_NE(box.owner, nullptr);
        EXPECT_FALSE(driver.Enabled(d, kApply));
        EXPECT_EQ(driver.Text(d, kApply), "Apply");
        EXPECT_TRUE(driver.Enabled(d, kSlider));
        driver.Click(d, 1);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(busyDuringBox);
    EXPECT_FALSE(link.m_busy);
    EXPECT_EQ(dlg.m_bSectionOn, (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(TheSetup().AECW1[0], 100);
    EXPECT_EQ(TheSetup().AECW2[31], 30);
    EXPECT_EQ(TheSetup().AECW3[31], 16);
    // Only the unit's 32 bands are written to the record, and entries from 32 on stay at 0.
    EXPECT_EQ(TheSetup().AECW1[32], 0);  // bands the unit does not have
    EXPECT_EQ(Device().ParameterValues(3, 2), Repeated(100, 32));
    EXPECT_EQ(Device().ParameterValues(3, 7), Repeated(2048, 32));
    EXPECT_EQ(Device().resumes, 1);
}

TEST_F(AecPropTest, UnusedSectionsAreSwitchedOff) {
    // The echo canceller itself off: its first section stays off too.
    PlugEchoCanceller(60, 20, 16);
    Device().SetSwitch(1, false);
    CAEC_Prop dlg;
    Prepare(dlg);
    prompts_.QueueButton(IDOK);
    // Position 16 gives lengths (16, 0, 0), so sections 2 and 3 go off. Section 1 goes off as well
    // because the canceller's own switch is off, even though the dialog still reports it as on.
    driver.OnNextModal([&](CDialog& d) {
        Drag(d, 16);  // (16, 0, 0)
        Sent();
        driver.Click(d, kApply);
        Words16 words;
        // Two-byte messages are plain words. The eight-byte block writes are left out here.
        for (const Bytes& b : Sent()) {
            if (b.size() == 2) words.push_back(static_cast<std::uint16_t>(b[0] << 8 | b[1]));
        }
        EXPECT_EQ(words, (Words16{0x0555, 0x02AA, 0x8603, 0x8604, 0x8605, 0x0636, 0x0555, 0x071C}));
        driver.Click(d, 1);
    });
    dlg.DoModal();
    EXPECT_EQ(dlg.m_bSectionOn, (std::array<bool, 3>{true, false, false}));
    EXPECT_EQ(Device().ParameterValues(3, 7), Repeated(0, 32));  // a length of 0 has no inverse
    EXPECT_FALSE(Device().SwitchOn(5));
}

TEST_F(AecPropTest, TwoSectionsEndTheSliderAtTheMemoryAndKeepW3Unused) {
    PlugEchoCanceller(100, 16, 0, 517);
    CAEC_Prop dlg;
    dlg.m_bTwoSections = true;
    Prepare(dlg);
    prompts_.QueueButton(IDOK);
    driver.OnNextModal([&](CDialog& d) {
        // With two sections the slider runs to the full 216, since no third section needs room.
        EXPECT_EQ(driver.SliderRange(d, kSlider), (std::pair<int, int>{16, 216}));
        Drag(d, 150);
        Sent();
        driver.Click(d, kApply);
        for (const Bytes& b : Sent()) {
            if (b.size() == 8) {
                // Byte 4 of a block message is the parameter, so section 3's length (6) and
                // inverse (7) must never be written.
                EXPECT_TRUE(b[4] != 6 && b[4] != 7) << int(b[4]);
            }
        }
        driver.Click(d, 1);
    });
    dlg.DoModal();
    EXPECT_EQ(dlg.m_bSectionOn, (std::array<bool, 3>{true, true, true}));
    for (int b = 0; b < 32; ++b) EXPECT_EQ(TheSetup().AECW3[b], -1);
    EXPECT_EQ(Device().ParameterValues(3, 4), Repeated(16, 32));
}

// Each row plugs a fresh unit with one fault. Whatever step fails, its box must appear, Apply must
// return to its idle text, the slider must stay usable and the link must be released without a
// resume.
TEST_F(AecPropTest, RestartFailuresShowTheirBoxAndLeaveTheLinkFree) {
    struct Row {
        const char* text;
        std::function<void(SimulatedSetupDevice&)> fault;
        bool resumed;
    };
    const std::vector<Row> rows = {
        {"Failed to do hot restart.", [](SimulatedSetupDevice& d) { d.FailWord(CMD_HOT_RESTART); }, false},
        {"Failed to answer to Query Mode.", [](SimulatedSetupDevice& d) { d.SetQueryModeFailsAfterRestart(true); },
         false},
        {"Failed to allocate memory for the AEC filters.", [](SimulatedSetupDevice& d) { d.Dsp().FailNextAllocation(); },
         false},
        {"Failed to resume after hot restart.", [](SimulatedSetupDevice& d) { d.FailWord(CMD_RESUME); }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        PlugEchoCanceller(60, 20, 16);
        row.fault(Device());
        CAEC_Prop dlg;
        Prepare(dlg);
        prompts_.QueueButton(IDOK);
        driver.OnNextModal([&](CDialog& d) {
            Drag(d, 120);
            driver.Click(d, kApply);
            const ShownPrompt box = LastBox();
            EXPECT_EQ(box.text, row.text);
            EXPECT_EQ(box.style, MB_OK | MB_ICONEXCLAMATION);
            EXPECT_EQ(driver.Text(d, kApply), "Apply");
            EXPECT_TRUE(driver.Enabled(d, kSlider));
            d.EndDialog(IDOK);
        });
        dlg.DoModal();
        EXPECT_FALSE(link.m_busy);
        EXPECT_EQ(Device().resumes, 0);
        link.CloseDevice();
        rig.reset();
    }
}

// The unit's memory shrinks under the dialog: the split applied no longer fits and the DSP cannot
// allocate its filters. The user moves on and OKs: the unit still reports the failure, so the
// opening split goes back.
TEST_F(AecPropTest, AllocationFailureAndTheWayBackOnOk) {
    PlugEchoCanceller(60, 20, 16);
    CAEC_Prop dlg;
    Prepare(dlg);
    // Two boxes are queued: one for the failed allocation and one for the restore that OK
    // triggers.
    prompts_.QueueButton(IDOK);
    prompts_.QueueButton(IDOK);
    driver.OnNextModal([&](CDialog& d) {
        Device().SetParameterValues(3, 1, {3200});  // 100 per band
        Drag(d, 100);
        driver.Click(d, kApply);
        EXPECT_EQ(LastBox().text, "Failed to allocate memory for the AEC filters.");
        EXPECT_TRUE(Device().Dsp().AllocationFailed());
        Drag(d, 80);
        Sent();
        driver.Click(d, 1);
        const std::vector<Bytes> sent = Sent();
        ASSERT_GE(sent.size(), 3u);
        // On OK the dialog queries twice, once to check the connection and once to learn whether
        // the allocation failed, before restoring and ending with a resume.
        EXPECT_EQ(sent[0], Word(CMD_QUERY_MODE));  // connected?
        EXPECT_EQ(sent[1], Word(CMD_QUERY_MODE));  // the allocation?
        EXPECT_EQ(sent.back(), Word(CMD_RESUME));
        EXPECT_EQ(LastBox().text, "AEC parameters set back to their initial values successfully.");
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(dlg.m_bRestored);
    EXPECT_FALSE(Device().Dsp().AllocationFailed());
    EXPECT_EQ(Device().ParameterValues(3, 2), Repeated(60, 32));
    EXPECT_EQ(Device().ParameterValues(3, 4), Repeated(20, 32));
    EXPECT_EQ(TheSetup().AECW1[5], 60);
}

TEST_F(AecPropTest, OkDropsASplitThatWasNeverApplied) {
    PlugEchoCanceller(60, 20, 16);
    TheSetup().AECW1.fill(60);
    TheSetup().AECW2.fill(20);
    TheSetup().AECW3.fill(16);
    CAEC_Prop dlg;
    Prepare(dlg);
    driver.OnNextModal([&](CDialog& d) {
        Drag(d, 150);
        Sent();
        driver.Click(d, 1);
        // Only the two queries go out. With no earlier Apply, the split shown is dropped, the
        // record stays at 60 and no restart happens.
        EXPECT_EQ(Sent(), (std::vector<Bytes>{Word(CMD_QUERY_MODE), Word(CMD_QUERY_MODE)}));
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(TheSetup().AECW1[1], 60);
    EXPECT_EQ(Device().hotRestarts, 0);
}

TEST_F(AecPropTest, EscapeCancelAndTheCloseBoxRevertAndNeverApply) {
    enum How { Escape, CancelButton, CloseBox };
    for (How how : {Escape, CancelButton, CloseBox}) {
        SCOPED_TRACE(how);
        PlugEchoCanceller(60, 20, 16);
        TheSetup().AECW1.fill(60);
        TheSetup().AECW2.fill(20);
        TheSetup().AECW3.fill(16);
        CAEC_Prop dlg;
        Prepare(dlg);
        auto close = [&](CDialog& d) {
            if (how == Escape) driver.PressKeyOn(d, kSlider, Key::Escape);
            if (how == CancelButton) driver.Click(d, kCancel);
            if (how == CloseBox) driver.CloseBox(d);
        };
        // A split moved but not applied: nothing goes to the unit.
        driver.OnNextModal([&](CDialog& d) {
            Drag(d, 150);
            close(d);
        });
        // Every way of closing returns 0 from DoModal.
        EXPECT_EQ(dlg.DoModal(), 0);
        EXPECT_EQ(Device().hotRestarts, 0);
        EXPECT_EQ(TheSetup().AECW1[1], 60);

        // A split applied: the opening one goes back.
        CAEC_Prop again;
        Prepare(again);
        prompts_.QueueButton(IDOK);
        prompts_.QueueButton(IDOK);
        driver.OnNextModal([&](CDialog& d) {
            Drag(d, 150);
            driver.Click(d, kApply);
            EXPECT_EQ(LastBox().text, "Successfull.");
            close(d);
            EXPECT_EQ(LastBox().text, "AEC parameters set back to their initial values successfully.");
            EXPECT_EQ(driver.SliderPos(d, kSlider), 60);
        });
        EXPECT_EQ(again.DoModal(), 0);
        // Two restarts: one from Apply and one from the restore that closing triggers, which also
        // puts the slider back at the opening 60.
        EXPECT_EQ(Device().hotRestarts, 2);
        EXPECT_EQ(Device().ParameterValues(3, 2), Repeated(60, 32));
        EXPECT_EQ(TheSetup().AECW1[1], 60);
        link.CloseDevice();
        rig.reset();
    }
}

TEST_F(AecPropTest, NonLinearProcessingAndItsMode) {
    Plug();
    Device().SetSwitch(7, false);
    Device().SetSwitch(8, true);  // aggressive, kept while processing is off
    CAEC_Prop dlg;
    Prepare(dlg);
    driver.OnNextModal([&](CDialog& d) {
        EXPECT_EQ(driver.Checked(d, kNlp), 0);
        EXPECT_FALSE(driver.Enabled(d, kSoft));
        EXPECT_FALSE(driver.Enabled(d, kAggressive));
        Words();
        driver.Click(d, kNlp);
        // Switching processing on also resends the mode word, since switch 8 was kept on while
        // processing was off, so the Aggressive radio comes back checked.
        EXPECT_EQ(Words(), (Words16{CMD_QUERY_MODE, 0x8407, 0x8408}));
        EXPECT_EQ(driver.Checked(d, kAggressive), 1);
        EXPECT_TRUE(driver.Enabled(d, kSoft));
        driver.Click(d, kSoft);
        EXPECT_EQ(Words(), (Words16{CMD_QUERY_MODE, 0x8608}));
        EXPECT_FALSE(Device().SwitchOn(8));
        driver.Click(d, kAggressive);
        EXPECT_EQ(Words(), (Words16{CMD_QUERY_MODE, 0x8408}));
        driver.Click(d, kNlp);
        // Switching processing off sends block 7's off word, then block 8's off word twice, and
        // unchecks and disables the mode radios.
        EXPECT_EQ(Words(), (Words16{CMD_QUERY_MODE, 0x8607, 0x8608, 0x8608}));
        EXPECT_EQ(driver.Checked(d, kAggressive), 0);
        EXPECT_FALSE(driver.Enabled(d, kAggressive));
        driver.Click(d, kNlp);
        // The final click turns processing back on, so OK reports processing on in aggressive
        // mode.
        Words();
        driver.Click(d, 1);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ExpectProcessing(dlg, true, true);
}

TEST_F(AecPropTest, CancelSwitchesProcessingBackWithTheOffWords) {
    Plug();
    Device().SetSwitch(7, false);
    Device().SetSwitch(8, false);
    CAEC_Prop dlg;
    Prepare(dlg);
    driver.OnNextModal([&](CDialog& d) {
        driver.Click(d, kNlp);
        driver.Click(d, kAggressive);
        Words();
        driver.Click(d, kCancel);
        // Cancel undoes what the dialog switched on by sending the off words of blocks 7 and 8.
        EXPECT_EQ(Words(), (Words16{CMD_QUERY_MODE, 0x8607, 0x8608}));
    });
    EXPECT_EQ(dlg.DoModal(), 0);
    ExpectProcessing(dlg, false, false);
}

TEST_F(AecPropTest, AdaptationSpeedWritesOneStepPerBand) {
    // Normal is 0.005615, and Fast covers both 1.5× and 2× that step. Very Fast is read from 3×,
    // while choosing it records 4×, which is 0.02246.
    EXPECT_EQ(CAEC_Prop::SpeedRadioForStep(0.005615f), kNormal);
    EXPECT_EQ(CAEC_Prop::SpeedRadioForStep(0.0084225f), kFast);
    EXPECT_EQ(CAEC_Prop::SpeedRadioForStep(0.01123f), kFast);
    EXPECT_EQ(CAEC_Prop::SpeedRadioForStep(0.016845f), kVeryFast);

    Plug();
    CAEC_Prop dlg;
    Prepare(dlg);
    driver.OnNextModal([&](CDialog& d) {
        EXPECT_EQ(driver.Checked(d, kNormal), 1);
        Sent();
        driver.Click(d, kNormal);  // already the step: nothing
        EXPECT_TRUE(Sent().empty());
        // Mantissa 0x5B with exponents -6, -5, -7.
        for (auto [radio, exponent] : {std::pair{kFast, 0xFA}, {kVeryFast, 0xFB}, {kNormal, 0xF9}}) {
            driver.Click(d, radio);
            // Each radio writes parameter 8 of page 3: a header with count 32, then one message
            // per band with mantissa 0x5B and the radio's exponent byte.
            std::vector<Bytes> expected{{0xF0, 0x0E, 0x01, 3, 8, 32, 0, 0}};
            for (int i = 0; i < 32; ++i) {
                expected.push_back({0xF0, 0x0E, 0x01, 3, 8, static_cast<std::uint8_t>(i), 0x5B,
                                    static_cast<std::uint8_t>(exponent)});
            }
            EXPECT_EQ(Sent(), expected) << radio;
            EXPECT_EQ(Device().ParameterValues(3, 8), Repeated(static_cast<std::uint16_t>(0x5B00 | exponent), 32));
        }
        driver.Click(d, kVeryFast);
        driver.Click(d, 1);
    });
    dlg.DoModal();
    EXPECT_EQ(TheSetup().AECStepSize[0], 0.02246f);
    EXPECT_EQ(TheSetup().AECStepSize[31], 0.02246f);
    // Only the unit's 32 bands take the new step, and band 32 keeps the Normal value.
    EXPECT_EQ(TheSetup().AECStepSize[32], 0.005615f);
}

TEST_F(AecPropTest, WithoutAUnitApplyWritesOnlyTheSetup) {
    Plug();
    Device().Unplug();
    TheSetup().AECW1.fill(60);
    CAEC_Prop dlg;
    Prepare(dlg);
    driver.OnNextModal([&](CDialog& d) {
        EXPECT_EQ(driver.SliderPos(d, kSlider), 60);
        Drag(d, 100);
        driver.Click(d, kApply);
        EXPECT_FALSE(driver.Enabled(d, kApply));
        driver.Click(d, kFast);
        driver.Click(d, 1);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // With the unit unplugged, Apply still updates the record: position 100 gives section 2 a
    // length of 30, as in the split table. No box is shown.
    EXPECT_EQ(TheSetup().AECW1[31], 100);
    EXPECT_EQ(TheSetup().AECW2[31], 30);
    EXPECT_EQ(TheSetup().AECStepSize[0], 0.01123f);
    EXPECT_TRUE(prompts_.Shown().empty());
}

TEST_F(AecPropTest, BelowLevel13ApplyDoesNothing) {
    // Plug's second argument is 12. Apply then only queries the mode and leaves both the unit and
    // the record untouched.
    Plug(514, 12);
    TheSetup().AECW1.fill(60);
    CAEC_Prop dlg;
    Prepare(dlg);
    driver.OnNextModal([&](CDialog& d) {
        Drag(d, 100);
        Words();
        driver.Click(d, kApply);
        EXPECT_EQ(Words(), Words16{CMD_QUERY_MODE});
        driver.Click(d, 1);
    });
    dlg.DoModal();
    EXPECT_EQ(TheSetup().AECW1[1], 60);
}

TEST_F(AecPropTest, Screenshot) {
    TheSetup().AECW1.fill(100);
    // The dialog is opened without a link, with only the processing flag set beforehand.
    CAEC_Prop dlg;
    dlg.m_bNlpOn = true;
    driver.OnNextModal([&](CDialog& d) {
        EXPECT_TRUE(driver.SaveScreenshot(d, ScreenshotPath("133-aec-properties")));
        d.EndDialog(IDOK);
    });
    dlg.DoModal();
}

}  // namespace
}  // namespace kv::test
