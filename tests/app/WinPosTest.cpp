// The window-position rule: where a dialog comes back given the stored text and the screens.
#include <gtest/gtest.h>

#include "app/CWinPos.h"

namespace kv::test {
namespace {

// Two screens side by side; the right one has a panel at its top.
const std::vector<RECT> kWorkAreas = {{0, 0, 1920, 1040}, {1920, 30, 3200, 1024}};

// Picks an area from kWorkAreas and always returns true. Any overlap scores 2^40 plus its area,
// which beats every score without overlap: 2^39 less the centre distance along x plus along y.
bool Nearest(const RECT& r, RECT* out) {
    // Most overlap, else the closest centre: the rule the layer applies to real screens.
    long long best = -1;
    for (const RECT& w : kWorkAreas) {
        const int ow = std::min(r.right, w.right) - std::max(r.left, w.left);
        const int oh = std::min(r.bottom, w.bottom) - std::max(r.top, w.top);
        long long score;
        if (ow > 0 && oh > 0) score = (1LL << 40) + static_cast<long long>(ow) * oh;
        else score = (1LL << 39) - (std::abs((r.left + r.right) / 2 - (w.left + w.right) / 2) +
                                    std::abs((r.top + r.bottom) / 2 - (w.top + w.bottom) / 2));
        if (score > best) {
            best = score;
            *out = w;
        }
    }
    return true;
}

TEST(WindowPosition, PlacementTable) {
    struct Case {
        const char* what;
        std::string stored;
        bool useStoredSize;
        RECT expected;
    };
    // The stored text is left,top,width,height, and without the stored size the current 560 × 350
    // is kept. For "5000,2000,0,0" the window touches no area. Its centre (5280, 2175) is 4368
    // from the right screen's centre and 5975 from the left's, so it moves into the right area's
    // corner: 3200−560 = 2640, 1024−350 = 674.
    const RECT current{100, 100, 660, 450};  // 560 × 350
    const std::vector<Case> cases = {
        {"nothing stored: stays", "", false, current},
        {"stored position, current size", "300,200,800,600", false, {300, 200, 860, 550}},
        {"stored position and size", "300,200,800,600", true, {300, 200, 1100, 800}},
        {"blanks after the commas", "300,200, 800, 600", true, {300, 200, 1100, 800}},
        {"left of the work area: to its left edge", "-150,200,800,600", false, {0, 200, 560, 550}},
        {"above the right screen's work area", "2000,5,800,600", false, {2000, 30, 2560, 380}},
        {"partly beyond the right edge: kept", "2900,300,0,0", false, {2900, 300, 3460, 650}},
        {"wholly off every screen: brought back", "5000,2000,0,0", false, {2640, 674, 3200, 1024}},
        {"wholly above: brought down", "400,-900,0,0", false, {400, 0, 960, 350}},
        {"not four integers: ignored", "300,200,800", false, current},
        {"text after the numbers: ignored", "300,200,800,600x", false, current},
        {"words: ignored", "left,top,width,height", false, current},
    };
    for (const Case& c : cases) {
        const RECT r = CWinPos::PlaceWindow(c.stored, current, c.useStoredSize, Nearest);
        EXPECT_EQ(r, c.expected) << c.what << ": " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
}

TEST(WindowPosition, StoredTextIsLeftTopWidthHeight) {
    // Right and bottom become width and height: 552−(−8) = 560 and 370−20 = 350. Parsing turns
    // them back into edges.
    EXPECT_EQ(CWinPos::FormatPosition(RECT{-8, 20, 552, 370}), "-8,20,560,350");
    const std::optional<RECT> back = CWinPos::ParsePosition("-8,20,560,350");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, (RECT{-8, 20, 552, 370}));
}

}  // namespace
}  // namespace kv::test
