#pragma once
// What lies over what on purpose in the stereo echo-canceller panel's drawing.

#include <vector>

#include "tests/panels/DiagramChecks.h"

namespace kv::test {

// The pictures, blocks and volumes that sit on a wire (the wire runs on beneath them), the two
// places where a wire crosses the other receive row, and the scopes over their points and wires.
std::vector<DrawingStack> StereoDrawingStacks();

}  // namespace kv::test
