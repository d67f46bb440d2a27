/*
 * Checks a drawn dialog as a user sees it, reading control rectangles, captions, focus and pixels
 * through the DialogDriver and the dialog template in the ResourceStore. Each check returns
 * readable fault lines, empty when nothing is wrong, and All gathers the layout checks in a fixed
 * order. Most checks start from Visible, the template's controls shown now with their live
 * rectangles and picture ids. DrawingStack and the overlay list let a test excuse overlaps it
 * intends. UnshownFocus and ScopeLabels change the dialog while they run, pressing Tab around the
 * cycle and redrawing a scope with a test wave.
 */
#include "tests/panels/DiagramChecks.h"

#include <algorithm>
#include <cstdlib>

#include "audio/COSCView.h"
#include "res/ResourceStore.h"

namespace kv::test {

namespace {

// Controls sit on an 8-pixel grid. kLine lets a line's length be a whole number of cells plus its
// 2-pixel thickness.
constexpr int kGrid = 8;
constexpr int kLine = 2;  // an etched line's thickness

bool Intersect(const RECT& a, const RECT& b) {
    // Rectangles are half-open, so two that only share an edge, such as right 16 and left 16, do
    // not intersect.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Contains(const RECT& outer, const RECT& inner) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

std::string Name(int id) { return "control " + std::to_string(id); }

bool IsLine(res::ControlKind k) { return k == res::ControlKind::LineHorizontal || k == res::ControlKind::LineVertical; }

// The two pixels on either side of each end of a line.
std::vector<RECT> EndProbes(const RECT& r, res::ControlKind kind) {
    if (kind == res::ControlKind::LineHorizontal) {
        // For a horizontal line from x 16 to 48 the probes cover columns 15–16 and 47–48. They
        // therefore meet anything that touches or covers either end.
        return {{r.left - 1, r.top, r.left + 1, r.bottom}, {r.right - 1, r.top, r.right + 1, r.bottom}};
    }
    return {{r.left, r.top - 1, r.right, r.top + 1}, {r.left, r.bottom - 1, r.right, r.bottom + 1}};
}

// Beyond each end of a line up to the next grid cell: where the label it comes from or goes to
// may stand.
std::vector<RECT> LabelProbes(const RECT& r, res::ControlKind kind) {
    // Each probe covers the 9 pixels before the start or after the end of the line, one cell plus
    // a pixel, so a label standing up to a cell away is found.
    constexpr int reach = kGrid + 1;
    if (kind == res::ControlKind::LineHorizontal) {
        return {{r.left - reach, r.top, r.left, r.bottom}, {r.right, r.top, r.right + reach, r.bottom}};
    }
    return {{r.left, r.top - reach, r.right, r.top}, {r.left, r.bottom, r.right, r.bottom + reach}};
}

bool Listed(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// The pictures of the drawing that join wires: arrowheads (right, left, up, down), adders and
// branch dots.
bool IsArrowhead(int image) { return image >= 300 && image <= 303; }
bool JoinsWires(int image) { return image >= 300 && image <= 305; }

// The last pixel of each end of a line.
std::vector<RECT> EndPixels(const RECT& r, res::ControlKind kind) {
    if (kind == res::ControlKind::LineHorizontal) {
        return {{r.left, r.top, r.left + 1, r.bottom}, {r.right - 1, r.top, r.right, r.bottom}};
    }
    return {{r.left, r.top, r.right, r.top + 1}, {r.left, r.bottom - 1, r.right, r.bottom}};
}

// Lying beside one another, edge on edge.
bool Touch(const RECT& a, const RECT& b) {
    // Growing a by one pixel and excluding true intersection leaves just the rectangles lying
    // against a's edges or corners.
    const RECT grown{a.left - 1, a.top - 1, a.right + 1, a.bottom + 1};
    return Intersect(grown, b) && !Intersect(a, b);
}

// Two pictures of one place, `width` pixels wide, differ so that the eye sees it: a stroke of
// pixels changed by a clear step of colour, not a shade a gradient moved by, nor a few scattered
// pixels such as the corners a picture leaves of a frame drawn under it.
bool VisiblyDifferent(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b, int width) {
    constexpr int kStep = 48;
    constexpr int kStroke = 8;
    // Pictures of different sizes count as different; with a width of 0 there are no rows to
    // compare.
    if (a.size() != b.size()) return true;
    if (width <= 0) return false;
    const int height = static_cast<int>(a.size()) / width;
    auto changed = [&](int x, int y) {
        const std::size_t i = static_cast<std::size_t>(y * width + x);
        // A pixel has changed when any one of red, green or blue moves by 48 or more.
        return std::max({std::abs(GetRValue(a[i]) - GetRValue(b[i])), std::abs(GetGValue(a[i]) - GetGValue(b[i])),
                         std::abs(GetBValue(a[i]) - GetBValue(b[i]))}) >= kStep;
    };
    // A stroke along the rows (across) or down the columns.
    auto stroke = [&](bool across) {
        const int lines = across ? height : width;
        const int length = across ? width : height;
        for (int line = 0; line < lines; ++line) {
            for (int at = 0, run = 0; at < length; ++at) {
                // run counts consecutive changed pixels along one line and resets at an unchanged
                // one. Eight in a row make a stroke, so a 10-pixel focus line is seen while
                // scattered corner pixels are not.
                run = (across ? changed(at, line) : changed(line, at)) ? run + 1 : 0;
                if (run >= kStroke) return true;
            }
        }
        return false;
    };
    return stroke(true) || stroke(false);
}

}  // namespace

struct DiagramChecks::Item {
    int id;
    res::ControlKind kind;
    RECT rect;
    int image;
};

DiagramChecks::DiagramChecks(kv::testing::DialogDriver& driver, CWnd& dialog, int templateId)
    : m_driver(driver), m_dialog(dialog), m_templateId(templateId) {}

// Controls come in template order with rectangles from the live dialog, so the checks see moved or
// resized controls. An unknown template gives no items.
std::vector<DiagramChecks::Item> DiagramChecks::Visible() const {
    std::vector<Item> items;
    const res::DialogTemplate* t = res::ResourceStore::Instance().Dialog(m_templateId);
    if (t == nullptr) return items;
    for (const res::ControlTemplate& c : t->controls) {
        if (m_driver.Visible(m_dialog, c.id)) {
            items.push_back({c.id, c.kind, m_driver.ControlRect(m_dialog, c.id), c.imageId});
        }
    }
    return items;
}

std::vector<std::string> DiagramChecks::OffGrid() const {
    std::vector<std::string> faults;
    for (const Item& item : Visible()) {
        const RECT& r = item.rect;
        bool on = r.left % kGrid == 0 && r.top % kGrid == 0;
        // Lines keep their thickness (and may run on into the groove of the line they meet), a
        // drop list its own height; the rest fill whole cells.
        auto whole = [](int length) { return length % kGrid == 0 || length % kGrid == kLine; };
        if (item.kind == res::ControlKind::LineHorizontal) on = on && whole(r.Width());
        else if (item.kind == res::ControlKind::LineVertical) on = on && whole(r.Height());
        else if (item.kind == res::ControlKind::ComboBox) on = on && r.Width() % kGrid == 0;
        else on = on && r.Width() % kGrid == 0 && r.Height() % kGrid == 0;
        if (!on) {
            faults.push_back(Name(item.id) + " off the grid at " + std::to_string(r.left) + "," + std::to_string(r.top) +
                             " " + std::to_string(r.Width()) + "x" + std::to_string(r.Height()));
        }
    }
    return faults;
}

std::vector<std::string> DiagramChecks::ClippedCaptions() const {
    std::vector<std::string> faults;
    for (const Item& item : Visible()) {
        const SIZE need = m_driver.CaptionSize(m_dialog, item.id);
        // A caption fails if the width or the height the driver says it needs exceeds the
        // control's rectangle.
        if (need.cx > item.rect.Width() || need.cy > item.rect.Height()) {
            faults.push_back(Name(item.id) + " \"" + m_driver.Text(m_dialog, item.id) + "\" needs " +
                             std::to_string(need.cx) + "x" + std::to_string(need.cy) + ", has " +
                             std::to_string(item.rect.Width()) + "x" + std::to_string(item.rect.Height()));
        }
    }
    return faults;
}

std::vector<std::string> DiagramChecks::Overlaps(const std::vector<DrawingStack>& stacks) const {
    std::vector<std::string> faults;
    const std::vector<Item> items = Visible();
    // A frame or group box may hold controls inside it without that counting as an overlap.
    auto container = [](const Item& outer, const Item& inner) {
        return (outer.kind == res::ControlKind::EtchedFrame || outer.kind == res::ControlKind::GroupBox) &&
               Contains(outer.rect, inner.rect);
    };
    auto lineEndIn = [](const Item& line, const Item& other) {
        if (!IsLine(line.kind)) return false;
        for (const RECT& probe : EndProbes(line.rect, line.kind)) {
            if (Intersect(probe, other.rect)) return true;
        }
        return false;
    };
    // A pair is excused by any stack that holds one id in upper and the other in lower, in either
    // order.
    auto stacked = [&stacks](int a, int b) {
        return std::any_of(stacks.begin(), stacks.end(), [a, b](const DrawingStack& s) {
            return (Listed(s.upper, a) && Listed(s.lower, b)) || (Listed(s.upper, b) && Listed(s.lower, a));
        });
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Each unordered pair is tested once, with j always after i.
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            const Item& a = items[i];
            const Item& b = items[j];
            if (!Intersect(a.rect, b.rect)) continue;
            if (container(a, b) || container(b, a)) continue;
            // Two lines may meet where the end of one lies on the other, as at a T or a corner
            // joint.
            if (IsLine(a.kind) && IsLine(b.kind) && (lineEndIn(a, b) || lineEndIn(b, a))) continue;
            if (stacked(a.id, b.id)) continue;
            faults.push_back(Name(a.id) + " overlaps " + Name(b.id));
        }
    }
    return faults;
}

std::vector<std::string> DiagramChecks::LooseWires() const {
    std::vector<std::string> faults;
    const std::vector<Item> items = Visible();
    const res::DialogTemplate* t = res::ResourceStore::Instance().Dialog(m_templateId);
    for (const Item& wire : items) {
        if (!IsLine(wire.kind)) continue;
        const std::vector<RECT> probes = EndProbes(wire.rect, wire.kind);
        const std::vector<RECT> labelProbes = LabelProbes(wire.rect, wire.kind);
        for (std::size_t end = 0; end < probes.size(); ++end) {
            const RECT& probe = probes[end];
            // An end is met by any other visible control at its end probe, or by text within the
            // label probe beyond it.
            const bool met = std::any_of(items.begin(), items.end(), [&](const Item& other) {
                if (other.id == wire.id) return false;
                // A wire stops short of its label, so that the text stands clear of it.
                if (other.kind == res::ControlKind::Text) return Intersect(labelProbes[end], other.rect);
                return Intersect(probe, other.rect);
            });
            if (met) continue;
            std::string hidden;
            // Only for the message, the template's controls at the probe are named whether shown
            // or not. The report thus tells an end at a hidden control from one in empty space.
            for (const res::ControlTemplate& c : t->controls) {
                if (c.id != wire.id && Intersect(probe, m_driver.ControlRect(m_dialog, c.id))) hidden += " " + std::to_string(c.id);
            }
            faults.push_back(Name(wire.id) + (hidden.empty() ? " ends in the open" : " ends at hidden" + hidden));
        }
    }
    return faults;
}

std::vector<std::string> DiagramChecks::CoveredEnds(const std::vector<int>& overlays) const {
    std::vector<std::string> faults;
    const std::vector<Item> items = Visible();
    for (const Item& end : items) {
        std::vector<RECT> spots;
        std::string what;
        // Arrowheads are checked over their whole rectangle, wires only at the last pixel of each
        // end.
        if (end.kind == res::ControlKind::Icon && IsArrowhead(end.image)) {
            spots = {end.rect};
            what = "arrowhead " + std::to_string(end.id);
        } else if (IsLine(end.kind)) {
            spots = EndPixels(end.rect, end.kind);
            what = "an end of wire " + std::to_string(end.id);
        } else {
            continue;
        }
        for (const Item& other : items) {
            // Lines, the overlays a test passes in, and the item itself are never counted as
            // covering.
            if (other.id == end.id || IsLine(other.kind) || Listed(overlays, other.id)) continue;
            // At a wire's end sit the pictures that join it to others.
            if (IsLine(end.kind) && other.kind == res::ControlKind::Icon && JoinsWires(other.image)) continue;
            for (const RECT& spot : spots) {
                // One fault per pair: the first spot that is covered, or touched by text, ends the
                // search for that control.
                if (Intersect(spot, other.rect)) {
                    faults.push_back(Name(other.id) + " covers " + what);
                    break;
                }
                // Text lying against an end without overlapping it is also a fault, because the
                // wire then runs straight into the words.
                if (other.kind == res::ControlKind::Text && Touch(spot, other.rect)) {
                    faults.push_back(what + " runs into the text of " + Name(other.id));
                    break;
                }
            }
        }
    }
    return faults;
}

std::vector<std::string> DiagramChecks::CutTitle() const {
    RECT window{};
    m_dialog.GetWindowRect(&window);
    const int need = m_driver.TitleNeed(m_dialog);
    // The title's needed width is compared with the whole window's width, frame included.
    if (need <= window.Width()) return {};
    return {"title \"" + m_driver.Title(m_dialog) + "\" needs " + std::to_string(need) + ", has " +
            std::to_string(window.Width())};
}

std::vector<std::string> DiagramChecks::UnshownFocus() const {
    const res::DialogTemplate* t = res::ResourceStore::Instance().Dialog(m_templateId);
    if (t == nullptr) return {"no template " + std::to_string(m_templateId)};
    auto focused = [&]() {
        for (const res::ControlTemplate& c : t->controls) {
            if (m_driver.HasFocus(m_dialog, c.id)) return c.id;
        }
        return 0;
    };
    std::vector<std::string> faults;
    // The first Tab starts the walk from whichever control takes the focus.
    m_driver.PressKey(m_dialog, kv::testing::Key::Tab);
    const int first = focused();
    if (first == 0) return {"Tab gives no control the focus"};
    int id = first;
    std::size_t stops = 0;
    do {
        const RECT r = m_driver.ControlRect(m_dialog, id);
        // The control's pixels are captured while it has the focus and again after Tab moves the
        // focus on. The comparison thus isolates what the focus alone changed.
        const std::vector<COLORREF> with = m_driver.PixelsIn(m_dialog, r);
        m_driver.PressKey(m_dialog, kv::testing::Key::Tab);
        const int next = focused();
        // A single stop keeps the focus after Tab, and comparing it with itself would say nothing.
        // The walk ends there with id still equal to first.
        if (next == id) break;  // the only stop keeps the focus
        if (!VisiblyDifferent(with, m_driver.PixelsIn(m_dialog, r), r.Width())) {
            faults.push_back(Name(id) + " shows no sign of the focus");
        }
        id = next;
    } while (id != first && id != 0 && ++stops < t->controls.size());
    if (id != first) faults.push_back("Tab does not come round to control " + std::to_string(first) + " again");
    return faults;
}

std::vector<std::string> DiagramChecks::DrawnScope(const COSCView& scope) const {
    const int id = scope.GetDlgCtrlID();
    const std::string name = "scope " + std::to_string(id) + " with \"" + scope.Label() + "\"";
    if (!m_driver.Visible(m_dialog, id)) return {name + " is not shown"};
    std::vector<std::string> faults;
    const RECT r = m_driver.ControlRect(m_dialog, id);
    RECT client{};
    m_dialog.GetClientRect(&client);
    if (!Contains(client, r)) faults.push_back(name + " is cut off by the dialog's edge");
    // The label is yellow, the only colour with red in it; the trace is pure green.
    const int w = r.Width();
    const int h = r.Height();
    // Pixels come row by row, w per row, and are indexed as y * w + x.
    const std::vector<COLORREF> px = m_driver.PixelsIn(m_dialog, r);
    int ink = 0;
    int lowestInk = -1;
    int topTrace = h;
    bool atEdge = false;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const COLORREF c = px[static_cast<std::size_t>(y * w + x)];
            // Pixels with red above 60 count as label ink, recording the lowest ink row and
            // whether any ink touches the border. Other pixels with green above 200 are trace, and
            // only the trace's top row is kept.
            if (GetRValue(c) > 60) {
                ++ink;
                lowestInk = y;
                atEdge = atEdge || x == 0 || x == w - 1 || y == 0 || y == h - 1;
            } else if (GetGValue(c) > 200) {
                topTrace = std::min(topTrace, y);
            }
        }
    }
    // The clipping check runs before this return, so a scope without a label is still reported
    // when cut off.
    if (scope.Label().empty()) return faults;
    if (ink < 20) faults.push_back(name + " shows no label");
    if (atEdge) faults.push_back(name + ": the label runs into the scope's edge");
    // The label must end above the trace: its lowest ink row must be smaller than the first trace
    // row.
    if (lowestInk >= topTrace) {
        faults.push_back(name + ": the label runs over the trace (label down to row " + std::to_string(lowestInk) +
                         ", trace from row " + std::to_string(topTrace) + ")");
    }
    return faults;
}

std::vector<std::string> DiagramChecks::ScopeLabels(COSCView& scope, const std::vector<std::string>& labels,
                                                    bool mayShorten) const {
    const int id = scope.GetDlgCtrlID();
    // The scope's visibility is remembered and restored at the end, so checking a hidden scope
    // leaves it hidden again.
    const bool wasShown = m_driver.Visible(m_dialog, id);
    scope.ShowWindow(SW_SHOW);
    const RECT r = m_driver.ControlRect(m_dialog, id);
    // A full-scale square wave, a sample per column: the trace reaches the top and the bottom of
    // the rows it may use, and crosses them every few columns.
    std::vector<std::int16_t> fullScale(static_cast<std::size_t>(r.Width()));
    // Four samples high, four low: a period of 8 columns that uses both full-scale extremes.
    for (std::size_t i = 0; i < fullScale.size(); ++i) fullScale[i] = (i / 4) % 2 == 0 ? 32767 : -32767;
    std::vector<std::string> faults;
    for (const std::string& label : labels) {
        // Reset clears the previous label's trace before each label is drawn.
        scope.Reset(static_cast<int>(fullScale.size()), 0);
        scope.Display(fullScale.data(), static_cast<int>(fullScale.size()), label);
        for (const std::string& fault : DrawnScope(scope)) faults.push_back(fault);
        const ScopeLabelLayout& layout = scope.LabelLayout();
        std::string shown;
        for (const std::string& line : layout.lines) shown += (shown.empty() ? "" : " ") + line;
        // Unless shortening is allowed, the label must not be elided, and its lines joined by
        // spaces must equal it.
        if (!mayShorten && (layout.elided || shown != label)) {
            faults.push_back("scope " + std::to_string(id) + " shows \"" + label + "\" as \"" + shown + "\"");
        }
    }
    if (!wasShown) scope.ShowWindow(SW_HIDE);
    return faults;
}

std::vector<std::string> DiagramChecks::All(const std::vector<DrawingStack>& stacks,
                                            const std::vector<int>& overlays) const {
    // Without its template nothing is visible to check, and every check would pass.
    if (res::ResourceStore::Instance().Dialog(m_templateId) == nullptr) {
        return {"no template " + std::to_string(m_templateId)};
    }
    std::vector<std::string> faults = OffGrid();
    // The checks run in the order OffGrid, ClippedCaptions, Overlaps, LooseWires, CoveredEnds,
    // CutTitle. UnshownFocus and the scope checks, which press keys or redraw, are not part of it.
    for (auto&& more : {ClippedCaptions(), Overlaps(stacks), LooseWires(), CoveredEnds(overlays), CutTitle()}) {
        faults.insert(faults.end(), more.begin(), more.end());
    }
    return faults;
}

std::vector<std::string> DiagramChecks::FollowersNotInTemplate(int templateId,
                                                               std::span<const DrawingFollower> followers) {
    const res::DialogTemplate* t = res::ResourceStore::Instance().Dialog(templateId);
    if (t == nullptr) return {"no template " + std::to_string(templateId)};
    std::vector<std::string> faults;
    // Both the follower and its leader must exist in the template, and each missing one gives its
    // own line.
    for (const DrawingFollower& f : followers) {
        if (t->Find(f.id) == nullptr) faults.push_back("follower " + Name(f.id) + " not in the template");
        if (t->Find(f.leader) == nullptr) faults.push_back("leader " + Name(f.leader) + " not in the template");
    }
    return faults;
}

}  // namespace kv::test
