#pragma once
// The desktop's double-click time: two clicks closer together than this are one double click.

#include "platform/ui/UiTypes.h"

namespace kv {

// In milliseconds, as the desktop's settings give it.
UINT GetDoubleClickTime();

}  // namespace kv
