#pragma once
// The owner dialog's progress bar as the setup object drives it during long device operations.
// The dialog layer's progress control implements it.

namespace kv {

class ProgressBarControl {
public:
    virtual ~ProgressBarControl() = default;
    virtual void SetRange(int lower, int upper) = 0;
    virtual void SetPos(int position) = 0;
    virtual void Show(bool visible) = 0;
};

}  // namespace kv
