#pragma once

// board
#include "board/bypegsleft.h"
#include "board/jumplist.h"
#include "board/rotations.h"

// Std
#include <cstdint>
#include <vector>

namespace vantrel {

// How many distinct plays there are up to rotation (a play and its mirror image
// differ), by the pegs they leave: what the random search can find at most.
using PlayCensus = ByPegsLeft<std::uint64_t>;

// The finished plays from a position that use only the jumps in allowed and end where
// no jump at all is legal, by the pegs they leave; remembered by position, since many
// move orders meet there. The census counts from them, and the class numbers of the
// random search rank plays by them.
class PlayCounts {
public:
    static constexpr std::uint64_t EveryJump = ((std::uint64_t{1} << JumpCount) - 1) << 1;

    // allowed: bits 1 to 36.
    explicit PlayCounts(const JumpList &jumps, std::uint64_t allowed = EveryJump);

    const ByPegsLeft<std::uint64_t> &from(Board board);
    std::uint64_t total(Board board) { return from(board).total(); }

private:
    const JumpList &jumps_;
    std::uint64_t allowed_;
    std::vector<ByPegsLeft<std::uint64_t>> memo_;
    std::vector<bool> known_;
};

// Every finished play from every start hole, counted by rotation class.
PlayCensus CountPlayClasses(const JumpList &jumps, const StartRotationals &startRotationals,
                            const Rotationals &rotationals);
// The same from counts over every jump that may already be known.
PlayCensus CountPlayClasses(PlayCounts &every, const JumpList &jumps, const StartRotationals &startRotationals,
                            const Rotationals &rotationals);

} // namespace vantrel
