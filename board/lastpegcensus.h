#pragma once

// board
#include "board/hole.h"
#include "board/jumplist.h"
#include "board/onebasedarray.h"

// Std
#include <cstdint>

namespace vantrel {

// How many plays from each start hole leave one peg, by the hole that peg stands in: the
// answers there are to "from this hole, can the last peg end in that one?". A play counts
// once for each start hole one of its rotations has, so each cell is also the number of
// distinct plays up to rotation that have a rotation from that start to that last peg.
class LastPegCensus {
public:
    // jumps: built.
    explicit LastPegCensus(const JumpList &jumps);

    std::uint64_t operator()(Hole start, Hole lastPeg) const { return counts_[start][lastPeg]; }
    // Every cell: three times the plays up to rotation that leave one peg.
    std::uint64_t total() const;

private:
    OneBasedArray<OneBasedArray<std::uint64_t, HoleCount>, HoleCount> counts_{};
};

} // namespace vantrel
