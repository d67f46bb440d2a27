#pragma once
// A slider. Vertical sliders have position 0 at the top. Setting the position notifies nothing;
// every user step sends WM_VSCROLL / WM_HSCROLL with its code and the new position.

#include "platform/ui/CWnd.h"

namespace kv {

class CSliderCtrl : public CWnd {
public:
    const char* GetRuntimeClassName() const override { return "CSliderCtrl"; }

    void SetRange(int minimum, int maximum, BOOL redraw = FALSE);
    void SetRangeMin(int minimum, BOOL redraw = FALSE);
    void SetRangeMax(int maximum, BOOL redraw = FALSE);
    int GetRangeMin() const;
    int GetRangeMax() const;
    void SetPos(int pos);
    int GetPos() const;
    void SetTicFreq(int frequency);
    int SetLineSize(int size);
    int GetLineSize() const;
    int SetPageSize(int size);
    int GetPageSize() const;
};

}  // namespace kv
