#pragma once
// A progress bar, horizontal or vertical, with its own bar colour.

#include "platform/ui/CWnd.h"

namespace kv {

class CProgressCtrl : public CWnd {
public:
    const char* GetRuntimeClassName() const override { return "CProgressCtrl"; }

    void SetRange(short lower, short upper) { SetRange32(lower, upper); }
    void SetRange32(int lower, int upper);
    void GetRange(int& lower, int& upper) const;
    int SetPos(int pos);
    int GetPos() const;
    COLORREF SetBarColor(COLORREF color);
    COLORREF GetBarColor() const;
};

}  // namespace kv
