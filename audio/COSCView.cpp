#include "audio/COSCView.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace kv {

namespace {
constexpr int kLowest = -32767;  // −32768 is drawn as −32767 so the scale stays symmetric
// Cell heights of the smaller label fonts a narrow strip falls back to; below 9 the label
// would no longer be legible.
constexpr int kSmallLabelHeights[] = {10, 9};
}

COSCView::~COSCView() = default;

int COSCView::SampleRow(int sample, int height) {
    if (height <= 0) return 0;
    const int perRow = 65535 / height;
    if (perRow <= 0) return 0;
    return height - (std::max(sample, kLowest) + 32767) / perRow;
}

int COSCView::Create(CWnd* dialog, int id) {
    if (CBaseView::Create(dialog, id) == 0) return 0;
    if (!m_GridPen.CreatePen(PS_SOLID, 0, RGB(0, 128, 0))) return 0;
    if (!m_TracePen.CreatePen(PS_SOLID, 0, RGB(0, 255, 0))) return 0;
    for (std::size_t i = 0; i < std::size(m_SmallLabelFonts); ++i) {
        m_SmallLabelFonts[i].Create(kSmallLabelHeights[i], m_LabelFont.Weight(), m_LabelFont.Face(), m_LabelFont.Italic());
    }
    m_LabelLayout = ScopeLabelLayout{};
    m_strLaidOut.clear();
    Clear();
    DrawGrid();
    // Until the owner resets it, the view shows one sample per pixel column.
    m_nPoints = 2 * Width();
    m_nSamplesPerView = Width();
    m_Trace.assign(static_cast<std::size_t>(std::max(m_nPoints, 0)), POINT{});
    FlattenTrace();
    return 1;
}

void COSCView::FlattenTrace() {
    const int middle = SampleRow(0, Height());
    for (std::size_t i = 0; i < m_Trace.size(); ++i) m_Trace[i] = POINT{static_cast<int>(i / 2), middle};
}

void COSCView::Reset(int samplesPerView, int trigger) {
    m_nSamplesPerView = samplesPerView;
    m_nTrigger = trigger;
    m_nPoints = 2 * Width();
    FlattenTrace();
}

void COSCView::Display(std::int16_t* samples, int count, const std::string& label) {
    if (samples == nullptr || m_Trace.empty() || count < 0) {
        SetLabel(label);
        FlattenTrace();
        return;
    }
    if (m_nTrigger != 0) {
        const int start = FindTrigger(samples, count);
        samples += start;
        count -= start;
    }
    AddSamples(samples, count);
    Clear();
    SetLabel(label);
    const std::vector<POINT>* drawn = &m_Trace;
    if (TraceArea().top > 0) {
        m_Drawn.resize(m_Trace.size());
        for (std::size_t i = 0; i < m_Trace.size(); ++i) m_Drawn[i] = POINT{m_Trace[i].x, TraceAreaRow(m_Trace[i].y)};
        drawn = &m_Drawn;
    }
    CPen* old = m_MemDC.SelectObject(&m_TracePen);
    m_MemDC.Polyline(drawn->data(), static_cast<int>(drawn->size()));
    m_MemDC.SelectObject(old);
    CopyToScreen();
}

RECT COSCView::TraceArea() const {
    const int top = std::min(m_LabelLayout.BandBottom(), Height());
    return RECT{0, top, Width(), Height()};
}

int COSCView::TraceAreaRow(int row) const {
    const int h = Height();
    const int top = TraceArea().top;
    if (h <= 0 || top <= 0) return row;
    return top + static_cast<int>(static_cast<long long>(row) * (h - top) / h);
}

void COSCView::SetLabel(const std::string& text) { DrawLabels(text, "", ""); }

void COSCView::DrawLabels(const std::string& text1, const std::string& text2, const std::string& text3) {
    m_strLabel = text1;
    Clear();
    CFont* old = m_MemDC.SelectObject(&m_LabelFont);
    // The label's band decides where the grid goes.
    LayOutLabel(text1);
    DrawGrid();
    const int h = Height();
    m_MemDC.SetBkMode(OPAQUE);
    m_MemDC.SelectObject(LabelFont(m_LabelLayout.font));
    for (std::size_t i = 0; i < m_LabelLayout.lines.size(); ++i) {
        const int y = m_LabelLayout.y + static_cast<int>(i) * m_LabelLayout.lineHeight;
        m_MemDC.TextOut(m_LabelLayout.x, y, m_LabelLayout.lines[i]);
    }
    m_MemDC.SelectObject(&m_LabelFont);
    if (!text2.empty()) m_MemDC.TextOut(20, h / 4 + 10, text2);
    if (!text3.empty()) m_MemDC.TextOut(20, 3 * h / 4 + 10, text3);
    m_MemDC.SelectObject(old);
}

CFont* COSCView::LabelFont(int index) {
    if (index <= 0 || index > static_cast<int>(std::size(m_SmallLabelFonts))) return &m_LabelFont;
    return &m_SmallLabelFonts[index - 1];
}

// The layout depends only on the text and the strip's size, so a run that shows one label on
// every buffer fits it once.
void COSCView::LayOutLabel(const std::string& text) {
    if (text == m_strLaidOut) return;
    const ScopeLabelFit fit(1 + static_cast<int>(std::size(m_SmallLabelFonts)), [this](int font, const std::string& s) {
        CFont* old = m_MemDC.SelectObject(LabelFont(font));
        SIZE size = m_MemDC.GetTextExtent(s);
        m_MemDC.SelectObject(old);
        // The slanted letters of the label font reach past their advance by about a fifth of
        // their height: without that room the last letter is cut at the strip's edge.
        if (!s.empty()) size.cx += size.cy / 5;
        return size;
    });
    m_LabelLayout = fit.Fit(text, Width(), Height());
    m_strLaidOut = text;
}

void COSCView::DrawGrid() {
    const RECT area = TraceArea();
    const int w = area.Width();
    const int h = area.Height();
    CPen* old = m_MemDC.SelectObject(&m_GridPen);
    for (int y : {h / 2, h / 4, 3 * h / 4}) {
        m_MemDC.MoveTo(0, area.top + y);
        m_MemDC.LineTo(w, area.top + y);
    }
    if (m_nGrid != 0) {
        for (int x : {w / 2, w / 4, 3 * w / 4}) {
            m_MemDC.MoveTo(x, area.top);
            m_MemDC.LineTo(x, area.bottom);
        }
    }
    m_MemDC.SelectObject(old);
}

int COSCView::FindTrigger(const std::int16_t* samples, int count) {
    if (samples == nullptr) return 0;
    const int range = count / 4;
    if (range < 2) return 0;
    int i = 0;
    if (samples[0] > 0) {
        while (i < range && samples[i] > 0) ++i;
    }
    while (i < range && samples[i] < 0) ++i;
    return i < range ? i : 0;
}

void COSCView::AddSamples(std::int16_t* samples, int count) {
    if (samples == nullptr || m_Trace.empty() || count < 0) return;
    const int w = Width();
    const int h = Height();
    const int spv = m_nSamplesPerView;
    if (w <= 0 || h <= 0 || spv <= 0) return;
    const int total = static_cast<int>(m_Trace.size());

    const int n = std::min(count, spv);
    const int newPoints =
        n == spv ? total : std::min(total, 2 * static_cast<int>(static_cast<double>(w) * n / spv + 0.5));

    // Scroll: the older points move left by the new ones; their columns (x) stay.
    const int kept = total - newPoints;
    for (int i = 0; i < kept; ++i) m_Trace[i].y = m_Trace[i + newPoints].y;

    // The new samples land on the columns their positions reach; flooring the start column
    // makes a full view cover every column, the first included.
    double p = static_cast<double>(spv - n) * w / spv - 0.5;
    auto c = static_cast<long long>(std::floor(p));
    const double step = static_cast<double>(w) / spv;
    int k = kept;
    int lo = 100000;
    int hi = -100000;
    for (int i = 0; i < n; ++i) {
        if (samples[i] < kLowest) samples[i] = kLowest;
        lo = std::min(lo, static_cast<int>(samples[i]));
        hi = std::max(hi, static_cast<int>(samples[i]));
        p += step;
        while (p - static_cast<double>(c) >= 1.0) {
            ++c;
            if (k + 1 < total) {
                m_Trace[k++] = POINT{static_cast<int>(c), SampleRow(hi, h)};
                m_Trace[k++] = POINT{static_cast<int>(c), SampleRow(lo, h)};
            }
            if (p - static_cast<double>(c) < 1.0) {
                lo = 100000;
                hi = -100000;
            }
        }
    }
}

}  // namespace kv
