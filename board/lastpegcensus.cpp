// own
#include "lastpegcensus.h"

// Std
#include <array>
#include <bit>
#include <vector>

namespace vantrel {

namespace {

using Endings = std::array<std::uint64_t, HoleCount>;

// The plays from a position to one peg, by its hole; remembered by position, as many move
// orders meet in each.
class EndingCounts {
public:
    // Both tables have 2^15 = 32768 entries, one for each value of the board's bits, so a position
    // indexes them directly and they never grow.
    explicit EndingCounts(const JumpList &jumps)
        : jumps_(jumps), memo_(std::size_t{1} << HoleCount), known_(std::size_t{1} << HoleCount)
    {
    }

    const Endings &from(Board board)
    {
        const std::size_t key = board.bits();
        if (known_[key])
            return memo_[key];
        Endings endings{};
        std::uint64_t legal = jumps_.legalJumps(board);
        // A dead position ends a play: with one peg left it counts as one play, in the slot of
        // that peg's bit (hole 5 is bit 4, so slot 4); with more pegs every slot stays 0.
        if (legal == 0) {
            if (std::popcount(board.bits()) == 1)
                endings[static_cast<std::size_t>(std::countr_zero(board.bits()))] = 1;
        } else {
            while (legal != 0) {
                const int j = std::countr_zero(legal);
                legal &= legal - 1;
                Board next = board;
                jumps_.apply(next, j);
                // The recursion ends because each jump takes one peg off, and the reference stays
                // good because memo_ keeps its size.
                const Endings &after = from(next);
                for (std::size_t h = 0; h < endings.size(); ++h)
                    endings[h] += after[h];
            }
        }
        // The flag is kept apart from the counts because all zeros is also a real answer.
        known_[key] = true;
        memo_[key] = endings;
        return memo_[key];
    }

private:
    const JumpList &jumps_;
    std::vector<Endings> memo_;
    std::vector<bool> known_;
};

} // namespace

LastPegCensus::LastPegCensus(const JumpList &jumps)
{
    // One memo serves all the starts, so a position reached from several is worked out once.
    EndingCounts counts(jumps);
    for (Hole start = 1; start <= HoleCount; ++start) {
        Board board;
        SetStartPosition(board, start);
        const Endings &endings = counts.from(board);
        for (Hole last = 1; last <= HoleCount; ++last)
            counts_[start][last] = endings[static_cast<std::size_t>(last - 1)];
    }
}

std::uint64_t LastPegCensus::total() const
{
    std::uint64_t sum = 0;
    for (const auto &row : counts_)
        for (const std::uint64_t n : row)
            sum += n;
    return sum;
}

} // namespace vantrel
