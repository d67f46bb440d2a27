#pragma once
// Where and how a scope strip draws its label so that the whole label can be read, however
// narrow the strip, and stays clear of the trace: the label lies in a band along the strip's top
// edge and the trace is drawn beneath it. A label that fits beside the strip's left margin is
// drawn there in the label font. Otherwise it moves to the left edge and takes the largest of a
// few smaller fonts on as few lines as it can (at most three, in no more than half the strip),
// broken only between words; a word that is only punctuation ("-") stays with the word after it.
// Only when nothing fits even then does the label lose characters from its middle, so that its
// start and its end ("… - Left") stay.

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/UiTypes.h"

namespace kv {

struct ScopeLabelLayout {
    int x = 0;                       // left edge of every line
    int y = 0;                       // top of the first line
    int font = 0;                    // which of the candidate fonts; 0 is the label font
    int lineHeight = 0;              // distance from one line's top to the next
    std::vector<std::string> lines;  // top to bottom; empty when nothing can be drawn
    bool elided = false;             // characters were left out of the middle

    // The first row below the label's band, where the trace may begin: 0 without a label.
    int BandBottom() const;
};

class ScopeLabelFit {
public:
    // Size in pixels of `text` in candidate font `font` (cx its width, cy its line height).
    // Candidates are ordered from the label font (0) to the smallest.
    using Measure = std::function<SIZE(int font, const std::string& text)>;

    ScopeLabelFit(int fonts, Measure measure);

    // The layout of `text` on a strip `width` × `height` pixels.
    ScopeLabelLayout Fit(const std::string& text, int width, int height) const;

    static constexpr int kIndent = 12;   // the label's usual distance from the left edge
    static constexpr int kMargin = 2;    // space kept free at both edges of a moved label
    static constexpr int kTop = 1;       // space above the first line
    static constexpr int kGap = 1;       // space between the last line and the trace
    static constexpr int kMaxLines = 3;
    static constexpr const char* kEllipsis = "\xE2\x80\xA6";  // "…"

private:
    // `text` broken into lines no wider than `width`, or nothing when it needs more than
    // `maxLines` lines or one of its words is wider than a line.
    bool Wrap(const std::string& text, int font, int width, int maxLines, std::vector<std::string>* lines) const;
    // The most lines of `font` the band of a strip `height` pixels high holds; at least one.
    int LinesFitting(int font, int height) const;

    int m_nFonts;
    Measure m_Measure;
};

}  // namespace kv
