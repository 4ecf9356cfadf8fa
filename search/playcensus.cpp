// own
#include "playcensus.h"

// Std
#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <vector>

namespace vantrel {

namespace {

// Finished plays by tally class: 1, 2, 3, 4 or more pegs left.
using ClassCounts = std::array<std::uint64_t, 4>;

int tallyClass(Board board)
{
    const int pegs = CountPegs(board);
    return pegs < 4 ? pegs - 1 : 3;
}

// The plays from a position that use only the jumps in allowed and end where no jump
// at all is legal; remembered by position, since many move orders meet there.
class PlayCounter {
public:
    PlayCounter(const JumpList &jumps, std::uint64_t allowed)
        : jumps_(jumps), allowed_(allowed), memo_(std::size_t{1} << HoleCount), known_(memo_.size(), false)
    {
    }

    const ClassCounts &from(Board board)
    {
        const std::size_t at = board.bits();
        if (known_[at])
            return memo_[at];
        ClassCounts counts{};
        const std::uint64_t legal = jumps_.legalJumps(board);
        if (legal == 0) {
            counts[static_cast<std::size_t>(tallyClass(board))] = 1;
        } else {
            for (std::uint64_t moves = legal & allowed_; moves != 0; moves &= moves - 1) {
                Board next = board;
                jumps_.apply(next, std::countr_zero(moves));
                const ClassCounts &after = from(next);
                for (std::size_t c = 0; c < counts.size(); ++c)
                    counts[c] += after[c];
            }
        }
        known_[at] = true;
        memo_[at] = counts;
        return memo_[at];
    }

private:
    const JumpList &jumps_;
    std::uint64_t allowed_;
    std::vector<ClassCounts> memo_;
    std::vector<bool> known_;
};

} // namespace

PlayCensus CountPlayClasses(const JumpList &jumps, const StartRotationals &startRotationals,
                            const Rotationals &rotationals)
{
    // Burnside: the classes are the average over the three rotations (the identity
    // among them) of the plays each leaves unchanged. A rotation leaves a play
    // unchanged when it keeps its start hole and each of its moves.
    ClassCounts sum{};
    const auto add = [&sum](const ClassCounts &counts) {
        for (std::size_t c = 0; c < sum.size(); ++c)
            sum[c] += counts[c];
    };
    constexpr std::uint64_t EveryJump = ((std::uint64_t{1} << JumpCount) - 1) << 1;
    PlayCounter every(jumps, EveryJump);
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
            if (startRotationals(q, h) != h)
                continue;
            PlayCounter unchanged(jumps, kept);
            SetStartPosition(board, h);
            add(unchanged.from(board));
        }
    }
    constexpr std::uint64_t Group = RotationCount + 1;
    assert(std::all_of(sum.begin(), sum.end(), [](std::uint64_t s) { return s % Group == 0; }));
    return {sum[0] / Group, sum[1] / Group, sum[2] / Group, sum[3] / Group};
}

} // namespace vantrel
