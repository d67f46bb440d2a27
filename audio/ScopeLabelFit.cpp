#include "audio/ScopeLabelFit.h"

#include <algorithm>
#include <utility>

namespace kv {

namespace {

struct SpaceRun {
    std::size_t begin;
    std::size_t end;
};

bool IsWordChar(unsigned char c) {
    // Bytes of multi-byte characters count as letters: file names may hold any.
    return c >= 0x80 || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The runs of blanks a line may end at: not at the very start or end of the text, and not
// right after a word without letters or digits, so "- Left" stays on one line.
std::vector<SpaceRun> BreakPoints(const std::string& text) {
    std::vector<SpaceRun> runs;
    std::size_t wordStart = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != ' ') {
            ++i;
            continue;
        }
        const std::size_t begin = i;
        while (i < text.size() && text[i] == ' ') ++i;
        const bool wordBefore = std::any_of(text.begin() + static_cast<std::ptrdiff_t>(wordStart),
                                            text.begin() + static_cast<std::ptrdiff_t>(begin),
                                            [](char c) { return IsWordChar(static_cast<unsigned char>(c)); });
        if (begin > 0 && i < text.size() && wordBefore) runs.push_back(SpaceRun{begin, i});
        wordStart = i;
    }
    return runs;
}

// Byte offsets at which the text's characters start, and its length at the end.
std::vector<std::size_t> CharacterStarts(const std::string& text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    }
    starts.push_back(text.size());
    return starts;
}

}  // namespace

int ScopeLabelLayout::BandBottom() const {
    if (lines.empty()) return 0;
    return y + static_cast<int>(lines.size()) * lineHeight + ScopeLabelFit::kGap;
}

ScopeLabelFit::ScopeLabelFit(int fonts, Measure measure) : m_nFonts(std::max(fonts, 1)), m_Measure(std::move(measure)) {}

// The label takes at most the upper half of the strip: the trace keeps the rest.
int ScopeLabelFit::LinesFitting(int font, int height) const {
    const int line = m_Measure(font, "").cy;
    if (line <= 0) return 1;
    return std::max(1, (height / 2 - kTop - kGap) / line);
}

bool ScopeLabelFit::Wrap(const std::string& text, int font, int width, int maxLines,
                         std::vector<std::string>* lines) const {
    lines->clear();
    const std::vector<SpaceRun> breaks = BreakPoints(text);
    std::size_t pos = 0;
    for (;;) {
        std::string rest = text.substr(pos);
        if (m_Measure(font, rest).cx <= width) {
            lines->push_back(std::move(rest));
            return static_cast<int>(lines->size()) <= maxLines;
        }
        if (static_cast<int>(lines->size()) + 2 > maxLines) return false;
        // The farthest break whose line still fits: line widths grow with their length.
        const SpaceRun* best = nullptr;
        for (const SpaceRun& run : breaks) {
            if (run.begin <= pos) continue;
            if (m_Measure(font, text.substr(pos, run.begin - pos)).cx > width) break;
            best = &run;
        }
        if (best == nullptr) return false;
        lines->push_back(text.substr(pos, best->begin - pos));
        pos = best->end;
    }
}

ScopeLabelLayout ScopeLabelFit::Fit(const std::string& text, int width, int height) const {
    ScopeLabelLayout out;
    if (text.empty() || width <= 0 || height <= 0) return out;
    out.y = kTop;

    const SIZE whole = m_Measure(0, text);
    if (kIndent + whole.cx <= width - kMargin) {
        out.x = kIndent;
        out.lineHeight = whole.cy;
        out.lines = {text};
        return out;
    }

    out.x = kMargin;
    const int room = width - 2 * kMargin;
    std::vector<std::string> lines;
    for (int count = 1; count <= kMaxLines; ++count) {
        for (int font = 0; font < m_nFonts; ++font) {
            if (LinesFitting(font, height) < count) continue;
            if (Wrap(text, font, room, count, &lines)) {
                out.font = font;
                out.lineHeight = m_Measure(font, "").cy;
                out.lines = std::move(lines);
                return out;
            }
        }
    }

    // Nothing fits whole: the smallest font, with as much of the start and the end as fit.
    out.font = m_nFonts - 1;
    out.lineHeight = m_Measure(out.font, "").cy;
    out.elided = true;
    const int maxLines = std::min(kMaxLines, LinesFitting(out.font, height));
    const std::vector<std::size_t> starts = CharacterStarts(text);
    const std::size_t characters = starts.size() - 1;
    for (std::size_t keep = characters; keep-- > 0;) {
        const std::size_t tail = keep / 2;
        const std::size_t head = keep - tail;
        const std::string shorter = text.substr(0, starts[head]) + kEllipsis + text.substr(starts[characters - tail]);
        if (Wrap(shorter, out.font, room, maxLines, &lines)) {
            out.lines = std::move(lines);
            return out;
        }
    }
    out.lines.clear();
    return out;
}

}  // namespace kv
