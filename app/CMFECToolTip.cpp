/*
 * Keeps a list of multi-line hints keyed by control id and paints the one under the pointer
 * directly onto the parent window's device context. ShowToolTip finds the child under the point,
 * erases the previous hint by invalidating its rectangle, and looks up the new id with
 * FindToolInfo, which records it as the last id, before drawing it. Drawing measures the lines
 * into m_metrics, places the rectangle with PlaceToolTip, then fills it, draws its edge and writes
 * the text. A non-zero height and width in m_metrics is what marks a hint as shown, and EraseShown
 * zeroes them.
 */
#include "app/CMFECToolTip.h"

#include <algorithm>

#include "platform/ui/CDC.h"
#include "platform/ui/CFont.h"
#include "platform/ui/CWnd.h"

namespace kv {

CMFECToolTip::CMFECToolTip() = default;

// Clears the parent's source only while it still points at this object, so a tooltip that was
// replaced by another leaves the newer one registered.
CMFECToolTip::~CMFECToolTip() {
    if (m_pParentWnd != nullptr && m_pParentWnd->GetToolTipSource() == this) m_pParentWnd->SetToolTipSource(nullptr);
}

void CMFECToolTip::SetParentWindow(CWnd* parent) {
    // Detaches from the old parent under the same check before attaching, so only the newest
    // parent points back at this object.
    if (m_pParentWnd != nullptr && m_pParentWnd->GetToolTipSource() == this) m_pParentWnd->SetToolTipSource(nullptr);
    m_pParentWnd = parent;
    if (parent != nullptr) parent->SetToolTipSource(this);
}

std::optional<std::vector<std::string>> CMFECToolTip::ToolTipLines(int controlId) const {
    for (const auto& info : m_ToolInfoList) {
        // The id arrives as int through ToolTipSource and is cast to match the stored unsigned
        // ids; when an id was added twice, the first entry wins.
        if (info->m_nControlID == static_cast<std::uint32_t>(controlId)) return info->m_nControlInfo;
    }
    return std::nullopt;
}

int CMFECToolTip::AddTool(std::uint32_t controlId, const std::vector<std::string>& lines, COLORREF background,
                          COLORREF text) {
    m_ToolInfoList.push_back(std::make_unique<ToolTipInfo>(controlId, lines, background, text));
    return 1;
}

int CMFECToolTip::RemoveTool(std::uint32_t controlId) {
    auto it = std::find_if(m_ToolInfoList.begin(), m_ToolInfoList.end(),
                           [&](const auto& info) { return info->m_nControlID == controlId; });
    if (it == m_ToolInfoList.end()) return 1;
    // Only the hint on screen is erased; m_nLastControlID keeps its value.
    if (controlId == m_nLastControlID) EraseShown(controlId);
    m_ToolInfoList.erase(it);
    return 1;
}

void CMFECToolTip::ShowToolTip(POINT point) {
    if (m_pParentWnd == nullptr) return;
    CWnd* under = m_pParentWnd->ChildWindowFromPoint(point);
    if (under == nullptr) return;
    // The parent itself counts as id 0: moving off every control hides the hint.
    const auto id = static_cast<std::uint32_t>(under == m_pParentWnd ? 0 : under->GetDlgCtrlID());
    // Staying over the same control draws nothing, so the hint is not repainted on every mouse
    // move.
    if (id == m_nLastControlID) return;
    // The old hint goes whatever the new id is. FindToolInfo sets the last id to 0 when the new
    // control has no hint, so coming back to the old control draws it again.
    HideToolTip(m_nLastControlID);
    if (ToolTipInfo* info = FindToolInfo(id)) DrawToolTip(*info);
}

void CMFECToolTip::HideToolTip(std::uint32_t controlId) { EraseShown(controlId); }

void CMFECToolTip::PointerLeft() {
    EraseShown(m_nLastControlID);
    m_nLastControlID = 0;
}

void CMFECToolTip::EraseShown(std::uint32_t controlId) {
    if (!IsShown()) return;
    RECT rect;
    // The rectangle is recomputed from the current metrics, so it covers the drawn hint only as
    // long as m_metrics is unchanged since drawing.
    GetToolTipRect(controlId, &rect);
    if (m_pParentWnd != nullptr) {
        // TRUE erases the background so the parent repaints what the hint covered, and
        // UpdateWindow paints now instead of waiting for a later paint.
        m_pParentWnd->InvalidateRect(&rect, TRUE);
        m_pParentWnd->UpdateWindow();
    }
    m_metrics.height = 0;
    m_metrics.width = 0;
}

ToolTipInfo* CMFECToolTip::FindToolInfo(std::uint32_t controlId) {
    for (const auto& info : m_ToolInfoList) {
        if (info->m_nControlID == controlId) {
            m_nLastControlID = controlId;
            return info.get();
        }
    }
    m_nLastControlID = 0;
    return nullptr;
}

void CMFECToolTip::MeasureLines(const std::vector<std::string>& lines, ToolTipMetrics& metrics) {
    metrics.lineCount = static_cast<int>(lines.size());
    metrics.longest = 0;
    for (const std::string& line : lines) metrics.longest = std::max(metrics.longest, static_cast<int>(line.size()));
    // Example: three lines at font height 14 with the longest at 20 characters give height
    // (14-1)*3+12 = 51 and width 10+7.5*20 = 160.
    metrics.height = (metrics.fontHeight - 1) * metrics.lineCount + 12;
    metrics.width = 10 + static_cast<int>(7.5 * metrics.longest);
}

void CMFECToolTip::CalculateSize(const std::vector<std::string>& lines) { MeasureLines(lines, m_metrics); }

RECT CMFECToolTip::PlaceToolTip(const RECT& control, const RECT& parent, ToolTipMetrics& metrics) {
    RECT rect;
    metrics.fontHeight = kFontHeight;
    if (control.bottom + metrics.height <= parent.bottom) {
        rect.top = control.bottom;
        rect.bottom = rect.top + metrics.height;
    } else {
        if (metrics.height > parent.Height()) {
            // The shrunk size uses 11-pixel lines and 7 pixels per character: three lines of 20
            // characters become 45 high and 150 wide.
            metrics.height = metrics.lineCount * 11 + 12;
            metrics.width = metrics.longest * 7 + 10;
            metrics.fontHeight = kShrunkFontHeight;
        }
        rect.bottom = parent.bottom - 1;
        rect.top = rect.bottom - metrics.height;
    }
    const int centre = (control.left + control.right) / 2;
    // Example: a control from 40 to 100 has centre 70, so a 160-wide hint in a parent ending at
    // 300 spans 70 to 230.
    if (centre + metrics.width <= parent.right) {
        rect.left = centre;
        rect.right = centre + metrics.width;
    } else if (centre - metrics.width > parent.left) {
        rect.right = centre;
        rect.left = centre - metrics.width;
    } else {
        rect.left = parent.left + 1;
        rect.right = rect.left + metrics.width;
    }
    return rect;
}

void CMFECToolTip::GetToolTipRect(std::uint32_t controlId, RECT* rect) {
    if (rect == nullptr || m_pParentWnd == nullptr) return;
    RECT parent;
    m_pParentWnd->GetWindowRect(&parent);
    // The window rectangle is mapped into client coordinates, so the parent limits used for
    // placement include the frame.
    m_pParentWnd->ScreenToClient(&parent);
    RECT control = parent;
    // With no child of this id (id 0 for the parent itself), the whole parent stands in as the
    // control.
    if (CWnd* item = m_pParentWnd->GetDlgItem(static_cast<int>(controlId))) {
        item->GetWindowRect(&control);
        m_pParentWnd->ScreenToClient(&control);
    }
    *rect = PlaceToolTip(control, parent, m_metrics);
}

void CMFECToolTip::DrawToolTip(const ToolTipInfo& info) {
    // Without lines or a parent nothing is drawn, and the zeroed metrics keep the hint counted as
    // not shown.
    if (info.m_nControlInfo.empty() || m_pParentWnd == nullptr) return;
    CDC* dc = m_pParentWnd->GetDC();
    if (dc == nullptr) return;
    dc->SetBkMode(TRANSPARENT);
    CBrush background(info.m_clrToolTipBkColor);
    CBrush* previousBrush = dc->SelectObject(&background);
    dc->SetTextColor(info.m_clrTextColor);

    // The size is measured with the font height the previous placement left (14, or 12 after
    // a shrunk hint), then placed.
    CalculateSize(info.m_nControlInfo);
    RECT rect;
    GetToolTipRect(info.m_nControlID, &rect);

    CFont font;
    // The height is the one placement left in m_metrics, so a shrunk hint is written in the
    // smaller font.
    font.CreateFont(m_metrics.fontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Ms Sans serif");
    CFont* previousFont = dc->SelectObject(&font);

    dc->FillRect(&rect, &background);
    dc->SelectObject(previousBrush);
    CBrush textBrush(info.m_clrTextColor);
    dc->SelectObject(&textBrush);
    dc->DrawEdge(&rect, EDGE_ETCHED, BF_RECT);

    int y = rect.top + 5;
    for (const std::string& line : info.m_nControlInfo) {
        dc->TextOut(rect.left + 8, y, line);
        // The line step is fontHeight-1, the same spacing MeasureLines and the shrunk size assume
        // (13 at full size, 11 when shrunk).
        y += m_metrics.fontHeight - 1;
    }
    dc->SelectObject(previousBrush);
    if (previousFont != nullptr) dc->SelectObject(previousFont);
    m_pParentWnd->ReleaseDC(dc);
}

}  // namespace kv
