// The noise-reduction properties dialog: the radio chosen at opening by level or register bits,
// each choice's writes for every kind of caller, de-reverberation, and the older devices.
#include <gtest/gtest.h>

#include <algorithm>

#include "panels/dialogs/CNRProp.h"
#include "tests/panels/dialogs/BlockDialogTest.h"

namespace kv::test {
namespace {

using Words16 = std::vector<std::uint16_t>;
using Bytes = std::vector<std::uint8_t>;
constexpr int kLow = 1123, kMedium = 1124, kHigh = 1125;

class NrPropTest : public BlockDialogTest {
protected:
    // The radio checked when the dialog opens (0 for none), closing it at once.
    int OpeningRadio(CNRProp& dlg) {
        // Starts at -1 rather than 0 so that a missing run of the modal hook shows up as -1, never
        // as 0 (a dialog that opened with no radio checked).
        int radio = -1;
        // The script has to be registered before DoModal, which blocks until the dialog ends. The
        // hook runs inside that call.
        driver.OnNextModal([&](CDialog& d) {
            radio = 0;
            // Keeps the last checked id in Low, Medium, High order, so if two radios were checked
            // the later one would be returned.
            for (int id : {kLow, kMedium, kHigh}) {
                if (driver.Checked(d, id) != 0) radio = id;
            }
            d.EndDialog(IDOK);
        });
        dlg.DoModal();
        return radio;
    }
};

// The radio checked at opening depends only on the level. Each lower bound sits at the midpoint of
// two neighbouring standard values: (3276 + 6553) / 2 = 4914.5, so 4913 is still High and 4914 is
// Medium. Likewise 9829 lies between Medium and Low.
TEST_F(NrPropTest, OpeningRadioByLevelAtTheBounds) {
    struct Row {
        int algorithm;  // 0: no unit
        std::uint16_t level;
        int radio;
    };
    // Row {514, 9830, kLow} shows that a plugged unit other than 540 uses the same bounds as no
    // unit. With 540, High starts from 6553, so 8452 is High.
    const std::vector<Row> rows = {
        // Standard values 13106, 6553, 3276: bounds 4914, 9829, 16382.
        {0, 0, kHigh},       {0, 4913, kHigh},   {0, 4914, kMedium}, {0, 9828, kMedium},
        {0, 9829, kLow},     {0, 9830, kLow},    {0, 16381, kLow},   {0, 16382, 0},
        {0, 20000, 0},       {0, 65535, 0},      {514, 9830, kLow},
        // Algorithm 540: 16383, 10354, 6553: bounds 8453, 13368, 20478.
        {540, 8452, kHigh},  {540, 8453, kMedium}, {540, 13367, kMedium}, {540, 13368, kLow},
        {540, 20477, kLow},  {540, 20478, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.algorithm) + " " + std::to_string(row.level));
        // Rows with algorithm 0 plug nothing, so the dialog's link has no device behind it.
        if (row.algorithm != 0) Plug(static_cast<std::uint16_t>(row.algorithm));
        CNRProp dlg;
        dlg.m_nLevel = row.level;
        // Keeps the opening from reading or showing the de-reverberation control. See the test
        // further down where it is not offered.
        dlg.m_bDeReverberationAvailable = false;
        dlg.m_pLink = &link;
        EXPECT_EQ(OpeningRadio(dlg), row.radio);
        // Every row ends in parameter mode, including the rows with no unit.
        EXPECT_TRUE(dlg.m_bParameterMode);
        // Closing the link and resetting the rig lets the next row's Plug start from a fresh
        // device.
        link.CloseDevice();
        rig.reset();
    }
}

TEST_F(NrPropTest, OlderDevicesShowTheRegisterBits) {
    // Only bits 0x20 and 0x40 choose the radio. 0x40 wins over 0x20 (0x60 is High). 0x9F has
    // neither bit set, so it is Low whatever its other bits are.
    for (auto [bits, radio] : {std::pair<std::uint8_t, int>{0x00, kLow}, {0x20, kMedium}, {0x40, kHigh},
                               {0x60, kHigh}, {0x9F, kLow}}) {
        SCOPED_TRACE(static_cast<int>(bits));
        Plug(514, 12);
        Device().outAmpBits = bits & 0x7F;
        Device().SetJumperJ5((bits & 0x80) != 0);
        CNRProp dlg;
        dlg.m_nLevel = 3276;  // would be High by level
        dlg.m_bDeReverberationAvailable = false;
        dlg.m_pLink = &link;
        EXPECT_EQ(OpeningRadio(dlg), radio);
        // A protocol level of 12 puts the dialog in register mode even though a level was given.
        EXPECT_FALSE(dlg.m_bParameterMode);
        EXPECT_EQ(dlg.m_nRegister, bits);
        link.CloseDevice();
        rig.reset();
    }
}

TEST_F(NrPropTest, EachChoiceIsWrittenWhereTheCallersReducerKeepsItsLevel) {
    struct Row {
        const char* caller;
        int algorithm;
        bool farEnd;
        int channel;
        int click;
        std::uint16_t level;
        std::vector<std::pair<int, int>> written;  // page, parameter
        const char* group;
        const char* title;
    };
    const char* mic = "Michrophone Noise Reduction Properties";
    const char* spk = "Speaker Noise Reduction Properties";
    const char* plain = " Noise Reduction Level ";
    // On page 2 the channel parameters step by five (6, 11, 16, 21). Algorithms 514, 517 and 540
    // also write parameter 17 on page 3. For 540, High writes 6553 instead of 3276.
    const std::vector<Row> rows = {
        {"far end", 514, true, 0, kHigh, 3276, {{2, 1}}, plain, spk},
        {"microphone, echo canceller", 514, false, 0, kMedium, 6553, {{2, 6}, {3, 17}}, plain, mic},
        {"microphone, stereo", 517, false, 0, kLow, 13106, {{2, 6}, {3, 17}}, plain, mic},
        {"microphone, 540", 540, false, 0, kHigh, 6553, {{2, 6}, {3, 17}}, plain, mic},
        {"microphone, sound card", 526, false, 0, kHigh, 3276, {{2, 6}}, plain, mic},
        {"channel 1", 513, false, 1, kHigh, 3276, {{2, 6}}, "Channel 1 Noise Reduction Level", mic},
        {"channel 2", 513, false, 2, kMedium, 6553, {{2, 11}}, "Channel 2 Noise Reduction Level", mic},
        {"channel 3", 513, false, 3, kLow, 13106, {{2, 16}}, "Channel 3 Noise Reduction Level", mic},
        {"channel 4", 513, false, 4, kHigh, 3276, {{2, 21}}, "Channel 4 Noise Reduction Level", mic},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.caller);
        Plug(static_cast<std::uint16_t>(row.algorithm));
        CNRProp dlg;
        dlg.m_bFarEnd = row.farEnd;
        dlg.m_nChannel = row.channel;
        dlg.m_bDeReverberationAvailable = false;
        // 20000 is above every bound, so no radio starts checked and the first click is always a
        // change.
        dlg.m_nLevel = 20000;  // no radio
        dlg.m_pLink = &link;
        driver.OnNextModal([&](CDialog& d) {
            EXPECT_EQ(driver.Title(d), row.title);
            EXPECT_EQ(driver.Text(d, 1220), row.group);
            // Drains what the opening sent, so the next Sent() holds only this click's messages.
            Sent();
            driver.Click(d, row.click);
            std::vector<std::pair<int, int>> written;
            for (const Bytes& b : Sent()) {
                // In each 8-byte message, bytes 3 and 4 give the page and parameter, and bytes 6
                // and 7 give the level, high byte first.
                ASSERT_EQ(b.size(), 8u);
                EXPECT_EQ(b[1], 0x0C);  // one value each
                EXPECT_EQ(b[6] << 8 | b[7], row.level);
                written.emplace_back(b[3], b[4]);
            }
            EXPECT_EQ(written, row.written);
            driver.Click(d, row.click);  // the checked radio again: said again
            EXPECT_EQ(Sent().size(), row.written.size());
            // Id 1 is the OK button.
            driver.Click(d, 1);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_nLevel, row.level);
        // The device holds exactly one value, the chosen level, at each place that was written.
        for (auto [page, param] : row.written) {
            EXPECT_EQ(Device().ParameterValues(static_cast<std::uint8_t>(page), static_cast<std::uint8_t>(param)),
                      std::vector<std::uint16_t>{row.level});
        }
        link.CloseDevice();
        rig.reset();
    }
}

// Without Plug the link has no unit, yet a click still sets m_nLevel.
TEST_F(NrPropTest, WithoutAUnitTheLevelStillChanges) {
    CNRProp dlg;
    dlg.m_nLevel = 9830;
    dlg.m_pLink = &link;
    driver.OnNextModal([&](CDialog& d) {
        EXPECT_EQ(driver.Checked(d, kLow), 1);
        // With m_bDeReverberationAvailable left at its default, control 1162 is shown.
        EXPECT_TRUE(driver.Visible(d, 1162));
        driver.Click(d, kHigh);
        driver.CloseBox(d);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // Closing with the close box returns IDCANCEL but keeps the level that was clicked.
    EXPECT_EQ(dlg.m_nLevel, 3276);
}

// The box follows the switch the unit reports, not the m_bDeReverberation passed in. Each click
// sends one word: checking turns switch 18 on, and a second click sends the other word.
TEST_F(NrPropTest, DeReverberationReadsTheUnitAndSwitchesBlock18) {
    Plug(512);
    Device().SetSwitch(18, false);
    CNRProp dlg;
    dlg.m_nChannel = 1;
    dlg.m_bDeReverberation = true;  // the panel's flag; the unit says otherwise
    dlg.m_nLevel = 9830;
    dlg.m_pLink = &link;
    driver.OnNextModal([&](CDialog& d) {
        EXPECT_EQ(Words(), (Words16{CMD_QUERY_MODE, 0x8092}));
        EXPECT_EQ(driver.Checked(d, 1162), 0);
        driver.Click(d, 1162);
        EXPECT_EQ(Words(), Words16{0x8412});
        EXPECT_TRUE(Device().SwitchOn(18));
        driver.Click(d, 1162);
        EXPECT_EQ(Words(), Words16{0x8612});
        driver.Click(d, 1162);
        // Drains the third click's word, which checks the box again before OK.
        Words();
        driver.Click(d, 1);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // At OK the flag is taken from the box, which ends checked after three clicks.
    EXPECT_TRUE(dlg.m_bDeReverberation);
    EXPECT_TRUE(Device().SwitchOn(18));
}

TEST_F(NrPropTest, DeReverberationNotOfferedIsNeitherReadNorShown) {
    Plug(514);
    CNRProp dlg;
    dlg.m_bDeReverberationAvailable = false;
    dlg.m_pLink = &link;
    driver.OnNextModal([&](CDialog& d) {
        // When de-reverberation is not offered, the opening sends only the mode query, without the
        // second word the test above sees.
        EXPECT_EQ(Words(), Words16{CMD_QUERY_MODE});
        EXPECT_FALSE(driver.Visible(d, 1162));
        d.EndDialog(IDOK);
    });
    dlg.DoModal();
}

// Each click sends one word for bit 0x20 and one for bit 0x40. The high byte is 0x27 where the bit
// ends set and 0x26 where it ends clear. Bit 0x01 of the register is never touched.
TEST_F(NrPropTest, OlderDevicesTakeTheLevelAsOutputRegisterBits) {
    struct Row {
        int click;
        Words16 words;
        std::uint8_t bits;
    };
    const std::vector<Row> rows = {
        {kHigh, {0x2620, 0x2740}, 0x41},
        {kLow, {0x2620, 0x2640}, 0x01},
        {kMedium, {0x2720, 0x2640}, 0x21},
    };
    Plug(514, 12);
    Device().outAmpBits = 0x21;
    CNRProp dlg;
    dlg.m_nLevel = 9830;
    dlg.m_bDeReverberationAvailable = false;
    dlg.m_pLink = &link;
    driver.OnNextModal([&](CDialog& d) {
        // 0x21 has bit 0x20 set, so Medium is checked even though level 9830 would be Low.
        EXPECT_EQ(driver.Checked(d, kMedium), 1);
        Words();
        for (const Row& row : rows) {
            driver.Click(d, row.click);
            EXPECT_EQ(Words(), row.words) << row.click;
            EXPECT_EQ(Device().outAmpBits, row.bits) << row.click;
        }
        driver.Click(d, 1);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The last click was Medium, which leaves 0x21, so m_nRegister matches the device.
    EXPECT_EQ(dlg.m_nRegister, 0x21);
    EXPECT_EQ(dlg.m_nLevel, 9830);  // untouched in register mode
}

TEST_F(NrPropTest, OlderDevicesCannotControlTheFarEnd) {
    Plug(514, 12);
    prompts_.QueueButton(IDOK);
    CNRProp dlg;
    dlg.m_bFarEnd = true;
    dlg.m_bDeReverberationAvailable = false;
    dlg.m_nLevel = 9830;
    dlg.m_pLink = &link;
    driver.OnNextModal([&](CDialog& d) {
        // All three radios are disabled, and Low is checked for a register of 0.
        for (int id : {kLow, kMedium, kHigh}) EXPECT_FALSE(driver.Enabled(d, id));
        EXPECT_EQ(driver.Checked(d, kLow), 1);
        d.EndDialog(IDOK);
    });
    dlg.DoModal();
    ASSERT_EQ(prompts_.Shown().size(), 1u);
    EXPECT_EQ(prompts_.Shown()[0].text, "Noise reduction control of far-end signal is not supported in this version.");
    EXPECT_EQ(prompts_.Shown()[0].title, "Noise Reduction Properties");
    EXPECT_EQ(prompts_.Shown()[0].style, MB_OK | MB_ICONINFORMATION);
    EXPECT_NE(prompts_.Shown()[0].owner, nullptr);
    EXPECT_EQ(dlg.m_nRegister, 0);
}

// No link and no Plug here. Level 6553 shows Medium checked, and channel 3 also shows the
// de-reverberation control.
TEST_F(NrPropTest, Screenshots) {
    for (int channel : {0, 3}) {
        CNRProp dlg;
        dlg.m_nChannel = channel;
        dlg.m_bDeReverberationAvailable = channel != 0;
        dlg.m_nLevel = 6553;
        driver.OnNextModal([&](CDialog& d) {
            EXPECT_TRUE(driver.SaveScreenshot(d, ScreenshotPath("160-noise-reduction-" + std::to_string(channel))));
            d.EndDialog(IDOK);
        });
        dlg.DoModal();
    }
}

}  // namespace
}  // namespace kv::test
