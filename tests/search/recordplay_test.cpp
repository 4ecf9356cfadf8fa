// search
#include "search/randomsearch.h"
#include "search/recordplay.h"

// own
#include "playchecks.h"

// board
#include "board/jumplist.h"

// Std
#include <bit>
#include <gtest/gtest.h>

namespace vantrel {
namespace {

using testing::slotsOf;

// Replays slots 1 to count from start without checking legality, so a caller that needs a finished
// play asserts IsDead on the result. Slots above count are not read: the filler 1 in slot 7 of the
// first test never touches the board.
Board played(const JumpList &jumps, Hole start, const MoveSlotArray &slots, int count)
{
    Board board;
    SetStartPosition(board, start);
    for (int i = 1; i <= count; ++i)
        ApplyJump(jumps, board, slots[i]);
    return board;
}

// Depth-first, lowest jump first: the first play from start that leaves one peg.
bool solve(const JumpList &jumps, Board board, MoveSlotArray &slots, int depth)
{
    // A start has 14 pegs and each jump takes one off, so thirteen filled slots mean that one peg
    // is left, with no need to count.
    if (depth > MoveSlotCount)
        return true;
    for (int j = 1; j <= JumpCount; ++j) {
        if (!IsLegalJump(jumps, board, j))
            continue;
        // Each branch jumps on its own copy, so a failed line needs no undoing before the next j.
        Board next = board;
        ApplyJump(jumps, next, j);
        slots[depth] = j;
        if (solve(jumps, next, slots, depth + 1))
            return true;
    }
    slots[depth] = 0;
    return false;
}

MoveSlotArray firstOnePegPlay(const JumpList &jumps, Hole start)
{
    Board board;
    SetStartPosition(board, start);
    MoveSlotArray slots;
    solve(jumps, board, slots, 1);
    return slots;
}

class RecordPlayTest : public ::testing::Test {
protected:
    void SetUp() override { BuildJumpList(jumps); }
    JumpList jumps;
    Recording recording;
};

TEST_F(RecordPlayTest, FirstPlayFillsTheBlankRecord)
{
    // The first sequential record: 8 pegs left, slot 7 (jump 1) illegal, slots above it ignored.
    const MoveSlotArray slots = slotsOf({12, 30, 21, 23, 31, 1}, 1);
    const Board board = played(jumps, 1, slots, 6);
    ASSERT_TRUE(IsDead(jumps, board));
    EXPECT_EQ(RecordPlay(recording, board, 1, slots, 6), 1);
    EXPECT_EQ(recording.PlayCount(), 1);
    EXPECT_EQ(recording.log.recordCount(), 1);
    const PlayRecord &record = recording.log[1];
    EXPECT_EQ(record.StartHole, 1);
    // The input holds 1 in slots 7 to 13; the record must hold 0 there, since only the six moves
    // made are kept.
    EXPECT_EQ(record.Moves, slotsOf({12, 30, 21, 23, 31, 1}));
    EXPECT_EQ(record.PegsLeft, 8);
    // Eight pegs, 14 - 6, belong to the last counter, which takes four pegs and up.
    EXPECT_EQ(recording.tally, (PegTally{{0, 0, 0, 1}}));
}

TEST_F(RecordPlayTest, TalliesByPegsLeftAndAddUp)
{
    const MoveSlotArray oneLeft = firstOnePegPlay(jumps, 1);
    const Board end = played(jumps, 1, oneLeft, 13);
    ASSERT_EQ(CountPegs(end), 1);
    RecordPlay(recording, end, 1, oneLeft, 13);
    EXPECT_EQ(recording.tally, (PegTally{{1, 0, 0, 0}}));
    EXPECT_EQ(recording.log[1].Moves, oneLeft);

    const MoveSlotArray short3 = slotsOf({25, 27, 35, 26});
    // The count passed is 13 although only four slots are filled; the record must still say 14 - 4
    // = 10 pegs.
    RecordPlay(recording, played(jumps, 5, short3, 4), 5, short3, 13);
    EXPECT_EQ(recording.log.recordCount(), 2);
    EXPECT_EQ(recording.log[2].PegsLeft, 10);
    EXPECT_EQ(recording.tally, (PegTally{{1, 0, 0, 1}}));
    EXPECT_EQ(recording.tally.total(), recording.PlayCount());
}

// A play in the random search's packed form is recorded as its loose fields are: the
// same record and tally, its pegs from its last position.
TEST_F(RecordPlayTest, APackedPlayIsRecordedAsItsFieldsAre)
{
    struct Case {
        Hole start;
        MoveSlotArray moves;
        int count;
    };
    // Thirteen, four and nine moves leave 1, 10 and 5 pegs: one play for the first counter and two
    // for the last.
    const Case cases[] = {{1, firstOnePegPlay(jumps, 1), 13},
                          {5, slotsOf({25, 27, 35, 26}), 4},
                          {5, slotsOf({25, 17, 13, 3, 1, 12, 10, 34, 15}), 9}};
    Recording loose;
    for (const Case &c : cases) {
        const Board end = played(jumps, c.start, c.moves, c.count);
        ASSERT_TRUE(IsDead(jumps, end));
        PackedPlay packed;
        packed.startHole = static_cast<std::uint8_t>(c.start);
        // Move slots count from 1 and packed moves from 0.
        for (int m = 1; m <= c.count; ++m)
            packed.moves[m - 1] = static_cast<std::uint8_t>(c.moves[m]);
        packed.endBits = end.bits();
        const std::int32_t n = RecordPlay(recording, packed);
        // Both recordings start empty and take the same plays in step, so the numbers agree and n
        // serves both logs.
        EXPECT_EQ(n, RecordPlay(loose, end, c.start, c.moves, c.count));
        EXPECT_EQ(recording.log[n], loose.log[n]);
        EXPECT_EQ(recording.log[n].PegsLeft, 14 - c.count);
        // The end is kept as it was made, in either form: the last peg is read, not replayed.
        EXPECT_EQ(recording.log[n].EndBits, end.bits());
        EXPECT_EQ(loose.log[n].EndBits, end.bits());
        // Bit 0 stands for hole 1, so a lone peg's hole is the trailing zero count plus 1; with
        // more pegs left the answer is 0.
        EXPECT_EQ(LastPegHole(recording.log[n]), c.count == 13 ? std::countr_zero(end.bits()) + 1 : 0);
    }
    EXPECT_EQ(recording.tally, loose.tally);
    EXPECT_EQ(recording.tally, (PegTally{{1, 0, 0, 2}}));
}

TEST(PegTallyTest, CountsEachPegsLeftInItsCounter)
{
    PegTally tally;
    for (int pegs : {1, 2, 2, 3, 3, 3, 4, 8, 13})
        tally.count(pegs);
    EXPECT_EQ(tally, (PegTally{{1, 2, 3, 3}}));
    EXPECT_EQ(tally.total(), 9);
}

} // namespace
} // namespace vantrel
