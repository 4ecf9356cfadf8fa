// board
#include "board/jumplist.h"
#include "board/playlog.h"

// Std
#include <gtest/gtest.h>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

namespace vantrel {
namespace {

// Checks the jump table, the legality and dead-position tests built on it, and the play log. The
// board tests share this fixture, whose jump list is built afresh before each of them, while the
// log tests make their own logs. Expected results are mostly recomputed from holes or play
// numbers, with a few jumps written out by hand.
class BoardTest : public ::testing::Test {
protected:
    void SetUp() override { BuildJumpList(jumps); }

    std::set<int> legalJumps(const Board &board) const
    {
        std::set<int> legal;
        for (int j = 1; j <= JumpCount; ++j)
            if (IsLegalJump(jumps, board, j))
                legal.insert(j);
        return legal;
    }
    Board withPegs(std::initializer_list<Hole> holes) const
    {
        Board board;
        for (Hole h : holes)
            board.setPeg(h, true);
        return board;
    }

    JumpList jumps;
};

TEST_F(BoardTest, EveryJumpLiesOnALineAndItsReverseIsListed)
{
    std::set<std::tuple<int, int, int>> seen;
    for (int j = 1; j <= JumpCount; ++j) {
        const Jump &jump = jumps[j];
        // Steps are compared as row and position differences. Jump 12, 6 over 3 into 1, gives -1
        // and -1 for both halves, a line up-left; jump 1, 1 over 2 into 4, gives 1 and 0.
        const int dr1 = rowOf(jump.Over) - rowOf(jump.From), dc1 = positionOf(jump.Over) - positionOf(jump.From);
        const int dr2 = rowOf(jump.To) - rowOf(jump.Over), dc2 = positionOf(jump.To) - positionOf(jump.Over);
        EXPECT_EQ(dr1, dr2) << "jump " << j;
        EXPECT_EQ(dc1, dc2) << "jump " << j;
        // Along a row, down-left or down-right, either way.
        EXPECT_TRUE((dr1 == 0 && std::abs(dc1) == 1) || (std::abs(dr1) == 1 && (dc1 == 0 || dc1 == dr1))) << j;
        seen.insert({jump.From, jump.Over, jump.To});
    }
    // A set drops duplicates, so a size of 36 also proves that no jump is listed twice.
    EXPECT_EQ(seen.size(), 36u);
    for (int j = 1; j <= JumpCount; ++j)
        EXPECT_TRUE(seen.count({jumps[j].To, jumps[j].Over, jumps[j].From})) << "reverse of jump " << j;
}

TEST_F(BoardTest, JumpNumbersBindInTheirOrder)
{
    // Spot checks across the table; the rest follow from the line test above.
    EXPECT_EQ(jumps[1], (Jump{1, 2, 4}));
    EXPECT_EQ(jumps[6], (Jump{4, 2, 1}));
    EXPECT_EQ(jumps[12], (Jump{6, 3, 1}));
    EXPECT_EQ(jumps[18], (Jump{13, 12, 11}));
    EXPECT_EQ(jumps[19], (Jump{4, 5, 6}));
    EXPECT_EQ(jumps[25], (Jump{12, 8, 5}));
    EXPECT_EQ(jumps[31], (Jump{4, 8, 13}));
    EXPECT_EQ(jumps[36], (Jump{9, 5, 2}));
}

TEST_F(BoardTest, StartPositionsAdmitTheJumpsIntoTheStartHole)
{
    const std::map<Hole, std::set<int>> fourJumps = {
        {4, {1, 4, 20, 32}}, {6, {7, 10, 19, 30}}, {13, {13, 16, 29, 31}}};
    for (Hole e = 1; e <= HoleCount; ++e) {
        Board board;
        SetStartPosition(board, e);
        EXPECT_EQ(CountPegs(board), 14);
        EXPECT_FALSE(board.hasPeg(e));
        // With hole e alone empty, a jump is legal exactly when it lands in e, so the expected set
        // can be read from the table without asking the legality test.
        std::set<int> intoStart;
        for (int j = 1; j <= JumpCount; ++j)
            if (jumps[j].To == e)
                intoStart.insert(j);
        const std::set<int> legal = legalJumps(board);
        EXPECT_EQ(legal, intoStart) << "start hole " << e;
        EXPECT_EQ(legal.size(), fourJumps.count(e) ? 4u : 2u) << "start hole " << e;
        // The map holds just the holes reached by four jumps, and at() throws for a missing key,
        // hence the guard.
        if (fourJumps.count(e)) {
            EXPECT_EQ(legal, fourJumps.at(e));
        }
        EXPECT_FALSE(IsDead(jumps, board));
    }
    Board one;
    SetStartPosition(one, 1);
    EXPECT_EQ(legalJumps(one), (std::set<int>{6, 12}));
    Board five;
    SetStartPosition(five, 5);
    EXPECT_EQ(legalJumps(five), (std::set<int>{25, 35}));
}

TEST_F(BoardTest, ApplyJumpMovesOnePegAndRemovesAnother)
{
    Board board;
    SetStartPosition(board, 1);
    ApplyJump(jumps, board, 6); // 4 over 2 into 1
    EXPECT_TRUE(board.hasPeg(1));
    EXPECT_FALSE(board.hasPeg(2));
    EXPECT_FALSE(board.hasPeg(4));
    EXPECT_EQ(CountPegs(board), 13);
}

TEST_F(BoardTest, DeadPositions)
{
    EXPECT_TRUE(IsDead(jumps, withPegs({8})));
    EXPECT_TRUE(IsDead(jumps, withPegs({})));
    // Jump 36 takes 9 over 5 into the empty 2. The other jumps along that line, 5 over 9 into 14
    // and 14 over 9 into 5, are blocked because their landing holes are full.
    const Board onlyJump36 = withPegs({5, 9, 14});
    EXPECT_EQ(legalJumps(onlyJump36), (std::set<int>{36}));
    EXPECT_FALSE(IsDead(jumps, onlyJump36));
    // The fast table agrees with testing every jump, on every position.
    for (std::uint32_t bits = 0; bits <= Board::FullBits; ++bits) {
        const Board board = Board::fromBits(static_cast<std::uint16_t>(bits));
        // Bit j stands for jump j, so bit 0 stays clear and jumps 32 to 36 need a mask wider than
        // 32 bits.
        std::uint64_t legal = 0;
        for (int j = 1; j <= JumpCount; ++j) {
            const Jump &jump = jumps[j];
            if (board.hasPeg(jump.From) && board.hasPeg(jump.Over) && !board.hasPeg(jump.To))
                legal |= std::uint64_t{1} << j;
        }
        ASSERT_EQ(jumps.legalJumps(board), legal) << "position " << bits;
    }
}

TEST(PlayLogTest, HoldsOneBlankRecordUntilTheFirstPlay)
{
    PlayLog log;
    EXPECT_EQ(log.PlayCount(), 0);
    EXPECT_EQ(log.recordCount(), 1);
    EXPECT_EQ(log[1], PlayRecord{});

    // The first play fills the blank record already there, so the play count rises to 1 while the
    // record count stays at 1. From the second play on, both rise together.
    log.grow().StartHole = 3;
    EXPECT_EQ(log.PlayCount(), 1);
    EXPECT_EQ(log.recordCount(), 1);
    EXPECT_EQ(log[1].StartHole, 3);

    PlayRecord &second = log.grow();
    EXPECT_EQ(second, PlayRecord{});
    EXPECT_EQ(log.recordCount(), 2);

    log.reset();
    EXPECT_EQ(log.PlayCount(), 0);
    EXPECT_EQ(log[1], PlayRecord{});
}

TEST(PlayLogTest, GrowingNeverMovesARecord)
{
    PlayLog log;
    std::vector<const PlayRecord *> places;
    for (int n = 1; n <= 5000; ++n) {
        PlayRecord &record = log.grow();
        record.StartHole = n % 15 + 1;
        record.PegsLeft = static_cast<std::int16_t>(n);
        places.push_back(&record);
    }
    // Addresses are compared after all the growth is done; a check inside the first loop would
    // miss a record moved by a later grow.
    for (int n = 1; n <= 5000; ++n) {
        EXPECT_EQ(&log[n], places[static_cast<std::size_t>(n - 1)]);
        EXPECT_EQ(log[n].PegsLeft, n);
    }
}

// A view of the first plays reads them as they were, while the log grows many chunks further
// and after the log is gone; it never reaches past its count.
TEST(PlayLogTest, AViewKeepsTheFirstPlays)
{
    auto log = std::make_unique<PlayLog>();
    // A request for more plays than the log holds is cut down to what is there, here from 5 to 0.
    EXPECT_EQ(log->firstPlays(5).PlayCount(), 0);
    const auto record = [](int n) {
        PlayRecord play;
        play.StartHole = n % 15 + 1;
        play.Moves[1] = n % 36 + 1;
        play.PegsLeft = static_cast<std::int16_t>(n);
        return play;
    };
    for (int n = 1; n <= 2500; ++n)
        log->grow() = record(n);
    const std::vector<int> counts{0, 1, 1023, 1024, 1025, 2500};
    std::vector<PlayLogView> views;
    for (const int count : counts)
        views.push_back(log->firstPlays(count));
    EXPECT_EQ(log->firstPlays(99999).PlayCount(), 2500);
    for (int n = 2501; n <= 40000; ++n)
        log->grow() = record(n);
    // This resets the unique_ptr and so destroys the log, unlike PlayLog::reset; the views must
    // keep their records alive by themselves.
    log.reset();
    for (std::size_t v = 0; v < views.size(); ++v) {
        // An assertion that stops the test here keeps the loop below from indexing past the end of
        // a view that is too short.
        ASSERT_EQ(views[v].PlayCount(), counts[v]);
        for (int n = 1; n <= counts[v]; ++n)
            ASSERT_EQ(views[v][n], record(n)) << "play " << n << " of a view of " << counts[v];
    }
}

} // namespace
} // namespace vantrel
