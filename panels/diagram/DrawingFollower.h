#pragma once
// A control of a diagram's own drawing (a wire segment, an arrowhead, a frame around a volume)
// that is shown and hidden with a control of the diagram, its leader.

namespace kv {

struct DrawingFollower {
    int id;
    int leader;
};

}  // namespace kv
