#pragma once

// board
#include "board/jumplist.h"
#include "board/rotations.h"

// Std
#include <cstdint>

namespace vantrel {

// How many distinct plays there are up to rotation (a play and its mirror image
// differ), by the pegs they leave: what the random search can find at most.
struct PlayCensus {
    std::uint64_t OneLeft = 0;
    std::uint64_t TwoLeft = 0;
    std::uint64_t ThreeLeft = 0;
    std::uint64_t FourOrMoreLeft = 0;

    std::uint64_t total() const { return OneLeft + TwoLeft + ThreeLeft + FourOrMoreLeft; }
    friend bool operator==(const PlayCensus &, const PlayCensus &) = default;
};

// Every finished play from every start hole, counted by rotation class.
PlayCensus CountPlayClasses(const JumpList &jumps, const StartRotationals &startRotationals,
                            const Rotationals &rotationals);

} // namespace vantrel
