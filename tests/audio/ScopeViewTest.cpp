// The scope strips on a small dialog run headless: the trace the views keep, the trigger search,
// and what reaches the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "audio/COSCView.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/testing/DialogDriver.h"
#include "res/ResourceStore.h"

namespace kv::test {
namespace {

using kv::testing::DialogDriver;
using Samples = std::vector<std::int16_t>;

// Control ids from dialog 990: 1142 and 1144 are the two 160 x 64 strips, 1145 has zero width and
// 1146 has zero height, so views on those two can be checked against empty sizes.
constexpr int kScope = 1142;
constexpr int kOther = 1144;
constexpr int kNoWidth = 1145;
constexpr int kNoHeight = 1146;
constexpr int kLabel = 1000;
// kW and kH repeat the size that dialog 990 gives strips 1142 and 1144, so the tests can predict
// columns, points and rows without asking the control.
constexpr int kW = 160;
constexpr int kH = 64;
constexpr int kTop = 0;      // row of 32767
constexpr int kMiddle = 32;  // row of 0
constexpr int kBottom = 64;  // row of −32767

// Registers dialog 990 once per process, because the static lambda runs only on the first call;
// later SetUp calls reuse the stored resource, and a parse error is reported by the first test
// that runs.
void LoadScopeDialog() {
    static const bool loaded = []() {
        std::string error;
        const bool ok = res::ResourceStore::Instance().Add(res::ResourceKind::Dialog, 990,
            "dialog 990\n"
            "caption \"Scopes\"\n"
            "size 380 190\n"
            "control 1142 owner \"\"  10  10 160 64\n"
            "control 1144 owner \"\"  10 100 160 64\n"
            "control 1145 owner \"\" 200  10   0 64\n"
            "control 1146 owner \"\" 200 100 160  0\n"
            "control 1000 text \"Level\" 200 150 100 16\n"
            "control 1001 button \"OK\" 300 150 60 20\n",
            &error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }();
    (void)loaded;
}

// The six views cover every Create outcome: four static controls, id 4711 which the dialog lacks,
// and 1001 which is a button; `created` keeps the six results in that order.
class CScopeTestDlg : public CDialog {
public:
    CScopeTestDlg() : CDialog(990) {}
    COSCView m_Scope, m_Other, m_NoWidth, m_NoHeight, m_Missing, m_NotStatic;
    std::vector<int> created;

protected:
    // The base call comes first so the dialog's controls exist before each Create looks its id up.
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        created = {m_Scope.Create(this, kScope), m_Other.Create(this, kOther), m_NoWidth.Create(this, kNoWidth),
                   m_NoHeight.Create(this, kNoHeight), m_Missing.Create(this, 4711), m_NotStatic.Create(this, 1001)};
        return TRUE;
    }
};

class ScopeViewTest : public ::testing::Test {
protected:
    void SetUp() override { LoadScopeDialog(); }

    // Runs `body` on the open test dialog.
    void WithDialog(const std::function<void(CScopeTestDlg&)>& body) {
        CScopeTestDlg dlg;
        driver.OnNextModal([&](CDialog& d) {
            body(dlg);
            d.EndDialog(0);
        });
        dlg.DoModal();
    }

    // Constant builds n copies of v; Row converts a sample to a row of a kH-high strip; Ys keeps
    // only the y of each trace point, since x is checked separately.
    static Samples Constant(int n, int v) { return Samples(static_cast<std::size_t>(n), static_cast<std::int16_t>(v)); }
    static int Row(int v) { return COSCView::SampleRow(v, kH); }
    static std::vector<int> Ys(const COSCView& view) {
        std::vector<int> ys;
        for (const POINT& p : view.Trace()) ys.push_back(p.y);
        return ys;
    }

    DialogDriver driver;
};

// Full scale maps to rows 0 and 64, and -32768 shares the bottom row with -32767. 1023 lands one
// row above the middle and -1024 one row below it.
TEST_F(ScopeViewTest, SamplesMapOntoRowsFromTheBottomUp) {
    struct Case { int sample; int row; };
    for (const Case& c : {Case{32767, kTop}, Case{0, kMiddle}, Case{-32767, kBottom}, Case{-32768, kBottom},
                          Case{1023, 31}, Case{-1024, 33}}) {
        EXPECT_EQ(COSCView::SampleRow(c.sample, kH), c.row) << c.sample;
    }
}

// Before any Reset a view holds two points per column, each at x = index / 2 and on the middle
// row, and shows one sample per column. FromHandle returning the member's own address shows the
// view is bound to its control.
TEST_F(ScopeViewTest, CreateFindsOnlyStaticControlsAndStartsFlatAtOneSamplePerColumn) {
    WithDialog([&](CScopeTestDlg& dlg) {
        EXPECT_EQ(dlg.created, (std::vector<int>{1, 1, 1, 1, 0, 0}));
        EXPECT_EQ(CWnd::FromHandle(dlg.GetDlgItem(kScope)->GetSafeHwnd()), &dlg.m_Scope);
        EXPECT_EQ(dlg.m_Scope.SamplesPerView(), kW);
        ASSERT_EQ(dlg.m_Scope.Trace().size(), 2u * kW);
        for (std::size_t i = 0; i < dlg.m_Scope.Trace().size(); ++i) {
            EXPECT_EQ(dlg.m_Scope.Trace()[i], (POINT{static_cast<int>(i / 2), kMiddle})) << i;
        }
        // Before any Reset a buffer of one sample per column fills the whole width.
        Samples full = Constant(kW, 32767);
        dlg.m_Scope.Display(full.data(), kW, "");
        EXPECT_EQ(Ys(dlg.m_Scope), std::vector<int>(2 * kW, kTop));
    });
}

// Buffers of several lengths after a full buffer of +16000: which points the new samples take.
TEST_F(ScopeViewTest, NewSamplesEnterAtTheRightAndOlderOnesScrollLeft) {
    // Every case first fills one whole view with +16000 (rows `old`), then displays `count`
    // samples of -16000; only the rightmost freshPoints points may change.
    const int old = Row(16000);
    const int fresh = Row(-16000);
    struct Case {
        const char* name;
        int samplesPerView;
        int count;
        int freshPoints;  // points at the right that show the new buffer
    };
    // Worked cases: with 320 samples per view, 160 samples are half a view, so 80 columns or 160
    // points. With 40 per view, 20 samples are also half. With 139264 per view, one column holds
    // 870.4 samples and 13926 samples make the last 16 columns.
    const Case cases[] = {
        {"exactly one view replaces the whole trace", 2 * kW, 2 * kW, 2 * kW},
        {"half a view scrolls by half the width", 2 * kW, kW, kW},
        {"a longer buffer uses one view of it", 2 * kW, 5 * kW, 2 * kW},
        {"fewer samples than columns", kW / 4, kW / 8, kW},
        {"a view of the panels' size", 139264, 139264, 2 * kW},
        {"a tenth of that", 139264, 13926, 2 * 16},
        {"no samples leave the trace as it is", 2 * kW, 0, 0},
    };
    WithDialog([&](CScopeTestDlg& dlg) {
        for (const Case& c : cases) {
            COSCView& view = dlg.m_Scope;
            view.Reset(c.samplesPerView, 0);
            Samples first = Constant(c.samplesPerView, 16000);
            view.Display(first.data(), static_cast<int>(first.size()), "");
            // At least one element is allocated so data() is a real buffer even when count is 0; a
            // zero count with a real pointer leaves the trace alone, unlike a null pointer, which
            // flattens it.
            Samples next = Constant(std::max(c.count, 1), -16000);
            view.Display(next.data(), c.count, "");
            std::vector<int> expected(2 * kW, old);
            std::fill(expected.end() - c.freshPoints, expected.end(), fresh);
            EXPECT_EQ(Ys(view), expected) << c.name;
            for (std::size_t i = 0; i < view.Trace().size(); ++i) {
                // Scrolling moves only y values; every point keeps x = index / 2.
                ASSERT_EQ(view.Trace()[i].x, static_cast<int>(i / 2)) << c.name << " point " << i;
            }
        }
    });
}

// 40 samples over 160 columns puts 4 columns on each sample, so both points of column c hold
// sample c / 4, and the ramp runs from -30000 to 28500 in steps of 1500.
TEST_F(ScopeViewTest, ASampleSpanningSeveralColumnsRepeatsInEachOfThem) {
    WithDialog([&](CScopeTestDlg& dlg) {
        dlg.m_Scope.Reset(kW / 4, 0);
        Samples ramp;
        for (int i = 0; i < kW / 4; ++i) ramp.push_back(static_cast<std::int16_t>(-30000 + 1500 * i));
        dlg.m_Scope.Display(ramp.data(), static_cast<int>(ramp.size()), "");
        for (int c = 0; c < kW; ++c) {
            const int row = Row(ramp[static_cast<std::size_t>(c / 4)]);
            EXPECT_EQ(dlg.m_Scope.Trace()[2 * c], (POINT{c, row})) << c;
            EXPECT_EQ(dlg.m_Scope.Trace()[2 * c + 1], (POINT{c, row})) << c;
        }
    });
}

// 320 samples at two per column, with the sign flipping every 10 samples: 32 runs and 31 flips.
// Each flip must make exactly one column whose two points span top to bottom, while every other
// column sits flat at top or bottom.
TEST_F(ScopeViewTest, ASquareWaveDrawsFullStrokesWhereItChangesSign) {
    WithDialog([&](CScopeTestDlg& dlg) {
        dlg.m_Scope.Reset(2 * kW, 0);
        Samples square;
        for (int i = 0; i < 2 * kW; ++i) square.push_back(static_cast<std::int16_t>((i / 10) % 2 == 0 ? 32767 : -32768));
        dlg.m_Scope.Display(square.data(), static_cast<int>(square.size()), "");
        // Display may write to the buffer it is given, which is why other tests hand it copies of
        // the shared samples.
        EXPECT_EQ(square[10], -32767);  // the full-scale negative is corrected in the caller's buffer
        int strokes = 0;
        for (int c = 0; c < kW; ++c) {
            const POINT hi = dlg.m_Scope.Trace()[2 * c];
            const POINT lo = dlg.m_Scope.Trace()[2 * c + 1];
            if (hi.y != lo.y) {
                ++strokes;
                EXPECT_EQ(hi.y, kTop) << c;
                EXPECT_EQ(lo.y, kBottom) << c;
            } else {
                EXPECT_TRUE(hi.y == kTop || hi.y == kBottom) << c;
            }
        }
        EXPECT_EQ(strokes, 31);  // one per sign change of the buffer
    });
}

// Only the first quarter is searched: 10 of the 40 samples. A crossing is a negative sample
// followed by one at zero or above, and the result is the later index; in the first case -3 then 0
// gives 4.
TEST_F(ScopeViewTest, TriggerIsTheFirstRisingCrossingInTheFirstQuarter) {
    struct Case {
        const char* name;
        Samples head;  // the first samples; the rest of the 40 are 100
        int trigger;
    };
    const Case cases[] = {
        {"positive, negative, then zero", {5, 5, -3, -3, 0, 4}, 4},
        {"negative first", {-1, -2, 3}, 2},
        {"zero first", {0, -5, 3}, 0},
        {"all positive", {}, 0},
        {"the crossing lies past the first quarter", {5, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}, 0},
    };
    for (const Case& c : cases) {
        Samples s = Constant(40, 100);
        std::copy(c.head.begin(), c.head.end(), s.begin());
        EXPECT_EQ(COSCView::FindTrigger(s.data(), 40), c.trigger) << c.name;
    }
    const Samples tiny{-1, -1, -1, -1, -1, -1, 3};  // a quarter of 7 is 1 sample: no search
    EXPECT_EQ(COSCView::FindTrigger(tiny.data(), 7), 0);
    // A null buffer gives 0 instead of being read.
    EXPECT_EQ(COSCView::FindTrigger(nullptr, 40), 0);
}

// The sine has an 80-sample period, and the 25.5 offset keeps every sample off zero. Samples 54
// and 55 sit just before and after a full period, so t is 55, well inside the first quarter of
// 640, which is 160.
TEST_F(ScopeViewTest, TriggeredTraceStartsAtTheRisingCrossing) {
    WithDialog([&](CScopeTestDlg& dlg) {
        const int spv = 2 * kW;
        Samples sine;
        for (int i = 0; i < 2 * spv; ++i) {
            sine.push_back(static_cast<std::int16_t>(std::lround(20000 * std::sin(2 * M_PI * (i + 25.5) / 80.0))));
        }
        const int t = COSCView::FindTrigger(sine.data(), static_cast<int>(sine.size()));
        ASSERT_GT(t, 0);
        ASSERT_LT(sine[static_cast<std::size_t>(t) - 1], 0);
        ASSERT_GE(sine[static_cast<std::size_t>(t)], 0);

        // m_Scope triggers and m_Other does not; both show 320 samples per view, so equal traces
        // mean a triggered display draws the buffer as if it began at t.
        dlg.m_Scope.Reset(spv, 1);
        dlg.m_Other.Reset(spv, 0);
        Samples a = sine;
        dlg.m_Scope.Display(a.data(), static_cast<int>(a.size()), "");
        Samples b(sine.begin() + t, sine.end());
        dlg.m_Other.Display(b.data(), static_cast<int>(b.size()), "");
        EXPECT_EQ(dlg.m_Scope.Trace(), dlg.m_Other.Trace());

        // No crossing in the first quarter: the trace starts at the first sample, so the one
        // negative sample (160, with sample 159 in column 80) stays where it is.
        Samples positive = Constant(spv, 20000);
        positive[static_cast<std::size_t>(spv) / 2] = -20000;
        // m_Scope still triggers here; the buffer has no negative sample in its first 80, so
        // nothing is skipped.
        dlg.m_Scope.Display(positive.data(), spv, "");
        // Points 160 and 161 are the two points of column 80.
        EXPECT_EQ(dlg.m_Scope.Trace()[160].y, Row(20000));
        EXPECT_EQ(dlg.m_Scope.Trace()[161].y, Row(-20000));
    });
}

TEST_F(ScopeViewTest, DisplayWithoutSamplesFlattensTheTraceAndShowsNothingNew) {
    WithDialog([&](CScopeTestDlg& dlg) {
        COSCView& view = dlg.m_Scope;
        view.Reset(2 * kW, 0);
        Samples top = Constant(2 * kW, 32767);
        view.Display(top.data(), 2 * kW, "");
        // Column 5 of the top row is one of the trace's points while all samples are full scale.
        const RECT at = driver.ControlRect(dlg, kScope);
        const POINT topLeft{at.left + 5, at.top};
        EXPECT_EQ(driver.PixelAt(dlg, topLeft), RGB(0, 255, 0));

        // A null buffer with a positive count flattens the stored trace but does not repaint, as
        // the unchanged pixel shows; a negative count flattens it too.
        view.Display(nullptr, 10, "Silence");
        EXPECT_EQ(Ys(view), std::vector<int>(2 * kW, kMiddle));
        EXPECT_EQ(driver.PixelAt(dlg, topLeft), RGB(0, 255, 0));  // the screen keeps the last picture
        Samples negative = Constant(10, -1);
        view.Display(negative.data(), -1, "");
        EXPECT_EQ(Ys(view), std::vector<int>(2 * kW, kMiddle));

        // The next buffer scrolls in from a flat trace.
        Samples half = Constant(kW, 32767);
        // 160 samples are half of a 320-sample view, so the right half of the flat trace rises to
        // the top row.
        view.Display(half.data(), kW, "");
        std::vector<int> expected(2 * kW, kMiddle);
        std::fill(expected.begin() + kW, expected.end(), kTop);
        EXPECT_EQ(Ys(view), expected);
    });
}

// Zero width, zero height and a missing control must all take Reset, Display and AddSamples
// without faulting; zero width leaves no trace points at all.
TEST_F(ScopeViewTest, DegenerateControlsAndViewSizesDrawNothingAndNeverFault) {
    WithDialog([&](CScopeTestDlg& dlg) {
        Samples s = Constant(100, 12345);
        for (COSCView* view : {&dlg.m_NoWidth, &dlg.m_NoHeight, &dlg.m_Missing}) {
            view->Reset(100, 1);
            view->Display(s.data(), 100, "label");
            view->AddSamples(s.data(), 100);
        }
        EXPECT_TRUE(dlg.m_NoWidth.Trace().empty());
        // Zero or negative samples per view: displaying 100 samples leaves the trace flat on the
        // middle row.
        for (int spv : {0, -5}) {
            dlg.m_Scope.Reset(spv, 0);
            dlg.m_Scope.Display(s.data(), 100, "");
            EXPECT_EQ(Ys(dlg.m_Scope), std::vector<int>(2 * kW, kMiddle)) << spv;
        }
        // A buffer of many views costs one trace of two points per column.
        dlg.m_Scope.Reset(3, 0);
        Samples big = Constant(100000, -100);
        dlg.m_Scope.Display(big.data(), 100000, "");
        EXPECT_EQ(Ys(dlg.m_Scope), std::vector<int>(2 * kW, Row(-100)));
    });
}

// What reaches the screen: a sine in the trace green over the dark green grid, black elsewhere.
// Without a label the trace has the rows of the whole picture; with one, the label lies in yellow
// in a band along the top and the grid and the same sine are drawn beneath it. The picture also
// goes to build/screenshots/ to look at.
TEST_F(ScopeViewTest, DrawnSineReachesTheScreen) {
    WithDialog([&](CScopeTestDlg& dlg) {
        Samples sine;
        // One period over 160 samples at one sample per column puts the crest in column 40 and the
        // trough in column 120.
        for (int i = 0; i < kW; ++i) sine.push_back(static_cast<std::int16_t>(std::lround(30000 * std::sin(2 * M_PI * i / kW))));
        const RECT at = driver.ControlRect(dlg, kScope);
        auto px = [&](int x, int y) { return driver.PixelAt(dlg, POINT{at.left + x, at.top + y}); };

        dlg.m_Scope.Reset(kW, 0);
        dlg.m_Scope.Display(sine.data(), kW, "");
        EXPECT_EQ(dlg.m_Scope.TraceArea().top, 0);
        EXPECT_EQ(px(kW / 4, Row(30000)), RGB(0, 255, 0));       // the crest
        EXPECT_EQ(px(3 * kW / 4, Row(-30000)), RGB(0, 255, 0));  // the trough
        EXPECT_EQ(px(kW / 4, kH / 2), RGB(0, 128, 0));           // the middle grid line under the crest
        // Row 21 of column 40 lies between the grid lines and below the crest, so it must stay
        // black.
        EXPECT_EQ(px(kW / 4, kH / 4 + 5), RGB(0, 0, 0));

        dlg.m_Scope.Reset(kW, 0);
        dlg.m_Scope.Display(sine.data(), kW, "Audio In");
        const RECT area = dlg.m_Scope.TraceArea();
        EXPECT_EQ(area.top, dlg.m_Scope.LabelLayout().BandBottom());
        EXPECT_GT(area.top, 0);
        EXPECT_LE(area.top, kH / 2);
        EXPECT_EQ(area.bottom, kH);
        // With a label the 64 sample rows are scaled into the trace area, which starts at the
        // band's bottom; the expected pixel rows are computed the same way.
        auto row = [&](int sample) { return area.top + Row(sample) * area.Height() / kH; };
        EXPECT_EQ(px(kW / 4, row(30000)), RGB(0, 255, 0));
        EXPECT_EQ(px(3 * kW / 4, row(-30000)), RGB(0, 255, 0));
        EXPECT_EQ(px(kW / 4, area.top + area.Height() / 2), RGB(0, 128, 0));
        // The band is the strip's pixels from its top edge down to the first row of the trace
        // area.
        const std::vector<COLORREF> band = driver.PixelsIn(dlg, RECT{at.left, at.top, at.right, at.top + area.top});
        const bool yellow = std::any_of(band.begin(), band.end(), [](COLORREF c) {
            return GetRValue(c) > 200 && GetGValue(c) > 200 && GetBValue(c) < 80;
        });
        EXPECT_TRUE(yellow) << "the label is drawn in yellow";
        const bool green = std::any_of(band.begin(), band.end(), [](COLORREF c) { return GetRValue(c) < 60 && GetGValue(c) > 100; });
        EXPECT_FALSE(green) << "neither the grid nor the trace reach into the label's band";

        // With m_nGrid set to 1, column 80 near the bottom must show grid colour; the ±20000
        // square never comes as low as row 61, so that pixel is grid, not trace.
        dlg.m_Other.m_nGrid = 1;
        dlg.m_Other.Reset(2 * kW, 0);
        Samples square;
        for (int i = 0; i < 2 * kW; ++i) square.push_back(static_cast<std::int16_t>((i / 40) % 2 == 0 ? 20000 : -20000));
        dlg.m_Other.Display(square.data(), 2 * kW, "Audio Out");
        const RECT other = driver.ControlRect(dlg, kOther);
        EXPECT_EQ(driver.PixelAt(dlg, POINT{other.left + kW / 2, other.top + kH - 3}), RGB(0, 128, 0));  // vertical grid

        // KV_SCREENSHOT_DIR is supplied by the build; the folder is created if it is missing.
        const std::filesystem::path dir(KV_SCREENSHOT_DIR);
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(driver.SaveScreenshot(dlg, (dir / "scope_views.png").string()));
    });
}

// The labels the panels give their scopes, on strips of every size the panels use: each label
// is drawn in its strip, in no part cut off at an edge, above the rows of its trace; whole, or,
// where a strip cannot hold it, with its start and its end.
struct StripSize {
    int width, height;
};
// Each entry is one row of strips in dialog 991, all strips in a row the same size.
constexpr StripSize kStrips[] = {{72, 72}, {88, 64}, {96, 48}, {160, 48}, {224, 96}};
const char* const kPanelLabels[] = {
    "Recorded Signal - Left", "Monitored Signal - Right", "Playing LastRecorded - Left", "Playing LastRecorded - Right",
    "Playing Record_Dec 13 2024 10-09-47 - Right", "Recorded Signal", "Monitored Signal", "Cross Correlation",
    "Coherence", "Recorded ch 3", "Recorded input channel 2", "Monitored output channel 3", "Playing to channel 4"};
// Only the first four labels get strips of their own; the test itself draws all thirteen on the
// first strip of each row.
constexpr int kShownLabels = 4;  // columns of the screenshot: the first labels above
// Strip ids run row by row from here: row r, column c has id 1201 + 4 r + c.
constexpr int kFirstStrip = 1201;

// One strip of each size per shown label, row by row.
void LoadLabelDialog() {
    static const bool loaded = []() {
        std::ostringstream t;
        t << "dialog 991\ncaption \"Scope labels\"\nsize " << 8 + kShownLabels * 232 << " 380\n";
        int y = 8;
        int id = kFirstStrip;
        for (const StripSize& s : kStrips) {
            for (int column = 0; column < kShownLabels; ++column) {
                t << "control " << id++ << " owner \"\" " << 8 + column * 232 << " " << y << " " << s.width << " "
                  << s.height << "\n";
            }
            y += s.height + 8;
        }
        std::string error;
        const bool ok = res::ResourceStore::Instance().Add(res::ResourceKind::Dialog, 991, t.str(), &error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }();
    (void)loaded;
}

class CLabelTestDlg : public CDialog {
public:
    CLabelTestDlg() : CDialog(991) {}
    // The views are held through pointers so they keep their addresses as the vector grows; a
    // created view is found by its address through its control.
    std::vector<std::unique_ptr<COSCView>> m_Strips;

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        for (int i = 0; i < static_cast<int>(std::size(kStrips)) * kShownLabels; ++i) {
            m_Strips.push_back(std::make_unique<COSCView>());
            m_Strips.back()->Create(this, kFirstStrip + i);
        }
        return TRUE;
    }
};

// Label ink is the only colour with red in it: the trace and the grid are green.
bool IsLabelInk(COLORREF c) { return GetRValue(c) > 60; }

TEST_F(ScopeViewTest, EveryPanelLabelIsDrawnInItsStripAboveItsTrace) {
    LoadLabelDialog();
    CLabelTestDlg dlg;
    driver.OnNextModal([&](CDialog& d) {
        for (std::size_t row = 0; row < std::size(kStrips); ++row) {
            const StripSize size = kStrips[row];
            const int id = kFirstStrip + static_cast<int>(row) * kShownLabels;
            COSCView& view = *dlg.m_Strips[row * kShownLabels];
            const RECT at = driver.ControlRect(dlg, id);
            ASSERT_EQ(at.Width(), size.width);
            // A full-scale square wave: the trace reaches the top and the bottom of its rows.
            Samples square;
            for (int k = 0; k < size.width; ++k) square.push_back(static_cast<std::int16_t>((k / 4) % 2 == 0 ? 32767 : -32767));
            // Every label goes onto the first strip of the row, replacing the previous one, and
            // the square of 4-column half periods reaches the top and bottom of the trace rows.
            for (const std::string label : kPanelLabels) {
                const std::string where = label + " on " + std::to_string(size.width) + " x " + std::to_string(size.height);
                view.Reset(size.width, 0);
                view.Display(square.data(), size.width, label);

                const ScopeLabelLayout& layout = view.LabelLayout();
                std::string joined;
                // Lines are joined with one blank because blanks at a break are dropped, so a
                // label that was not cut must rebuild exactly.
                for (const std::string& line : layout.lines) joined += (joined.empty() ? "" : " ") + line;
                if (layout.elided) {
                    // Cut labels must keep their first and last four bytes.
                    EXPECT_EQ(joined.substr(0, 4), label.substr(0, 4)) << where;
                    EXPECT_EQ(joined.substr(joined.size() - 4), label.substr(label.size() - 4)) << where;
                } else {
                    EXPECT_EQ(joined, label) << where;
                }
                EXPECT_LE(layout.BandBottom(), size.height / 2) << where;

                const std::vector<COLORREF> px = driver.PixelsIn(dlg, at);
                int ink = 0;
                int lowestInk = -1;
                int topTrace = size.height;
                // Ink may not touch the left, right or top edge. The trace green is 255, above the
                // 200 limit, while grid green is 128, so topTrace finds the trace's highest row
                // and not a grid line.
                for (int y = 0; y < size.height; ++y) {
                    for (int x = 0; x < size.width; ++x) {
                        const COLORREF c = px[static_cast<std::size_t>(y * size.width + x)];
                        if (IsLabelInk(c)) {
                            ++ink;
                            lowestInk = y;
                            EXPECT_TRUE(x > 0 && x < size.width - 1 && y > 0) << where << ": the label runs into the edge";
                        } else if (GetGValue(c) > 200) {
                            topTrace = std::min(topTrace, y);
                        }
                    }
                }
                EXPECT_GT(ink, 20) << where;
                EXPECT_LT(lowestInk, topTrace) << where << ": the label runs over the trace";
                // The full-scale square reaches the first row of the trace area, so its highest
                // green row must equal TraceArea().top.
                EXPECT_EQ(topTrace, view.TraceArea().top) << where;
            }
        }
        // A strip with room shows the label beside the usual margin, in the label font.
        COSCView& nr = *dlg.m_Strips[(std::size(kStrips) - 1) * kShownLabels];
        EXPECT_EQ(nr.LabelLayout().x, ScopeLabelFit::kIndent);
        EXPECT_EQ(nr.LabelLayout().y, ScopeLabelFit::kTop);
        EXPECT_EQ(nr.LabelLayout().font, 0);

        // Second pass for the screenshot: every strip shows a sine at two samples per column,
        // labelled by its column's label.
        for (std::size_t i = 0; i < dlg.m_Strips.size(); ++i) {
            COSCView& view = *dlg.m_Strips[i];
            const int width = kStrips[i / kShownLabels].width;
            view.Reset(2 * width, 0);
            Samples sine;
            for (int k = 0; k < 2 * width; ++k) {
                sine.push_back(static_cast<std::int16_t>(std::lround(20000 * std::sin(2 * M_PI * k / 40.0))));
            }
            view.Display(sine.data(), 2 * width, kPanelLabels[i % kShownLabels]);
        }
        const std::filesystem::path dir(KV_SCREENSHOT_DIR);
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(driver.SaveScreenshot(dlg, (dir / "scope_labels.png").string()));
        // The dialog is ended inside the hook, after the screenshot, so DoModal returns.
        d.EndDialog(0);
    });
    dlg.DoModal();
}

}  // namespace
}  // namespace kv::test
