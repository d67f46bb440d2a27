// The algorithm choice page: the id each family and choice gives (or the refusal), programming
// when the unit runs another program, the backup box, and Escape ending the program.
#include <gtest/gtest.h>

#include "app/CDeviceSetup.h"
#include "app/CKV210ControlDlg.h"
#include "app/CNumInputsBWDlg.h"
#include "app/PathSettings.h"
#include "app/ProgramLink.h"
#include "app/SetupRecord.h"
#include "tests/app/FirmwareFileWriter.h"
#include "tests/app/FrameTestRig.h"

namespace kv::test {
namespace {

using AlgorithmPageTest = FrameTest;

// Compared exactly with what DeriveAlgorithmId returns, trailing blanks included.
const char* T1 = "Acoustic Echo Canceller at 16kHz bandwidth can not run on your platform !  ";
const char* T2 = "Two Channel Acoustic Echo Canceller can not run on your platform !  ";
const char* T3 = "Two Channel Acoustic Echo Canceller can not run with 16kHz bandwidth !  ";

TEST_F(AlgorithmPageTest, EveryFamilyModelChannelsAndBandwidthRow) {
    Unplugged();
    struct Row {
        int family;
        std::uint32_t dsp;
        std::uint32_t clock;
        bool emulate;
        int channels;   // 1 first choice, 2 second, 0 none
        int bandwidth;  // 1 narrow, 2 wide, 0 none
        int id;
        const char* refusal;
    };
    // Each row is one choice state and its result. {1, 5507, 108, true, 1, 2, 0, T1} is family 1
    // on 108 MHz asking for 16 kHz, which gives id 0 and refusal T1. Rows with 0 in channels or
    // bandwidth leave both radios of that group clear. Family 3 gives 518 whatever its radios, and
    // family 4 gives 0 with no refusal.
    const std::vector<Row> rows = {
        {0, 5507, 192, true, 1, 1, 512, ""},  {0, 5507, 192, true, 1, 2, 520, ""},
        {0, 5507, 192, false, 2, 1, 513, ""}, {0, 5507, 192, false, 2, 2, 521, ""},
        {0, 5506, 108, false, 1, 1, 512, ""}, {0, 5507, 192, false, 2, 0, 0, ""},
        {1, 5507, 108, true, 1, 1, 514, ""},  {1, 5507, 108, true, 1, 2, 0, T1},
        {1, 5506, 108, false, 1, 2, 0, T1},   {1, 5507, 192, false, 1, 1, 515, ""},
        {1, 5507, 192, false, 1, 2, 523, ""}, {1, 5507, 108, false, 2, 1, 0, T2},
        {1, 5507, 108, false, 2, 2, 0, T2},   {1, 5507, 192, false, 2, 2, 0, T3},
        {1, 5507, 192, false, 2, 1, 516, ""}, {1, 5507, 192, true, 2, 1, 516, ""},
        {1, 5507, 192, false, 0, 1, 0, ""},   {2, 5507, 192, false, 1, 1, 517, ""},
        {2, 5507, 192, false, 1, 2, 531, ""}, {3, 5507, 192, false, 0, 0, 518, ""},
        {3, 5506, 108, true, 2, 2, 518, ""},  {5, 5507, 108, true, 1, 1, 526, ""},
        {5, 5507, 108, true, 1, 2, 527, ""},  {5, 5507, 192, false, 2, 1, 528, ""},
        {5, 5506, 108, false, 2, 2, 527, ""}, {5, 5507, 192, false, 2, 2, 529, ""},
        {4, 5507, 192, false, 1, 1, 0, ""},
        // A 108 MHz board is the limited one whatever its DSP and the box say.
        {1, 5509, 108, false, 1, 2, 0, T1},   {1, 5509, 108, false, 1, 1, 514, ""},
        {0, 5509, 108, false, 1, 1, 512, ""}, {0, 5509, 108, false, 2, 2, 520, ""},
        {5, 5509, 108, false, 2, 2, 527, ""}, {5, 5509, 192, false, 2, 2, 529, ""},
        {1, 5509, 108, false, 2, 1, 0, T2},
    };
    CKV210ControlDlg start;
    CNumInputsBWDlg page(&start);
    // All rows run inside one open page, because DeriveAlgorithmId reads the radio states from the
    // live dialog. Each row sets the family, the board and the five buttons before deriving.
    driver.OnNextModal([&](CDialog& d) {
        for (const Row& r : rows) {
            start.m_nFamily = r.family;
            page.m_HwConfig.dspType = r.dsp;
            page.m_HwConfig.clockMHz = r.clock;
            d.CheckDlgButton(1086, r.emulate ? BST_CHECKED : BST_UNCHECKED);
            d.CheckDlgButton(1010, r.channels == 1 ? BST_CHECKED : BST_UNCHECKED);
            d.CheckDlgButton(1011, r.channels == 2 ? BST_CHECKED : BST_UNCHECKED);
            d.CheckDlgButton(1015, r.bandwidth == 1 ? BST_CHECKED : BST_UNCHECKED);
            d.CheckDlgButton(1016, r.bandwidth == 2 ? BST_CHECKED : BST_UNCHECKED);
            std::string refusal;
            EXPECT_EQ(page.DeriveAlgorithmId(refusal), r.id)
                << "family " << r.family << " dsp " << r.dsp << " clock " << r.clock << " emulate " << r.emulate
                << " channels " << r.channels << " bandwidth " << r.bandwidth;
            EXPECT_EQ(refusal, r.refusal) << "family " << r.family << " channels " << r.channels;
        }
        d.EndDialog(1);
    });
    // The page opens with family 1; the rows then change the family one by one.
    start.m_nFamily = 1;
    page.DoModal();
}

TEST_F(AlgorithmPageTest, FromPageTwoWithoutDeviceTheChoiceOpensItsPanelAndBackReturns) {
    Unplugged();
    // With no unit plugged, the record's id decides what the page shows.
    TheSetup().AlgorithmID = 514;
    CKV210ControlDlg start;
    driver.OnNextModal([&](CDialog& s) {
        driver.Click(s, 1005);  // page 2, echo canceller checked for 514
        driver.OnNextModal([&](CDialog& d) {
            EXPECT_FALSE(driver.DialogVisible(s));
            EXPECT_EQ(start.m_pOpenPanel, &d);
            EXPECT_EQ(driver.Title(d), "Acoustic Echo Canceller");
            EXPECT_EQ(driver.Text(d, 1010), "One Channel");
            EXPECT_EQ(driver.Text(d, 1011), "Two Channels");
            EXPECT_EQ(driver.Text(d, 1015), "8 kHz");
            EXPECT_EQ(driver.Text(d, 1016), "16 kHz");
            EXPECT_EQ(driver.BitmapId(d, 1148), 158);
            // No unit: the model radios decide; 514 is the limited board's, so the emulation is on.
            EXPECT_EQ(driver.Checked(d, 1018), BST_CHECKED);
            EXPECT_EQ(driver.Checked(d, 1086), BST_CHECKED);
            EXPECT_FALSE(driver.Enabled(d, 1016));
            // Clearing the emulation gives the full board, which frees 16 kHz.
            ClickButton(d, 1086);  // the full board
            EXPECT_TRUE(driver.Enabled(d, 1016));
            // Choosing 16 kHz disables two channels and leaves one channel checked.
            EXPECT_TRUE(ClickButton(d, 1016));
            EXPECT_EQ(driver.Checked(d, 1016), BST_CHECKED);
            EXPECT_EQ(driver.Checked(d, 1010), BST_CHECKED);
            EXPECT_FALSE(driver.Enabled(d, 1011));
            // Next on the page opens a further panel, and Back on it returns to the page.
            driver.OnNextModal([&](CDialog& p) {
                EXPECT_EQ(start.m_pOpenPanel, &p);
                driver.Click(p, 1008);
            });
            // Next stores the derived id. One channel at 16 kHz on the full board gives 523, as
            // the table row {1, 5507, 192, false, 1, 2, 523} does.
            driver.Click(d, 1005);
            EXPECT_EQ(TheSetup().AlgorithmID, 523);
            EXPECT_EQ(TheSetup().Bandwidth, 2);
            EXPECT_EQ(start.m_pOpenPanel, &d);
            driver.Click(d, 1008);
        });
        driver.Click(s, 1005);
        EXPECT_TRUE(driver.DialogVisible(s));
        EXPECT_EQ(driver.Title(s), "Orvanel SDK - 2");
        EXPECT_EQ(start.m_pOpenPanel, nullptr);
        EXPECT_EQ(start.m_nFamily, 1);
        s.EndDialog(IDCANCEL);
    });
    start.DoModal();
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(AlgorithmPageTest, ProgramsWhenTheUnitRunsAnotherAlgorithmAndShowsTheBackupBoxOnFailure) {
    SetupDeviceRig& unit = Plug(514);
    // Board code 1 gives 192 MHz.
    unit.device->SetBoard(1, 0);  // 192 MHz
    ThePathSettings().InstallDirectory = (root_ / "install").string();
    // burns sums the unit's CountWord for 0xB5FF and 0xB5FE. Each step below checks whether it
    // moved.
    const auto burns = [&unit] { return unit.device->CountWord(0xB5FF) + unit.device->CountWord(0xB5FE); };
    // One OK is queued for the single box the test expects at the end.
    prompts_.QueueButton(IDOK);
    CKV210ControlDlg start;
    start.m_nFamily = 1;
    CNumInputsBWDlg page(&start);
    driver.OnNextModal([&](CDialog& d) {
        // With a unit present the picture is 156; the device-change test shows it becoming 158
        // once the unit is gone.
        EXPECT_EQ(driver.BitmapId(d, 1148), 156);
        // With a unit plugged the model radios are disabled, so the board alone decides the model.
        EXPECT_FALSE(driver.Enabled(d, 1017));
        EXPECT_FALSE(driver.Enabled(d, 1018));
        EXPECT_TRUE(driver.Visible(d, 1086));
        // The unit runs 514 on the full board; the same choice needs no programming.
        driver.OnNextModal([&](CDialog& p) { driver.Click(p, 1008); });
        driver.Click(d, 1005);
        EXPECT_EQ(burns(), 0);

        // 515 now, with no data file for it: the programming fails before the unit is touched.
        ClickButton(d, 1086);
        driver.Click(d, 1005);
        EXPECT_EQ(burns(), 0);
        EXPECT_FALSE(driver.Visible(d, 1088));
        EXPECT_EQ(TheSetup().AlgorithmID, 515);  // the record keeps the new id

        // Its data file installed, the unit is programmed and runs 515.
        SimulatedImageSignature image;
        image.algorithmId = 515;
        image.firmwareMajor = 3;
        image.protocolLevel = 13;
        // Writes a signed image for 515, carrying 100 bytes of 0x5A, under the name and folder the
        // programming looks in.
        ASSERT_TRUE(FirmwareFileWriter(3000).SignedImage(image, std::vector<std::uint8_t>(100, 0x5A))
                        .WriteTo((root_ / "install" / "DATA1" / "515_1.dat").string()));
        driver.OnNextModal([&](CDialog& p) { driver.Click(p, 1008); });
        driver.Click(d, 1005);
        EXPECT_EQ(burns(), 1);
        // Reconnecting reads the running algorithm back from the unit, so 515 shows that the
        // programming took effect.
        ASSERT_TRUE(TheProgramLink().Connect(kFamilyKV210));
        EXPECT_EQ(TheProgramLink().m_algorithmId, 515u);
        d.EndDialog(1);
    });
    page.DoModal();
    ASSERT_EQ(prompts_.Shown().size(), 1u);
    EXPECT_EQ(prompts_.Shown()[0].title, "Orvanel SDK");
    EXPECT_EQ(prompts_.Shown()[0].style, MB_ICONEXCLAMATION);
    // rfind with position 0 checks only that the text starts with this line; the rest of the box
    // text is not compared.
    EXPECT_EQ(prompts_.Shown()[0].text.rfind("Program failed to load !  \nYou have to boot the device from its backup:", 0), 0u);
    EXPECT_EQ(opened.size(), 2u);
}

// The simulated unit is a 5509 on the 108 MHz board: the limited board. The page offers it no
// 16 kHz echo canceller and no second channel, not even after a click that would free them on
// the full board, and the id table refuses the 16 kHz choice.
TEST_F(AlgorithmPageTest, TheSlowBoardIsLimitedWhateverItsDsp) {
    // Board code 0: 108 MHz, DSP type 5509; running 515, an id that does not check the box.
    Plug(515);
    CKV210ControlDlg start;
    start.m_nFamily = 1;
    CNumInputsBWDlg page(&start);
    driver.OnNextModal([&](CDialog& d) {
        // The page read the board from the unit when it opened.
        EXPECT_EQ(page.m_HwConfig.clockMHz, 108u);
        EXPECT_EQ(page.m_HwConfig.dspType, 5509u);
        EXPECT_EQ(driver.Checked(d, 1017), BST_CHECKED);
        EXPECT_EQ(driver.Checked(d, 1086), BST_UNCHECKED);
        EXPECT_FALSE(driver.Enabled(d, 1016));
        EXPECT_FALSE(driver.Enabled(d, 1011));
        // On the full board these clicks free 16 kHz and two channels, as the click table's "first
        // channels" and "first bandwidth" rows show. On this board both stay disabled.
        EXPECT_TRUE(ClickButton(d, 1010));
        EXPECT_TRUE(ClickButton(d, 1015));
        EXPECT_FALSE(driver.Enabled(d, 1016));
        EXPECT_FALSE(driver.Enabled(d, 1011));
        // Setting the checks by hand goes round the disabled buttons, so that the id rule itself
        // is tested.
        d.CheckDlgButton(1015, BST_UNCHECKED);
        d.CheckDlgButton(1016, BST_CHECKED);
        std::string refusal;
        EXPECT_EQ(page.DeriveAlgorithmId(refusal), 0);
        EXPECT_EQ(refusal, T1);
        d.EndDialog(1);
    });
    page.DoModal();
}

// An arrow key that moves the choice within a group notifies as a click does: on the echo
// canceller, two channels allow only 8 kHz.
TEST_F(AlgorithmPageTest, ArrowKeysChooseAndNotifyAsAClickDoes) {
    Unplugged();
    TheSetup().AlgorithmID = 523;  // the full board's one-channel 16 kHz echo canceller
    CKV210ControlDlg start;
    start.m_nFamily = 1;
    CNumInputsBWDlg page(&start);
    driver.OnNextModal([&](CDialog& d) {
        EXPECT_EQ(driver.Checked(d, 1016), BST_CHECKED);
        driver.Focus(d, 1010);
        // Down moves both focus and check from 1010 to 1011. That counts as a two-channel click,
        // which checks 8 kHz and disables 16 kHz, as the click table's "second channels" row does.
        driver.PressKey(d, kv::testing::Key::Down);
        EXPECT_TRUE(driver.HasFocus(d, 1011));
        EXPECT_EQ(driver.Checked(d, 1011), BST_CHECKED);
        EXPECT_EQ(driver.Checked(d, 1010), BST_UNCHECKED);
        EXPECT_EQ(driver.Checked(d, 1015), BST_CHECKED);
        EXPECT_FALSE(driver.Enabled(d, 1016));
        d.EndDialog(1);
    });
    page.DoModal();
}

// The start page and the algorithm page lead on from one to the other: Back and Next stand in
// the same order at the same place, and the choices are written in the same size.
TEST_F(AlgorithmPageTest, TheStartPageAndThisPageAgreeOnButtonsAndCaptions) {
    Unplugged();
    TheSetup().AlgorithmID = 514;
    CKV210ControlDlg start;
    driver.OnNextModal([&](CDialog& s) {
        // The start page's Back and Next positions, and the font of control 1000, are the
        // reference that page 2 must match.
        const RECT back = driver.ControlRect(s, 1008);
        const RECT next = driver.ControlRect(s, 1005);
        EXPECT_LT(back.right, next.left) << "Back stands left of Next";
        EXPECT_EQ(back.top, next.top);
        const int size = driver.FontPixelSize(s, 1000);
        const int weight = driver.FontWeight(s, 1000);
        driver.Click(s, 1005);  // page 2
        driver.OnNextModal([&](CDialog& d) {
            EXPECT_EQ(driver.ControlRect(d, 1008).left, back.left);
            EXPECT_EQ(driver.ControlRect(d, 1008).top, back.top);
            EXPECT_EQ(driver.ControlRect(d, 1005).left, next.left);
            EXPECT_EQ(driver.ControlRect(d, 1005).top, next.top);
            // The model, emulation, channel and bandwidth captions must all share the reference
            // size and weight.
            for (int id : {1017, 1018, 1086, 1010, 1011, 1015, 1016}) {
                EXPECT_EQ(driver.FontPixelSize(d, id), size) << id;
                EXPECT_EQ(driver.FontWeight(d, id), weight) << id;
            }
            driver.Click(d, 1008);
        });
        driver.Click(s, 1005);
        s.EndDialog(IDCANCEL);
    });
    start.DoModal();
}

TEST_F(AlgorithmPageTest, AMixerOnTheSmallDspClosesThePageAtOnce) {
    SetupDeviceRig& unit = Plug(514);
    // Replaces the board the constructor set with this configuration, before the page opens.
    unit.device->SetHardwareConfiguration({0x00, 0x00, 0x00, 0x02, 0x00, 0x00});  // 5506 at 108 MHz
    prompts_.QueueButton(IDOK);
    CKV210ControlDlg start;
    start.m_nFamily = 3;
    CNumInputsBWDlg page(&start);
    // The page ends with 100 before any driver callback; the only sign of it is the refusal box
    // checked below.
    EXPECT_EQ(page.DoModal(), 100);
    ASSERT_EQ(prompts_.Shown().size(), 1u);
    EXPECT_EQ(prompts_.Shown()[0].text, "Multi Channel Mixer and Acoustic Echo Canceller can not run on your platform !  ");
}

TEST_F(AlgorithmPageTest, EscapeEndsTheProgram) {
    Unplugged();
    CKV210ControlDlg start;
    start.m_nFamily = 0;
    CNumInputsBWDlg page(&start);
    driver.OnNextModal([&](CDialog& d) {
        EXPECT_EQ(driver.Title(d), "Noise Reduction");
        // Escape ends the whole program with exit code 0, not just the page.
        driver.PressKey(d, kv::testing::Key::Escape);
    });
    page.DoModal();
    EXPECT_EQ(driver.ExitCode(), std::optional<int>(0));
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

// The click rules of the model, emulation, channel and bandwidth controls: from one state, one
// click, the checks and enables of 1010, 1011, 1015, 1016 and 1086 that follow ('1' checked or
// enabled, '0' not).
TEST_F(AlgorithmPageTest, ClickRulesTable) {
    Unplugged();
    struct Row {
        const char* what;
        int family;
        const char* checkedBefore;  // 1010 1011 1015 1016 1086
        const char* enabledBefore;
        int click;
        const char* checkedAfter;
        const char* enabledAfter;
    };
    // The five characters of each string follow ids below. In "emulate off, echo canceller" the
    // checks 10101 become 10100 after clicking 1086: only the emulation clears, and every control
    // is enabled.
    const std::vector<Row> rows = {
        {"emulate on, echo canceller", 1, "01010", "11111", 1086, "10101", "10101"},
        {"emulate on, noise reduction", 0, "01010", "11111", 1086, "10011", "10111"},
        {"emulate on, sound card", 5, "01010", "11111", 1086, "10011", "10111"},
        {"emulate off, noise reduction", 0, "10101", "10101", 1086, "01100", "01111"},
        {"emulate off, sound card", 5, "10101", "10101", 1086, "01100", "01111"},
        {"emulate off, echo canceller", 1, "10101", "10101", 1086, "10100", "11111"},
        {"model S, echo canceller", 1, "01011", "11111", 1017, "10100", "10100"},
        {"model S, mixer", 3, "10100", "10101", 1017, "10100", "10100"},
        {"model T, noise reduction", 0, "10100", "10100", 1018, "01100", "01111"},
        {"second channels, echo canceller", 1, "10010", "11110", 1011, "01100", "11100"},
        {"second bandwidth, echo canceller", 1, "01100", "11110", 1016, "10010", "10110"},
        {"first channels frees 16 kHz", 1, "10100", "11100", 1010, "10100", "11110"},
        {"first bandwidth frees two channels", 1, "10100", "10110", 1015, "10100", "11110"},
        {"first channels while emulating", 1, "10101", "10101", 1010, "10101", "10101"},
    };
    const int ids[] = {1010, 1011, 1015, 1016, 1086};
    CKV210ControlDlg start;
    CNumInputsBWDlg page(&start);
    driver.OnNextModal([&](CDialog& d) {
        for (const Row& r : rows) {
            start.m_nFamily = r.family;
            // The DSP is set to 5507 for every row.
            page.m_HwConfig.dspType = 5507;
            for (int i = 0; i < 5; ++i) {
                d.CheckDlgButton(ids[i], r.checkedBefore[i] == '1' ? BST_CHECKED : BST_UNCHECKED);
                d.GetDlgItem(ids[i])->EnableWindow(r.enabledBefore[i] == '1');
            }
            // Earlier rows can hide or disable these controls, so every row starts with 1086 shown
            // and both model buttons enabled.
            d.GetDlgItem(1086)->ShowWindow(SW_SHOW);
            d.GetDlgItem(1017)->EnableWindow(TRUE);
            d.GetDlgItem(1018)->EnableWindow(TRUE);
            ASSERT_TRUE(ClickButton(d, r.click)) << r.what;
            std::string checked, enabled;
            for (int id : ids) {
                checked += driver.Checked(d, id) == BST_CHECKED ? '1' : '0';
                enabled += driver.Enabled(d, id) ? '1' : '0';
            }
            EXPECT_EQ(checked, r.checkedAfter) << r.what;
            EXPECT_EQ(enabled, r.enabledAfter) << r.what;
        }
        d.EndDialog(1);
    });
    start.m_nFamily = 1;
    page.DoModal();
}

TEST_F(AlgorithmPageTest, ProgressMessagesAndDeviceChangesReachThePage) {
    SetupDeviceRig& unit = Plug(514);
    CKV210ControlDlg start;
    start.m_nFamily = 1;
    CNumInputsBWDlg page(&start);
    driver.OnNextModal([&](CDialog& d) {
        int value = 250;
        // lParam 1 shows the bar with range 0 to the value, 3 sets its position, and 2 hides it.
        // The value is passed through a pointer in wParam.
        d.SendMessage(WM_AUDIO_UPDATE, reinterpret_cast<WPARAM>(&value), 1);
        EXPECT_TRUE(driver.Visible(d, 1087));
        EXPECT_EQ(driver.ProgressRange(d, 1087), std::make_pair(0, 250));
        value = 100;
        d.SendMessage(WM_AUDIO_UPDATE, reinterpret_cast<WPARAM>(&value), 3);
        EXPECT_EQ(driver.ProgressPos(d, 1087), 100);
        d.SendMessage(WM_AUDIO_UPDATE, reinterpret_cast<WPARAM>(&value), 2);
        EXPECT_FALSE(driver.Visible(d, 1087));

        EXPECT_EQ(driver.BitmapId(d, 1148), 156);
        unit.device->Unplug();
        d.PostMessage(WM_DEVICE_EVENT, 0, DEVICE_EVENT_DEVICE_CHANGED);
        // The device event is posted, not sent, so it takes effect only once the queued events are
        // processed. Only then does the picture turn to the unplugged one.
        driver.ProcessEvents();
        EXPECT_EQ(driver.BitmapId(d, 1148), 158);
        d.EndDialog(1);
    });
    page.DoModal();
}

}  // namespace
}  // namespace kv::test
