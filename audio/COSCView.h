#pragma once
// A scrolling oscilloscope strip of 16-bit samples: new samples enter at the right, older ones
// move left, and each pixel column shows the span from the smallest to the largest sample that
// fell into it. A panel creates one on a static control, resets it when a run starts, and feeds
// it the buffers the record/play engine posts.

#include <cstdint>
#include <string>
#include <vector>

#include "audio/CBaseView.h"
#include "audio/ScopeLabelFit.h"

namespace kv {

class COSCView : public CBaseView {
public:
    COSCView() = default;
    ~COSCView() override;
    const char* GetRuntimeClassName() const override { return "COSCView"; }

    // 0 when the control is missing.
    int Create(CWnd* dialog, int id) override;
    // How many samples fill the width, and whether traces start at a rising zero crossing;
    // flattens the trace to the middle line.
    void Reset(int samplesPerView, int trigger);
    // Adds the samples to the trace, draws it under the label and shows the picture. Without
    // samples only the label and a flat trace are prepared. A sample of −32768 is written back
    // into the buffer as −32767.
    void Display(std::int16_t* samples, int count, const std::string& label);
    void SetLabel(const std::string& text);
    void DrawLabels(const std::string& text1, const std::string& text2, const std::string& text3);
    void DrawGrid();
    // Where a triggered trace starts: the first rising zero crossing within the first quarter.
    static int FindTrigger(const std::int16_t* samples, int count);
    void AddSamples(std::int16_t* samples, int count);

    // The trace as the next Display draws it: two points per pixel column.
    const std::vector<POINT>& Trace() const { return m_Trace; }
    int SamplesPerView() const { return m_nSamplesPerView; }
    // The first label line drawn last.
    const std::string& Label() const { return m_strLabel; }
    // How that label was fitted onto the strip: font, place and lines as drawn.
    const ScopeLabelLayout& LabelLayout() const { return m_LabelLayout; }
    // The part of the picture the grid and the trace are drawn in: below the label's band, the
    // whole picture without a label. The trace keeps its rows of the whole height and is drawn
    // squeezed into this part.
    RECT TraceArea() const;
    int Trigger() const { return m_nTrigger; }
    // The picture row of a sample, for a control `height` pixels high.
    static int SampleRow(int sample, int height);

    int m_nGrid = 0;  // also draw vertical grid lines

private:
    void FlattenTrace();
    // The picture row of a trace row (a row of the whole height).
    int TraceAreaRow(int row) const;
    // The label font (0) or one of the smaller ones a narrow strip falls back to.
    CFont* LabelFont(int index);
    void LayOutLabel(const std::string& text);

    int m_nPoints = 0;
    int m_nSamplesPerView = 0;
    int m_nTrigger = 0;
    CPen m_GridPen;
    CPen m_TracePen;
    std::vector<POINT> m_Trace;  // 2 × width points; empty before Create
    std::vector<POINT> m_Drawn;  // the trace as drawn into the trace area
    std::string m_strLabel;
    CFont m_SmallLabelFonts[2];
    ScopeLabelLayout m_LabelLayout;
    std::string m_strLaidOut;  // the text m_LabelLayout was made for
};

}  // namespace kv
