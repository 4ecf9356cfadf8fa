// board
#include "board/lastpegcensus.h"
#include "board/playcensus.h"
#include "board/rotations.h"

// Std
#include <gtest/gtest.h>
#include <bit>

namespace vantrel {
namespace {

class LastPegCensusTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        BuildJumpList(jumps);
        BuildStartRotationals(holes);
        BuildRotationals(moves);
    }

    // Every play from start, one by one, counted by the hole of its one peg left.
    static void walk(Board board, OneBasedArray<std::uint64_t, HoleCount> &endings)
    {
        bool dead = true;
        for (int j = 1; j <= JumpCount; ++j) {
            if (!IsLegalJump(jumps, board, j))
                continue;
            dead = false;
            Board next = board;
            ApplyJump(jumps, next, j);
            walk(next, endings);
        }
        if (dead && CountPegs(board) == 1)
            ++endings[std::countr_zero(board.bits()) + 1];
    }

    static inline JumpList jumps;
    static inline StartRotationals holes;
    static inline Rotationals moves;
};

// Each cell is the count of a walk through every play of its start hole.
TEST_F(LastPegCensusTest, EachCellCountsThePlaysOfAWalk)
{
    const LastPegCensus census(jumps);
    for (Hole start = 1; start <= HoleCount; ++start) {
        OneBasedArray<std::uint64_t, HoleCount> endings{};
        Board board;
        SetStartPosition(board, start);
        walk(board, endings);
        for (Hole last = 1; last <= HoleCount; ++last)
            EXPECT_EQ(census(start, last), endings[last]) << "from " << start << " to " << last;
    }
}

// The cells agree with the search's census: each row sums to the plays from its start hole that
// leave one peg, and all of them to the three rotations of each class that does; a rotation of
// the board carries a cell to the cell of the turned holes.
TEST_F(LastPegCensusTest, TheCellsAgreeWithTheCensusAndTheRotations)
{
    const LastPegCensus census(jumps);
    PlayCounts counts(jumps);
    for (Hole start = 1; start <= HoleCount; ++start) {
        Board board;
        SetStartPosition(board, start);
        std::uint64_t row = 0;
        for (Hole last = 1; last <= HoleCount; ++last) {
            row += census(start, last);
            for (int q = 1; q <= RotationCount; ++q)
                EXPECT_EQ(census(holes(q, start), holes(q, last)), census(start, last));
        }
        EXPECT_EQ(row, counts.from(board)[PegsLeftBand::OneLeft]) << "from " << start;
    }
    const PlayCensus classes = CountPlayClasses(jumps, holes, moves);
    EXPECT_EQ(classes[PegsLeftBand::OneLeft], 146'328u);
    EXPECT_EQ(census.total(), 3 * classes[PegsLeftBand::OneLeft]);
    // The classic answers: from the apex, one peg can end in the apex, and never in hole 2.
    EXPECT_GT(census(1, 1), 0u);
    EXPECT_EQ(census(1, 2), 0u);
}

} // namespace
} // namespace vantrel
