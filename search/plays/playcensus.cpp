// own
#include "playcensus.h"

// Std
#include <algorithm>
#include <bit>
#include <cassert>

namespace vantrel {

namespace {

// Counts plays by the pegs left at their end, and from that the classes of plays that rotations
// carry into each other. PlayCounts adds up the plays from a board over its moves, remembering
// each board's result, and CountPlayClasses combines such counts over start holes and rotations.
// Ends with 1, 2 or 3 pegs go to slots 0 to 2 and larger ones to slot 3; a board must have at
// least one peg.
std::size_t tallyClass(Board board)
{
    const int pegs = CountPegs(board);
    return static_cast<std::size_t>(pegs < 4 ? pegs - 1 : 3);
}

} // namespace

// The remembered counts hold for one set of allowed jumps, so another set needs its own
// PlayCounts.
PlayCounts::PlayCounts(const JumpList &jumps, std::uint64_t allowed)
    : jumps_(jumps), allowed_(allowed), memo_(std::size_t{1} << HoleCount), known_(memo_.size(), false)
{
}

const PlayCounts::ByPegs &PlayCounts::from(Board board)
{
    const std::size_t at = board.bits();
    if (known_[at])
        return memo_[at];
    ByPegs counts{};
    const std::uint64_t legal = jumps_.legalJumps(board);
    if (legal == 0) {
        counts[tallyClass(board)] = 1;
    } else {
        // Only a board with no legal jump at all ends a play. One whose legal jumps are all
        // disallowed adds nothing and counts zero.
        for (std::uint64_t moves = legal & allowed_; moves != 0; moves &= moves - 1) {
            Board next = board;
            jumps_.apply(next, std::countr_zero(moves));
            const ByPegs &after = from(next);
            for (std::size_t c = 0; c < counts.size(); ++c)
                counts[c] += after[c];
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

PlayCensus CountPlayClasses(PlayCounts &every, const JumpList &jumps, const StartRotationals &startRotationals,
                            const Rotationals &rotationals)
{
    // Burnside: the classes are the average over the three rotations (the identity
    // among them) of the plays each leaves unchanged. A rotation leaves a play
    // unchanged when it keeps its start hole and each of its moves.
    PlayCounts::ByPegs sum{};
    const auto add = [&sum](const PlayCounts::ByPegs &counts) {
        for (std::size_t c = 0; c < sum.size(); ++c)
            sum[c] += counts[c];
    };
    Board board;
    for (Hole h = 1; h <= HoleCount; ++h) {
        SetStartPosition(board, h);
        add(every.from(board));
    }
    for (int q = 1; q <= RotationCount; ++q) {
        std::uint64_t kept = 0;
        for (int j = 1; j <= JumpCount; ++j)
            if (rotationals(q, j) == j)
                kept |= std::uint64_t{1} << j;
        for (Hole h = 1; h <= HoleCount; ++h) {
            // A rotation that moves the start hole leaves no play from it unchanged.
            if (startRotationals(q, h) != h)
                continue;
            PlayCounts unchanged(jumps, kept);
            SetStartPosition(board, h);
            add(unchanged.from(board));
        }
    }
    // The identity is the extra one. With 7 plays, of which each of two rotations keeps 1, the sum
    // is 9 and the classes are 3.
    constexpr std::uint64_t Group = RotationCount + 1;
    assert(std::all_of(sum.begin(), sum.end(), [](std::uint64_t s) { return s % Group == 0; }));
    return {sum[0] / Group, sum[1] / Group, sum[2] / Group, sum[3] / Group};
}

} // namespace vantrel
