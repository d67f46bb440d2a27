#pragma once
// A control a panel's code finds by id, and the kind its template must give it.

#include "res/DialogTemplate.h"

namespace kv {

struct ControlUse {
    int id = 0;
    res::ControlKind kind = res::ControlKind::Text;
};

}  // namespace kv
