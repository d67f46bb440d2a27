#pragma once
// The owner dialog's status line as the setup object drives it during long device operations.
// The dialog layer's static control implements it.

#include <string>

namespace kv {

class StatusTextControl {
public:
    virtual ~StatusTextControl() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual void Show(bool visible) = 0;
};

}  // namespace kv
