// Fitting a scope's label onto strips of every size, with three monospaced stand-in fonts:
// the label font 6 px a character on 12 px lines, then 5 on 10, then 4 on 9.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/ScopeLabelFit.h"

namespace kv::test {
namespace {

using Lines = std::vector<std::string>;

constexpr int kCharWidth[] = {6, 5, 4};
constexpr int kLineHeight[] = {12, 10, 9};

int Characters(const std::string& s) {
    int n = 0;
    for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

ScopeLabelFit ThreeFonts() {
    return ScopeLabelFit(3, [](int font, const std::string& s) {
        return SIZE{Characters(s) * kCharWidth[font], kLineHeight[font]};
    });
}

TEST(ScopeLabelFitTest, LabelsTakeTheLargestFontOnTheFewestLines) {
    struct Case {
        const char* name;
        std::string text;
        int width, height;
        int x, y, font;
        Lines lines;
    };
    const Case cases[] = {
        {"room beside the margin: the usual place", "Recorded Signal", 104, 64, 12, 1, 0, {"Recorded Signal"}},
        {"one pixel short of that: moved to the edge", "Recorded Signal", 103, 64, 2, 1, 0, {"Recorded Signal"}},
        {"a pixel below the top edge", "Coherence", 160, 32, 12, 1, 0, {"Coherence"}},
        {"a smaller font on one line before two lines", "Recorded Signal - Left", 96, 32, 2, 1, 2,
         {"Recorded Signal - Left"}},
        {"two lines in the middle font", "Recorded Signal - Left", 72, 48, 2, 1, 1, {"Recorded", "Signal - Left"}},
        {"a lone dash stays with the word after it", "Playing voice.test - Left", 84, 48, 2, 1, 2,
         {"Playing voice.test", "- Left"}},
        {"three lines when two cannot hold it", "Playing voice.test - Left", 50, 64, 2, 1, 2,
         {"Playing", "voice.test", "- Left"}},
        {"blanks at a break are dropped", "Recorded   Signal", 56, 64, 2, 1, 0, {"Recorded", "Signal"}},
        {"blanks inside a line are kept", "Rec  ch 3", 50, 48, 2, 1, 1, {"Rec  ch 3"}},
    };
    const ScopeLabelFit fit = ThreeFonts();
    for (const Case& c : cases) {
        const ScopeLabelLayout got = fit.Fit(c.text, c.width, c.height);
        EXPECT_EQ(got.lines, c.lines) << c.name;
        EXPECT_EQ(got.x, c.x) << c.name;
        EXPECT_EQ(got.y, c.y) << c.name;
        EXPECT_EQ(got.font, c.font) << c.name;
        EXPECT_EQ(got.lineHeight, kLineHeight[c.font]) << c.name;
        EXPECT_FALSE(got.elided) << c.name;
        // The label's band takes at most the upper half of the strip; the trace has the rest.
        EXPECT_LE(got.BandBottom(), c.height / 2) << c.name;
        EXPECT_GE(got.BandBottom(), got.y + static_cast<int>(got.lines.size()) * got.lineHeight) << c.name;
    }
}

// A strip too low for a label's band in its half still shows one line of it, and a strip
// without a label keeps all its rows for the trace.
TEST(ScopeLabelFitTest, TheBandIsOneLineAtLeastAndNothingWithoutALabel) {
    const ScopeLabelFit fit = ThreeFonts();
    const ScopeLabelLayout low = fit.Fit("Coherence", 160, 12);
    EXPECT_EQ(low.lines, Lines{"Coherence"});
    EXPECT_EQ(fit.Fit("", 160, 48).BandBottom(), 0);
}

// Only when no font and no line count holds the label does it lose characters, from its middle,
// never inside a character; what is left still fits the strip.
TEST(ScopeLabelFitTest, WhatCannotFitLosesItsMiddleAndKeepsBothEnds) {
    struct Case {
        const char* name;
        std::string text;
        int width, height;
        Lines lines;
    };
    const Case cases[] = {
        {"one long word on one line", "abcdefghijklmnopqrstuvwxyz", 44, 12, {"abcde\xE2\x80\xA6wxyz"}},
        {"too low for the three lines it needs", "Playing voice.test - Left", 50, 40,
         {"Playing", "v\xE2\x80\xA6st - Left"}},
        {"a long file name keeps the channel", "Playing my_take_of_tuesday_morning - Right", 72, 64,
         {"Playing", "my_take_\xE2\x80\xA6_morning", "- Right"}},
        {"multi-byte characters stay whole", "\xC3\x84\xC3\x96\xC3\x9C\xC3\x84\xC3\x96\xC3\x9C\xC3\x84\xC3\x96\xC3\x9C", 24,
         12, {"\xC3\x84\xC3\x96\xE2\x80\xA6\xC3\x96\xC3\x9C"}},
        {"not even the ellipsis fits", "Coherence", 5, 48, {}},
    };
    const ScopeLabelFit fit = ThreeFonts();
    for (const Case& c : cases) {
        const ScopeLabelLayout got = fit.Fit(c.text, c.width, c.height);
        EXPECT_EQ(got.lines, c.lines) << c.name;
        EXPECT_TRUE(got.elided) << c.name;
        EXPECT_EQ(got.font, 2) << c.name;
        for (const std::string& line : got.lines) {
            EXPECT_LE(got.x + Characters(line) * kCharWidth[2], c.width - ScopeLabelFit::kMargin) << c.name << ": " << line;
        }
    }
}

TEST(ScopeLabelFitTest, NothingToDrawWithoutTextOrRoom) {
    const ScopeLabelFit fit = ThreeFonts();
    EXPECT_TRUE(fit.Fit("", 160, 48).lines.empty());
    EXPECT_TRUE(fit.Fit("Coherence", 0, 48).lines.empty());
    EXPECT_TRUE(fit.Fit("Coherence", 160, 0).lines.empty());
    EXPECT_TRUE(fit.Fit("Coherence", -4, 48).lines.empty());
}

}  // namespace
}  // namespace kv::test
