// The colour-filter presets and their dialog: the tables (symmetric, the taps units already carry,
// shaped as their names say), the opening match, what a click sends, and OK, Cancel and the close
// box.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "app/SetupRecord.h"
#include "panels/dialogs/CColorFiltersDlg.h"
#include "app/ColorFilterPresets.h"
#include "tests/panels/dialogs/BlockDialogTest.h"

namespace kv::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
// Indices into a preset set, in the order of kColorFilterNames: 0 is "Flat (default)" and 7 is
// "Dull", as checked below.
constexpr int kFlat = 0, kVocal = 1, kClassic = 2, kPop = 3, kBass = 4, kStrings = 5, kMid = 6, kDull = 7;

// The gain of a preset at f, in dB.
double GainDb(const ColorFilterTaps& h, double f, double rate) {
    // Evaluates the filter's frequency response at f, the sum of h[n]·e^(−j2πfn/rate), then scales
    // its magnitude by 32767. Flat (h[0]=32767, all other taps 0) gives re=32767 and im=0, so it
    // reads 20·log10(1) = 0 dB at every f.
    double re = 0, im = 0;
    for (int n = 0; n < kColorFilterTaps; ++n) {
        re += h[n] * std::cos(2 * M_PI * f / rate * n);
        im -= h[n] * std::sin(2 * M_PI * f / rate * n);
    }
    return 20 * std::log10(std::hypot(re, im) / 32767.0);
}

// The block a filter goes out as: header, then the taps in the order given.
std::vector<Bytes> FilterBlock(std::uint8_t param, const std::int16_t* taps, const std::vector<int>& order) {
    // One header message carrying param and the tap count, then one 8-byte message per tap with
    // its index and its value as a big-endian 16-bit two's-complement word. A tap of -22 becomes
    // 0xFFEA and is sent as 0xFF, 0xEA.
    std::vector<Bytes> sent{{0xF0, 0x0E, 0x03, 1, param, static_cast<std::uint8_t>(order.size()), 0, 0}};
    for (int i : order) {
        const auto v = static_cast<std::uint16_t>(taps[i]);
        sent.push_back({0xF0, 0x0E, 0x00, 1, param, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(v >> 8),
                        static_cast<std::uint8_t>(v)});
    }
    return sent;
}
// Plain order 0, 1, …, n−1.
std::vector<int> InOrder(int n) {
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    return order;
}
// Starts at the middle tap and alternates right, then left, outward. For n=65: 32, 33, 31, 34, 30,
// … 64, 0, which is 65 indices in all.
std::vector<int> CentreOut(int n) {
    std::vector<int> order{n / 2};
    for (int k = 1; k <= n / 2; ++k) {
        order.push_back(n / 2 + k);
        order.push_back(n / 2 - k);
    }
    return order;
}

// Pins exact tap values for three presets of each bandwidth set: the main tap, its two neighbours
// and tap 0. The neighbours differ by 1 or 2, within the symmetry tolerance of the next test.
TEST(ColorFilterPresets, TheTapsUnitsAlreadyCarry) {
    struct Row {
        int bandwidth, preset, main, mainTap, left, right, first;
    };
    const std::vector<Row> rows = {
        {1, kVocal, 30, 32767, 3725, 3724, -22},  {1, kClassic, 32, 26983, -5230, -5229, 273},
        {1, kDull, 32, 13899, 4537, 4536, -81},   {2, kVocal, 32, 32767, 2947, 2945, -66},
        {2, kClassic, 32, 32767, -9008, -9007, 342}, {2, kDull, 32, 10044, 4679, 4678, -14},
    };
    for (const Row& r : rows) {
        const ColorFilterTaps& h = ColorFilterSet(r.bandwidth)[r.preset];
        EXPECT_EQ(h[r.main], r.mainTap) << r.bandwidth << " " << r.preset;
        EXPECT_EQ(h[r.main - 1], r.left);
        EXPECT_EQ(h[r.main + 1], r.right);
        EXPECT_EQ(h[0], r.first);
    }
}

TEST(ColorFilterPresets, FlatPassesAndTheOthersAreLinearPhase) {
    EXPECT_STREQ(kColorFilterNames[0], "Flat (default)");
    EXPECT_STREQ(kColorFilterNames[7], "Dull");
    for (int bandwidth : {1, 2}) {
        const auto& set = ColorFilterSet(bandwidth);
        ColorFilterTaps flat{};
        flat[0] = 32767;
        EXPECT_EQ(set[kFlat], flat);
        for (int p = 1; p < kColorFilterPresets; ++p) {
            SCOPED_TRACE(std::to_string(bandwidth) + " " + kColorFilterNames[p]);
            EXPECT_EQ(kColorFilterLengths[p], 65);
            // The main tap is the one of largest magnitude. max_element returns the first of equal
            // maxima, so a tie picks the lower index.
            const int main = static_cast<int>(std::max_element(set[p].begin(), set[p].end(),
                                                                [](int a, int b) { return std::abs(a) < std::abs(b); }) -
                                              set[p].begin());
            // Mirrored pairs are compared only while both indices stay inside the table. A
            // difference of up to 2 is allowed for rounding.
            for (int k = 1; k <= main && main + k < kColorFilterTaps; ++k) {
                EXPECT_LE(std::abs(set[p][main - k] - set[p][main + k]), 2) << k;
            }
            // Every tap past the mirror of tap 0 must be zero. With main 32 the nonzero span is
            // taps 0 to 64; with main 30 (set 1 Vocal) taps 61 to 64 must be zero.
            for (int n = 2 * main + 1; n < kColorFilterTaps; ++n) EXPECT_EQ(set[p][n], 0) << n;
            // Written centre-out, never as a plain block.
            EXPECT_LT(std::abs(set[p][0]), 20001);
        }
    }
}

TEST(ColorFilterPresets, EachResponseDoesWhatItsNameSays) {
    for (int bandwidth : {1, 2}) {
        SCOPED_TRACE(bandwidth);
        const auto& set = ColorFilterSet(bandwidth);
        // Set 1 is evaluated at a 16000 Hz rate and set 2 at 32000 Hz, so the same frequency in Hz
        // falls at a different fraction of each table's band.
        const double rate = bandwidth == 1 ? 16000 : 32000;
        auto g = [&](int p, double f) { return GainDb(set[p], f, rate); };
        for (double f : {50.0, 1000.0, 7000.0}) EXPECT_NEAR(g(kFlat, f), 0.0, 0.01);
        // Bass Lift: above 0 dB below 200 Hz, about 0 dB from 1 kHz.
        EXPECT_GT(g(kBass, 100), 4.0);
        EXPECT_GT(g(kBass, 190), 3.0);
        EXPECT_NEAR(g(kBass, 1000), 0.0, 1.0);
        EXPECT_NEAR(g(kBass, 3000), 0.0, 1.0);
        // Vocal Boost: the voice's presence band above the lows and the top.
        EXPECT_GT(g(kVocal, 2500), g(kVocal, 200) + 2.5);
        EXPECT_GT(g(kVocal, 2500), g(kVocal, 7000) + 2.5);
        EXPECT_GT(g(kVocal, 2500), 1.5);
        // Mid Boost: the middle above both ends.
        EXPECT_GT(g(kMid, 1200), 3.0);
        EXPECT_GT(g(kMid, 1200), g(kMid, 150) + 4.0);
        EXPECT_GT(g(kMid, 1200), g(kMid, 6000) + 4.0);
        // Pop: punch in the low middle, the top held back.
        EXPECT_GT(g(kPop, 500), 3.0);
        EXPECT_LT(g(kPop, 6000), -1.0);
        // Strings: brilliance over a lean low end.
        EXPECT_GT(g(kStrings, 5500), g(kStrings, 250) + 5.0);
        EXPECT_GT(g(kStrings, 5500), 0.5);
        // Classic: thin lows, open top.
        EXPECT_LT(g(kClassic, 150), -8.0);
        EXPECT_GT(g(kClassic, 7000), -0.5);
        // Dull: the top cut by 10 dB and more, the lows untouched.
        EXPECT_NEAR(g(kDull, 200), 0.0, 0.5);
        EXPECT_LT(g(kDull, 6000), -10.0);
        // No preset boosts anywhere by more than it can hold without clipping a full-scale tone.
        for (int p = 0; p < kColorFilterPresets; ++p) {
            // Sweeps in 10% steps from 50 Hz up to just below half the rate, applying the 6.5 dB
            // ceiling to every preset, Flat included.
            for (double f = 50; f < rate / 2; f *= 1.1) EXPECT_LT(g(p, f), 6.5) << kColorFilterNames[p] << " " << f;
        }
    }
}

class ColorFiltersTest : public BlockDialogTest {
protected:
    // The setup's microphone filter set to a preset of a set.
    void HoldPreset(int bandwidth, int preset) {
        // Always sets the length to 65, whatever the preset. A test that needs another length
        // overwrites it afterwards.
        const ColorFilterTaps& taps = ColorFilterSet(bandwidth)[preset];
        std::copy(taps.begin(), taps.end(), TheSetup().MicColorFilter.begin());
        TheSetup().MicColorFilterLen = 65;
    }
    // Points the dialog at the setup record's own microphone or speaker taps and length, and at
    // the fixture's link. The tests then check TheSetup() after closing to see what OK or Cancel
    // left there.
    void Prepare(CColorFiltersDlg& dlg, bool microphone = true) {
        dlg.m_bMicrophone = microphone;
        dlg.m_pCoefficients = microphone ? TheSetup().MicColorFilter.data() : TheSetup().SpkColorFilter.data();
        dlg.m_nLength = microphone ? TheSetup().MicColorFilterLen : TheSetup().SpkColorFilterLen;
        dlg.m_pLink = &link;
    }
    // Returns the last preset whose radio is checked, or -1 when none is, which is how a failed
    // match shows.
    int CheckedPreset(CDialog& d) {
        int checked = -1;
        for (int i = 0; i < kColorFilterPresets; ++i) {
            if (driver.Checked(d, CColorFiltersDlg::kPresetIds[i]) != 0) checked = i;
        }
        return checked;
    }
};

TEST_F(ColorFiltersTest, OpeningFindsThePresetOfTheSetupsFilter) {
    for (int bandwidth : {1, 2}) {
        for (int preset = 0; preset < kColorFilterPresets; ++preset) {
            SCOPED_TRACE(std::to_string(bandwidth) + " " + kColorFilterNames[preset]);
            TheSetup().Bandwidth = static_cast<std::uint8_t>(bandwidth);
            HoldPreset(bandwidth, preset);
            CColorFiltersDlg dlg;
            Prepare(dlg);
            driver.OnNextModal([&](CDialog& d) {
                EXPECT_EQ(CheckedPreset(d), preset);
                EXPECT_EQ(driver.Text(d, CColorFiltersDlg::kPresetIds[preset]), kColorFilterNames[preset]);
                d.EndDialog(IDOK);
            });
            dlg.DoModal();
            EXPECT_EQ(dlg.m_nOpening, preset);
        }
    }
    // match is the preset expected checked on opening, or -1 for none.
    struct Row {
        const char* what;
        int bandwidth, heldSet, heldPreset, length, match;
    };
    const std::vector<Row> rows = {
        {"set 1's Pop at 16 kHz bandwidth", 2, 1, kPop, 65, -1},
        {"length 0", 1, 1, kFlat, 0, -1},
        {"a length no preset has", 1, 1, kFlat, 64, -1},
        {"an unknown bandwidth: the first of the length", 3, 1, kDull, 65, kFlat},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        TheSetup().Bandwidth = static_cast<std::uint8_t>(r.bandwidth);
        HoldPreset(r.heldSet, r.heldPreset);
        // Overrides the 65 that HoldPreset just wrote.
        TheSetup().MicColorFilterLen = static_cast<std::int16_t>(r.length);
        CColorFiltersDlg dlg;
        Prepare(dlg);
        driver.OnNextModal([&](CDialog& d) {
            EXPECT_EQ(CheckedPreset(d), r.match);
            d.EndDialog(IDOK);
        });
        dlg.DoModal();
    }
    // A tap off by one is another filter.
    TheSetup().Bandwidth = 1;
    HoldPreset(1, kStrings);
    // Tap 40 is nudged by one. Matching with length 65 at bandwidth 1 must then find nothing, so
    // every tap has to agree exactly.
    TheSetup().MicColorFilter[40] += 1;
    EXPECT_EQ(CColorFiltersDlg::MatchPreset(TheSetup().MicColorFilter.data(), 65, 1), -1);
}

TEST_F(ColorFiltersTest, AClickSendsThePresetAtOnceAndOkKeepsIt) {
    Plug();
    // Bandwidth 2 with the speaker filter, whose length starts at 0, so the dialog opens with no
    // preset checked.
    TheSetup().Bandwidth = 2;
    CColorFiltersDlg dlg;
    Prepare(dlg, false);
    driver.OnNextModal([&](CDialog& d) {
        EXPECT_EQ(driver.Title(d), "Speaker Color Filter");
        EXPECT_EQ(CheckedPreset(d), -1);
        // Drains the traffic so far, so each comparison below sees only what one click sent. Param
        // 0 is the speaker path here; the microphone tests expect param 3.
        Sent();
        // Flat's first tap is too large for the centre-out form: a plain block.
        driver.Click(d, CColorFiltersDlg::kPresetIds[kFlat]);
        EXPECT_EQ(Sent(), FilterBlock(0, ColorFilterSet(2)[kFlat].data(), InOrder(65)));
        driver.Click(d, CColorFiltersDlg::kPresetIds[kDull]);
        EXPECT_EQ(Sent(), FilterBlock(0, ColorFilterSet(2)[kDull].data(), CentreOut(65)));
        EXPECT_EQ(TheSetup().SpkColorFilterLen, 0);  // the setup waits for OK
        driver.Click(d, 1);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nLength, 65);
    const ColorFilterTaps& dull = ColorFilterSet(2)[kDull];
    EXPECT_TRUE(std::equal(dull.begin(), dull.end(), TheSetup().SpkColorFilter.begin()));
    // Reads back what the unit stored for group 1, param 0. The values come as unsigned words and
    // are cast to int16 so they compare equal to the signed taps.
    const std::vector<std::uint16_t> stored = Device().ParameterValues(1, 0);
    ASSERT_EQ(stored.size(), 65u);
    for (int i = 0; i < 65; ++i) EXPECT_EQ(static_cast<std::int16_t>(stored[i]), dull[i]) << i;
}

TEST_F(ColorFiltersTest, OkAfterFlatStoresItsTapsAndWithoutAClickKeepsTheSetup) {
    // First round: OK with no preset clicked and length 0 must leave the length at 0.
    TheSetup().MicColorFilterLen = 0;
    {
        CColorFiltersDlg dlg;
        Prepare(dlg);
        driver.OnNextModal([&](CDialog& d) { driver.Click(d, 1); });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_nLength, 0);
    }
    // Fills every tap with 77, so any tap Flat fails to overwrite would show. Enter then closes
    // the dialog the same way OK does.
    TheSetup().MicColorFilter.fill(77);
    CColorFiltersDlg dlg;
    Prepare(dlg);
    driver.OnNextModal([&](CDialog& d) {
        driver.Click(d, CColorFiltersDlg::kPresetIds[kFlat]);
        driver.PressKey(d, kv::testing::Key::Enter);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nLength, 65);
    // Flat is a unit impulse: 32767 first, zeros after.
    EXPECT_EQ(TheSetup().MicColorFilter[0], 32767);
    EXPECT_TRUE(std::all_of(TheSetup().MicColorFilter.begin() + 1, TheSetup().MicColorFilter.end(),
                            [](std::int16_t v) { return v == 0; }));
}

TEST_F(ColorFiltersTest, CancelAndTheCloseBoxPutTheSetupsFilterBack) {
    enum How { CancelButton, Escape, CloseBox };
    for (How how : {CancelButton, Escape, CloseBox}) {
        // The enum value is traced as its number: 0 is the Cancel button, 1 is Escape, 2 is the
        // close box.
        SCOPED_TRACE(how);
        // Each pass plugs a fresh unit and drops it at the end, so the next Plug starts with no
        // traffic left over.
        Plug();
        TheSetup().Bandwidth = 1;
        HoldPreset(1, kStrings);
        auto close = [&](CDialog& d) {
            if (how == CancelButton) driver.Click(d, 2);
            if (how == Escape) driver.PressKey(d, kv::testing::Key::Escape);
            if (how == CloseBox) driver.CloseBox(d);
        };
        // Nothing tried: nothing written.
        CColorFiltersDlg untouched;
        Prepare(untouched);
        driver.OnNextModal([&](CDialog& d) {
            Sent();
            close(d);
            EXPECT_TRUE(Sent().empty());
        });
        // All three ways of closing are expected to make DoModal return 0.
        EXPECT_EQ(untouched.DoModal(), 0);

        // Pop tried: the setup's Strings goes back.
        CColorFiltersDlg dlg;
        Prepare(dlg);
        driver.OnNextModal([&](CDialog& d) {
            driver.Click(d, CColorFiltersDlg::kPresetIds[kPop]);
            Sent();
            close(d);
            // Closing sends the setup's Strings taps back to the microphone path (param 3),
            // centre-out, so Pop no longer sits on the unit.
            EXPECT_EQ(Sent(), FilterBlock(3, ColorFilterSet(1)[kStrings].data(), CentreOut(65)));
        });
        EXPECT_EQ(dlg.DoModal(), 0);
        EXPECT_EQ(dlg.m_nLength, 65);
        EXPECT_EQ(TheSetup().MicColorFilter[32], ColorFilterSet(1)[kStrings][32]);
        link.CloseDevice();
        rig.reset();
    }
}

// With length 0 held, Cancel after trying Bass restores an empty filter. Only a header with count
// 0 goes out, and the unit's 65 preloaded fives are gone afterwards.
TEST_F(ColorFiltersTest, CancelOfAnEmptyFilterSendsAHeaderWithoutTaps) {
    Plug();
    Device().SetParameterValues(1, 3, std::vector<std::uint16_t>(65, 5));
    TheSetup().MicColorFilterLen = 0;
    CColorFiltersDlg dlg;
    Prepare(dlg);
    driver.OnNextModal([&](CDialog& d) {
        driver.Click(d, CColorFiltersDlg::kPresetIds[kBass]);
        Sent();
        driver.Click(d, 2);
        EXPECT_EQ(Sent(), (std::vector<Bytes>{{0xF0, 0x0E, 0x03, 1, 3, 0, 0, 0}}));
    });
    dlg.DoModal();
    EXPECT_TRUE(Device().ParameterValues(1, 3).empty());
    // The unit has room for 65 taps a path, and says so for more.
    const std::vector<std::uint16_t> longer(66, 1);
    // 66 taps are refused with -4, and the stored values stay empty.
    EXPECT_EQ(link.SetParameter(1, 3, longer.data(), 66), -4);
    EXPECT_TRUE(Device().ParameterValues(1, 3).empty());
}

TEST_F(ColorFiltersTest, Screenshot) {
    TheSetup().Bandwidth = 1;
    // Set 1's Vocal is held, so the screenshot shows a checked preset.
    HoldPreset(1, kVocal);
    CColorFiltersDlg dlg;
    Prepare(dlg);
    driver.OnNextModal([&](CDialog& d) {
        EXPECT_TRUE(driver.SaveScreenshot(d, ScreenshotPath("178-color-filters")));
        d.EndDialog(IDOK);
    });
    dlg.DoModal();
}

}  // namespace
}  // namespace kv::test
