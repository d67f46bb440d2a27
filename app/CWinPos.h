#pragma once
// A dialog's window position, kept in the application profile (section "Settings", entry
// "WindowPosition", text "left,top,width,height" of the normal rectangle) and put back when the
// dialog opens again.

#include <functional>
#include <optional>
#include <string>

#include "platform/ui/UiTypes.h"

namespace kv {

class CWnd;

class CWinPos {
public:
    CWinPos();
    virtual ~CWinPos();

    // Stores the window's normal rectangle in the profile.
    void Save(CWnd* window) const;
    // Puts the stored position back (and the stored size with `useStoredSize`), shown with
    // `showCmd`. Nothing stored: the window stays where it is.
    void Restore(CWnd* window, int showCmd, bool useStoredSize) const;

    // The work area of the screen nearest to a rectangle; false when there is no screen.
    using NearestWorkArea = std::function<bool(const RECT&, RECT*)>;
    // The placement rule on its own. `stored` is the profile text (empty when missing); a text
    // that does not hold four integers counts as missing. Without `useStoredSize` the current
    // size is kept. The result's left and top are moved up to the nearest work area's when
    // smaller; a rectangle that lies wholly outside that work area is moved onto it.
    static RECT PlaceWindow(const std::string& stored, const RECT& current, bool useStoredSize,
                            const NearestWorkArea& nearestWorkArea);
    // "%d,%d,%d,%d": left, top, width, height.
    static std::string FormatPosition(const RECT& normal);
    // Left, top, width and height, when the text holds four integers and nothing else.
    static std::optional<RECT> ParsePosition(const std::string& text);

    std::string m_strSection = "Settings";
    std::string m_strEntry = "WindowPosition";
};

}  // namespace kv
