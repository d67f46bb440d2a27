#pragma once
// A dialog's progress bar control as the setup object drives it.

#include "app/ProgressBarControl.h"

namespace kv {

class CProgressCtrl;

class DialogProgressBar final : public ProgressBarControl {
public:
    explicit DialogProgressBar(CProgressCtrl& control) : m_control(control) {}
    void SetRange(int lower, int upper) override;
    void SetPos(int position) override;
    void Show(bool visible) override;

private:
    CProgressCtrl& m_control;
};

}  // namespace kv
