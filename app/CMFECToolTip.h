#pragma once
// The drawn tool tip: multi-line hints painted straight onto the owner dialog (no window of its
// own) and erased by invalidating the area they cover. The owner registers hints by control id
// and forwards every mouse move in client coordinates to ShowToolTip, and the pointer leaving the
// window to PointerLeft.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ToolTipInfo.h"
#include "platform/ui/ToolTipSource.h"
#include "platform/ui/UiTypes.h"

namespace kv {

class CWnd;

// The colours every owner in the tool uses.
inline constexpr COLORREF kToolTipBackground = 0xAAFFFF;
inline constexpr COLORREF kToolTipText = 0x282800;

// The hint's measured size and the font height it is drawn with; placement may shrink it.
struct ToolTipMetrics {
    int lineCount = 0;
    int longest = 0;      // characters of the longest line
    int height = 0;       // pixels
    int width = 0;        // pixels
    int fontHeight = 14;  // pixels
};

class CMFECToolTip : public ToolTipSource {
public:
    static constexpr int kFontHeight = 14;
    static constexpr int kShrunkFontHeight = 12;

    CMFECToolTip();
    ~CMFECToolTip() override;
    CMFECToolTip(const CMFECToolTip&) = delete;
    CMFECToolTip& operator=(const CMFECToolTip&) = delete;

    // The window the hints are drawn on; it hands them to whoever asks it (tests) too.
    void SetParentWindow(CWnd* parent);
    std::optional<std::vector<std::string>> ToolTipLines(int controlId) const override;
    // Appends a hint with a copy of the lines; an existing hint of the same id is not replaced
    // (owners remove it first). 1 when added.
    int AddTool(std::uint32_t controlId, const std::vector<std::string>& lines, COLORREF background,
                COLORREF text);
    // Erases the hint when it is the one shown and forgets it. Always 1.
    int RemoveTool(std::uint32_t controlId);
    // The mouse-move relay: point in the parent's client coordinates.
    void ShowToolTip(POINT point);
    void HideToolTip(std::uint32_t controlId);
    // The pointer left the parent: the hint shown goes, and shows again when the pointer comes
    // back over its control.
    void PointerLeft();
    // Also remembers the id as the hint last looked up (0 when there is none).
    ToolTipInfo* FindToolInfo(std::uint32_t controlId);
    void DrawToolTip(const ToolTipInfo& info);

    virtual void GetToolTipRect(std::uint32_t controlId, RECT* rect);
    virtual void CalculateSize(const std::vector<std::string>& lines);

    // The placement rule on its own: below the control, else pressed against the parent's
    // bottom edge (shrunk when taller than the parent); from the control's centre to the right,
    // else to its left, else from the parent's left edge. Both rectangles in the parent's
    // client coordinates; `metrics` comes back with the font height (and shrunk size) in force.
    static RECT PlaceToolTip(const RECT& control, const RECT& parent, ToolTipMetrics& metrics);
    // Height and width of a hint of these lines with this font height.
    static void MeasureLines(const std::vector<std::string>& lines, ToolTipMetrics& metrics);

    const ToolTipMetrics& Metrics() const { return m_metrics; }
    std::uint32_t LastControlId() const { return m_nLastControlID; }
    bool IsShown() const { return m_metrics.height != 0 && m_metrics.width != 0; }
    std::size_t ToolCount() const { return m_ToolInfoList.size(); }

private:
    void EraseShown(std::uint32_t controlId);

    CWnd* m_pParentWnd = nullptr;
    ToolTipMetrics m_metrics;
    std::vector<std::unique_ptr<ToolTipInfo>> m_ToolInfoList;
    std::uint32_t m_nLastControlID = 0;
};

}  // namespace kv
