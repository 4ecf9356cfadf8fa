#pragma once

// board
#include "board/jumplist.h"
#include "board/rotations.h"

// Std
#include <array>
#include <cstdint>
#include <vector>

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

// The finished plays from a position that use only the jumps in allowed and end where
// no jump at all is legal, by the pegs they leave (1, 2, 3, 4 or more); remembered by
// position, since many move orders meet there. The census counts from them, and the
// class numbers of the random search rank plays by them.
class PlayCounts {
public:
    using ByPegs = std::array<std::uint64_t, 4>;

    static constexpr std::uint64_t EveryJump = ((std::uint64_t{1} << JumpCount) - 1) << 1;

    // allowed: bits 1 to 36.
    explicit PlayCounts(const JumpList &jumps, std::uint64_t allowed = EveryJump);

    const ByPegs &from(Board board);
    std::uint64_t total(Board board)
    {
        const ByPegs &counts = from(board);
        return counts[0] + counts[1] + counts[2] + counts[3];
    }

private:
    const JumpList &jumps_;
    std::uint64_t allowed_;
    std::vector<ByPegs> memo_;
    std::vector<bool> known_;
};

// Every finished play from every start hole, counted by rotation class.
PlayCensus CountPlayClasses(const JumpList &jumps, const StartRotationals &startRotationals,
                            const Rotationals &rotationals);
// The same from counts over every jump that may already be known.
PlayCensus CountPlayClasses(PlayCounts &every, const JumpList &jumps, const StartRotationals &startRotationals,
                            const Rotationals &rotationals);

} // namespace vantrel
