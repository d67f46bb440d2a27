/*
 * Each step changes the borrowed selection and records the matching icon in the borrowed effects.
 * Select and Unselect move flag, count and icon together, and MarkRecord leaves the count. The
 * Toggle methods read the flag first, so a count moves only when its flag flips.
 */
#include "panels/wizard/PointEdit.h"

namespace kv {

void PointEdit::ToggleRecord(int x) {
    if (s.Record(x)) {
        UnselectRecord(x);
    } else {
        SelectRecord(x);
    }
}

void PointEdit::TogglePlay(int x) {
    if (s.Play(x)) {
        UnselectPlay(x);
    } else {
        SelectPlay(x);
    }
}

void PointEdit::SelectRecord(int x) {
    MarkRecord(x, true);
    ++s.m_nRecordPoints;
}

void PointEdit::UnselectRecord(int x) {
    MarkRecord(x, false);
    --s.m_nRecordPoints;
}

void PointEdit::SelectPlay(int x) {
    s.m_bPlayPoint[static_cast<std::size_t>(x)] = true;
    ++s.m_nPlayPoints;
    fx.SetIcon(p[x].icon, kIconPlaySelected);
}

void PointEdit::UnselectPlay(int x) {
    s.m_bPlayPoint[static_cast<std::size_t>(x)] = false;
    --s.m_nPlayPoints;
    fx.SetIcon(p[x].icon, kIconPlay);
}

void PointEdit::MarkRecord(int x, bool selected) {
    s.m_bRecordPoint[static_cast<std::size_t>(x)] = selected;
    fx.SetIcon(p[x].icon, selected ? kIconRecordSelected : kIconRecord);
}

void PointEdit::RouteToBothRecordChannels(int x) {
    // A point with a second test point sends each test point to its own record channel; otherwise
    // its one test point goes to both.
    if (p[x].secondTestPoint != 0) {
        fx.AddRoute(p[x].testPoint, kUsbRecordLeft);
        fx.AddRoute(p[x].secondTestPoint, kUsbRecordRight);
        return;
    }
    fx.AddRoute(p[x].testPoint, kUsbRecordLeft);
    fx.AddRoute(p[x].testPoint, kUsbRecordRight);
}

void PointEdit::MonitorSelect(int x) {
    // The count is set to 1 directly because only x stays flagged after the loop.
    s.m_nRecordPoints = 1;
    for (int y = 0; y < p.count; ++y) {
        // Only other flagged points are cleared, so x is marked and routed again even when it is
        // already chosen.
        if (y != x && s.Record(y)) MarkRecord(y, false);
    }
    MarkRecord(x, true);
    RouteToBothRecordChannels(x);
}

}  // namespace kv
