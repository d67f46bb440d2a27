#pragma once
// Checks of a panel's drawing as it stands on screen, for every panel and layout: controls on the
// 8 px grid, captions that fit their control, no visible controls overlapping except the stacks
// the panel means, wires whose ends all meet a visible control, arrowheads and wire ends that
// nothing covers, and a title the dialog is wide enough for. Each returns one line per fault, empty when the drawing is clean.

#include <span>
#include <string>
#include <vector>

#include "panels/diagram/DrawingFollower.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/testing/DialogDriver.h"

namespace kv {
class COSCView;
}

namespace kv::test {

// Controls of `upper` may lie over controls of `lower` (points on their wires, a scope over its
// point, two wires crossing without joining).
struct DrawingStack {
    std::vector<int> upper;
    std::vector<int> lower;
};

class DiagramChecks {
public:
    DiagramChecks(kv::testing::DialogDriver& driver, CWnd& dialog, int templateId);

    std::vector<std::string> OffGrid() const;
    std::vector<std::string> ClippedCaptions() const;
    // Controls lying inside a frame or group box are that frame's, and etched lines may meet
    // and cross each other where one of them ends; anything else needs a stack.
    std::vector<std::string> Overlaps(const std::vector<DrawingStack>& stacks) const;
    // Both ends of every visible etched line touch a visible control (another line included),
    // or stop one grid cell short of a label; an end that touches only hidden controls is named
    // with them.
    std::vector<std::string> LooseWires() const;
    // Arrowheads and wire ends that a scope, a label or any other control lies over, and labels
    // whose text runs into one. Only wires cross an arrowhead, and at a wire's end sit only the
    // pictures that join wires (arrowheads, adders, branch dots). `overlays` lie over the whole
    // diagram while they are asked for (a connector's pin list).
    std::vector<std::string> CoveredEnds(const std::vector<int>& overlays = {}) const;
    // The dialog is narrower than its title needs, so the desktop would shorten the title.
    std::vector<std::string> CutTitle() const;
    // All six.
    std::vector<std::string> All(const std::vector<DrawingStack>& stacks, const std::vector<int>& overlays = {}) const;

    // Tabs once round the dialog's stops with real key presses and names every control that
    // looks the same with the keyboard focus as after the focus has moved on, but for a few
    // scattered pixels: the user could not tell where the arrow keys and Space go. Leaves the
    // focus where the round began.
    std::vector<std::string> UnshownFocus() const;

    // The scope as it is drawn now: its label (if it has one) inside the scope, in no part cut
    // off at an edge, and clear of the rows its trace is drawn in.
    std::vector<std::string> DrawnScope(const COSCView& scope) const;
    // Shows the scope with each label in turn over a full-scale trace, then hides it again if
    // it was hidden, and names every label that DrawnScope faults or that is not shown whole.
    // `mayShorten`: the labels hold a name longer than a scope can be expected to hold (a file
    // the user named), which may lose characters from its middle.
    std::vector<std::string> ScopeLabels(COSCView& scope, const std::vector<std::string>& labels,
                                         bool mayShorten = false) const;

    // Followers of a panel's drawing that are not in its template, or whose leader is not.
    static std::vector<std::string> FollowersNotInTemplate(int templateId, std::span<const DrawingFollower> followers);

private:
    struct Item;
    std::vector<Item> Visible() const;

    kv::testing::DialogDriver& m_driver;
    CWnd& m_dialog;
    int m_templateId;
};

}  // namespace kv::test
