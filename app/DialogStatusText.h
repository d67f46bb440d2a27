#pragma once
// A dialog's status line (a static control) as the setup object drives it.

#include <string>

#include "app/StatusTextControl.h"

namespace kv {

class CStatic;

class DialogStatusText final : public StatusTextControl {
public:
    explicit DialogStatusText(CStatic& control) : m_control(control) {}
    void SetText(const std::string& text) override;
    void Show(bool visible) override;

private:
    CStatic& m_control;
};

}  // namespace kv
