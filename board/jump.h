#pragma once

// own
#include "hole.h"

namespace vantrel {

// One move pattern: the peg in From jumps over the peg in Over into the empty hole To.
struct Jump {
    Hole From = 0;
    Hole Over = 0;
    Hole To = 0;

    friend constexpr bool operator==(const Jump &, const Jump &) = default;
};

} // namespace vantrel
