#pragma once
// The program-wide device link: the one CHIDProtocol that the start dialog, the setup object and
// the panels' on-line status share for the whole run. UI thread only.

#include "link/CHIDProtocol.h"

namespace kv {

CHIDProtocol& TheProgramLink();

}  // namespace kv
