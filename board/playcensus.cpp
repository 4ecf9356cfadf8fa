// own
#include "playcensus.h"

// Std
#include <bit>
#include <cassert>

namespace vantrel {

// known_ takes its size from memo_, so memo_ must stay declared before it.
PlayCounts::PlayCounts(const JumpList &jumps, std::uint64_t allowed)
    : jumps_(jumps), allowed_(allowed), memo_(std::size_t{1} << HoleCount), known_(memo_.size(), false)
{
}

const ByPegsLeft<std::uint64_t> &PlayCounts::from(Board board)
{
    const std::size_t at = board.bits();
    if (known_[at])
        return memo_[at];
    ByPegsLeft<std::uint64_t> counts;
    const std::uint64_t legal = jumps_.legalJumps(board);
    // Tested on all legal jumps, not only the allowed ones: where jumps are legal but none is in
    // allowed_, the play is unfinished and counts 0.
    if (legal == 0) {
        counts.count(CountPegs(board));
    } else {
        for (std::uint64_t moves = legal & allowed_; moves != 0; moves &= moves - 1) {
            Board next = board;
            jumps_.apply(next, std::countr_zero(moves));
            counts += from(next);
        }
    }
    known_[at] = true;
    memo_[at] = counts;
    return memo_[at];
}

PlayCensus CountPlayClasses(const JumpList &jumps, const StartRotationals &startRotationals,
                            const Rotationals &rotationals)
{
    PlayCounts every(jumps);
    return CountPlayClasses(every, jumps, startRotationals, rotationals);
}

// Here every must allow all jumps, or the identity's share of the sum comes out too small; its
// memo stays filled for the caller.
PlayCensus CountPlayClasses(PlayCounts &every, const JumpList &jumps, const StartRotationals &startRotationals,
                            const Rotationals &rotationals)
{
    // Burnside: the classes are the average over the three rotations (the identity
    // among them) of the plays each leaves unchanged. A rotation leaves a play
    // unchanged when it keeps its start hole and each of its moves.
    PlayCensus sum;
    Board board;
    for (Hole h = 1; h <= HoleCount; ++h) {
        SetStartPosition(board, h);
        sum += every.from(board);
    }
    for (int q = 1; q <= RotationCount; ++q) {
        std::uint64_t kept = 0;
        for (int j = 1; j <= JumpCount; ++j)
            if (rotationals(q, j) == j)
                kept |= std::uint64_t{1} << j;
        for (Hole h = 1; h <= HoleCount; ++h) {
            // A rotation that moves the start hole leaves no play from it unchanged, so it adds
            // nothing.
            if (startRotationals(q, h) != h)
                continue;
            // The counts remembered in every can't serve here, since they hold for all jumps and
            // these for kept alone.
            PlayCounts unchanged(jumps, kept);
            SetStartPosition(board, h);
            sum += unchanged.from(board);
        }
    }
    // The one added is the identity. Three plays that turn into each other add 3 through it and 0
    // through the others, and 3 / 3 = 1 class.
    constexpr std::uint64_t Group = RotationCount + 1;
    for (std::uint64_t &count : sum.values) {
        assert(count % Group == 0);
        count /= Group;
    }
    return sum;
}

} // namespace vantrel
