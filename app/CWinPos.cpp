/*
 * Save writes the window's normal rectangle to the profile as text. Restore reads that text back,
 * lets PlaceWindow settle the rectangle against the nearest screen's work area and applies it with
 * the caller's show command. PlaceWindow is static and takes the work-area lookup as a function,
 * so the placement rule runs without a window. FormatPosition and ParsePosition convert between
 * the text and a rectangle.
 */
#include "app/CWinPos.h"

#include <cstdio>

#include "platform/system/ProfileSettings.h"
#include "platform/ui/CWnd.h"

namespace kv {

CWinPos::CWinPos() = default;
CWinPos::~CWinPos() = default;

void CWinPos::Save(CWnd* window) const {
    if (window == nullptr) return;
    WINDOWPLACEMENT placement;
    // A placement that cannot be read writes nothing, so the earlier stored text stays.
    if (!window->GetWindowPlacement(&placement)) return;
    WriteProfileString(m_strSection, m_strEntry, FormatPosition(placement.rcNormalPosition));
}

void CWinPos::Restore(CWnd* window, int showCmd, bool useStoredSize) const {
    if (window == nullptr) return;
    const std::string stored = GetProfileString(m_strSection, m_strEntry, "");
    WINDOWPLACEMENT placement;
    if (!window->GetWindowPlacement(&placement)) return;
    placement.showCmd = static_cast<UINT>(showCmd);
    placement.rcNormalPosition =
        PlaceWindow(stored, placement.rcNormalPosition, useStoredSize,
                    [](const RECT& r, RECT* area) { return CWnd::GetNearestWorkArea(r, area) != FALSE; });
    window->SetWindowPlacement(&placement);
}

std::string CWinPos::FormatPosition(const RECT& normal) {
    char text[64];
    // Width and height are stored rather than right and bottom, and ParsePosition adds them back.
    // Example: left 100, top 50, right 500, bottom 350 gives "100,50,400,300".
    std::snprintf(text, sizeof text, "%d,%d,%d,%d", normal.left, normal.top, normal.Width(), normal.Height());
    return text;
}

std::optional<RECT> CWinPos::ParsePosition(const std::string& text) {
    int left = 0, top = 0, width = 0, height = 0, used = 0;
    // %d skips whitespace before each number, the trailing space skips whitespace at the end, and
    // %n records how many characters were used without counting toward the 4. "10,20,300,200x"
    // leaves used at 13 of 14 and is refused. An empty text gives EOF.
    if (std::sscanf(text.c_str(), "%d,%d, %d, %d %n", &left, &top, &width, &height, &used) != 4) return std::nullopt;
    if (static_cast<std::size_t>(used) != text.size()) return std::nullopt;
    return RECT{left, top, left + width, top + height};
}

namespace {

bool Intersects(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Slides one edge pair into [low, high) keeping the length; a window longer than the range
// starts at its low end.
int SlideInto(int start, int length, int low, int high) {
    // Example: start 1900, length 400, range [0,1920) gives 1520. A length of 2000 gives -80,
    // which becomes 0.
    if (start + length > high) start = high - length;
    if (start < low) start = low;
    return start;
}

}  // namespace

RECT CWinPos::PlaceWindow(const std::string& stored, const RECT& current, bool useStoredSize,
                          const NearestWorkArea& nearestWorkArea) {
    int left = current.left, top = current.top;
    int width = current.Width(), height = current.Height();
    if (std::optional<RECT> position = ParsePosition(stored)) {
        left = position->left;
        top = position->top;
        if (useStoredSize) {
            width = position->Width();
            height = position->Height();
        }
    }
    RECT workArea;
    const RECT wanted{left, top, left + width, top + height};
    // With no lookup, or no screen, the rectangle stays as computed.
    if (nearestWorkArea && nearestWorkArea(wanted, &workArea)) {
        if (!Intersects(wanted, workArea)) {
            // A position on a screen that is no longer there: bring the whole window back.
            left = SlideInto(left, width, workArea.left, workArea.right);
            top = SlideInto(top, height, workArea.top, workArea.bottom);
        } else {
            // An overlapping window only has its left and top pulled in, with its size unchanged.
            // Example: left -50 in a work area starting at 0 becomes 0, and the window shifts
            // right by 50.
            if (left < workArea.left) left = workArea.left;
            if (top < workArea.top) top = workArea.top;
        }
    }
    // No branch changes the width or height, only the position.
    return RECT{left, top, left + width, top + height};
}

}  // namespace kv
