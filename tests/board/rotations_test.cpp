// board
#include "board/rotations.h"

// Std
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace vantrel {
namespace {

// Checks the tables and functions that turn the triangular board by one third (rotation 1) or two
// thirds (rotation 2). The three tables are built anew before each test, and jumpOf finds a jump's
// number from its holes, so images of jumps can be compared with images of holes. The first tests
// hold the tables against row and column arithmetic and listed groups; the last one plays whole
// games beside their turned copies.
class RotationsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        BuildJumpList(jumps);
        BuildStartRotationals(holes);
        BuildRotationals(moves);
    }
    // Looks for the three holes in this exact order; 0 means that the list has no such jump, since
    // jump numbers start at 1.
    int jumpOf(Hole from, Hole over, Hole to) const
    {
        for (int j = 1; j <= JumpCount; ++j)
            if (jumps[j] == Jump{from, over, to})
                return j;
        return 0;
    }

    JumpList jumps;
    StartRotationals holes;
    Rotationals moves;
};

TEST_F(RotationsTest, HoleTableFollowsTheGeometry)
{
    for (int r = 1; r <= RowCount; ++r) {
        for (int c = 1; c <= r; ++c) {
            // Hole 2 is row 2, column 1: rotation 1 expects row 5 - 2 + 1 = 4, column 6 - 2 = 4,
            // which is hole 10; rotation 2 expects row 5, column 2, which is hole 12.
            const Hole h = holeAt(r, c);
            EXPECT_EQ(holes(1, h), holeAt(5 - r + c, 6 - r)) << "hole " << h;
            EXPECT_EQ(holes(2, h), holeAt(6 - c, r - c + 1)) << "hole " << h;
        }
    }
}

TEST_F(RotationsTest, JumpTableCarriesEachJumpsHoles)
{
    for (int q = 1; q <= 2; ++q) {
        for (int j = 1; j <= JumpCount; ++j) {
            const Jump &jump = jumps[j];
            EXPECT_EQ(moves(q, j), jumpOf(holes(q, jump.From), holes(q, jump.Over), holes(q, jump.To)))
                << "rotation " << q << ", jump " << j;
        }
    }
    EXPECT_EQ(moves(1, 1), 10);
    EXPECT_EQ(moves(2, 1), 13);
}

TEST_F(RotationsTest, RowsArePermutationsWithoutFixedPoints)
{
    for (int q = 1; q <= 2; ++q) {
        // Sets drop duplicates, so sizes of 15 and 36 mean that no two holes and no two jumps
        // share an image.
        std::set<int> holeImages, jumpImages;
        for (Hole h = 1; h <= HoleCount; ++h) {
            holeImages.insert(holes(q, h));
            EXPECT_NE(holes(q, h), h);
            EXPECT_NE(holes(1, h), holes(2, h));
        }
        for (int j = 1; j <= JumpCount; ++j) {
            jumpImages.insert(moves(q, j));
            EXPECT_NE(moves(q, j), j);
        }
        EXPECT_EQ(holeImages.size(), 15u);
        EXPECT_EQ(jumpImages.size(), 36u);
    }
}

TEST_F(RotationsTest, ThreeTurnsOrATurnAndItsInverseChangeNothing)
{
    for (Hole h = 1; h <= HoleCount; ++h) {
        EXPECT_EQ(holes(1, holes(1, holes(1, h))), h);
        EXPECT_EQ(holes(2, holes(1, h)), h);
    }
    for (int j = 1; j <= JumpCount; ++j) {
        EXPECT_EQ(moves(1, moves(1, moves(1, j))), j);
        EXPECT_EQ(moves(2, moves(1, j)), j);
    }
}

TEST_F(RotationsTest, OrbitsAreTheListedGroupsOfThree)
{
    // Groups follow the order of rotation 1; the step from the third member back to the first
    // follows from the test of three turns.
    const std::vector<std::vector<int>> holeGroups = {{1, 15, 11}, {2, 10, 12}, {3, 14, 7}, {4, 6, 13}, {5, 9, 8}};
    for (const auto &g : holeGroups) {
        EXPECT_EQ(holes(1, g[0]), g[1]);
        EXPECT_EQ(holes(1, g[1]), g[2]);
    }
    const std::vector<std::vector<int>> jumpGroups = {{1, 10, 13},  {2, 11, 14},  {3, 12, 15},  {4, 7, 16},
                                                      {5, 8, 17},   {6, 9, 18},   {19, 29, 32}, {20, 30, 31},
                                                      {21, 27, 35}, {22, 28, 36}, {23, 25, 33}, {24, 26, 34}};
    for (const auto &g : jumpGroups) {
        EXPECT_EQ(moves(1, g[0]), g[1]);
        EXPECT_EQ(moves(1, g[1]), g[2]);
    }
}

TEST_F(RotationsTest, AMirrorImageIsNoRotation)
{
    // A flip from left to right swaps holes 2 and 3, while the rotations take hole 2 to 10 and 12.
    EXPECT_NE(holes(1, 2), 3);
    EXPECT_NE(holes(2, 2), 3);
    EXPECT_NE(moves(1, 1), 7);
    EXPECT_NE(moves(2, 1), 7);
    EXPECT_NE(moves(1, 7), 1);
    EXPECT_NE(moves(2, 7), 1);
}

// A rotated play is the same play on the turned board: legal move by move from the turned
// start hole, through the turned positions, to the turned end.
TEST_F(RotationsTest, ARotatedPlayIsTheTurnedGame)
{
    for (Hole start = 1; start <= HoleCount; ++start) {
        // The first legal jump each time, then the last: two different plays from each start.
        for (const bool lastJump : {false, true}) {
            PlayRecord play;
            play.StartHole = start;
            Board board;
            SetStartPosition(board, start);
            for (int m = 1; !IsDead(jumps, board); ++m) {
                int chosen = 0;
                // Without lastJump the first legal jump stays, as chosen is no longer 0; with it
                // each later one overwrites the last. The board is not dead here, so chosen ends
                // nonzero.
                for (int j = 1; j <= JumpCount; ++j)
                    if (IsLegalJump(jumps, board, j) && (chosen == 0 || lastJump))
                        chosen = j;
                play.Moves[m] = chosen;
                ApplyJump(jumps, board, chosen);
            }
            play.PegsLeft = static_cast<std::int16_t>(CountPegs(board));
            play.EndBits = board.bits();
            EXPECT_EQ(RotatedPlay(0, play), play);
            for (int q = 1; q <= 2; ++q) {
                const PlayRecord turned = RotatedPlay(q, play);
                EXPECT_EQ(turned.StartHole, holes(q, start));
                EXPECT_EQ(turned.PegsLeft, play.PegsLeft);
                Board original, rotated;
                SetStartPosition(original, start);
                SetStartPosition(rotated, turned.StartHole);
                for (int m = 1; m <= MoveSlotCount; ++m) {
                    // Slots past the end of the play hold 0, which is no jump and must not be
                    // turned into one.
                    if (play.Moves[m] == 0) {
                        EXPECT_EQ(turned.Moves[m], 0);
                        continue;
                    }
                    // An illegal jump ends the test here, since applying it would make the later
                    // comparisons meaningless.
                    ASSERT_TRUE(IsLegalJump(jumps, rotated, turned.Moves[m])) << "start " << start << ", move " << m;
                    ApplyJump(jumps, original, play.Moves[m]);
                    ApplyJump(jumps, rotated, turned.Moves[m]);
                    for (Hole h = 1; h <= HoleCount; ++h)
                        EXPECT_EQ(rotated.hasPeg(RotatedHole(q, h)), original.hasPeg(h));
                }
                // The end it carries is the turned board's, and turning back restores it.
                EXPECT_EQ(turned.EndBits, rotated.bits());
                // 3 - q swaps 1 and 2, which gives the inverse rotation.
                EXPECT_EQ(RotatedPlay(3 - q, turned), play);
                EXPECT_EQ(RotatedPlay(3 - q, turned).EndBits, play.EndBits);
                EXPECT_EQ(LastPegHole(turned), play.PegsLeft == 1 ? RotatedHole(q, LastPegHole(play)) : 0);
            }
        }
    }
    // Rotation 0 leaves a hole alone, and hole 0, the answer of LastPegHole when several pegs are
    // left, stays 0 under a turn.
    EXPECT_EQ(RotatedHole(0, 4), 4);
    EXPECT_EQ(RotatedHole(1, 0), 0);
    EXPECT_EQ(RotatedHole(1, 1), 15);
    EXPECT_EQ(RotatedHole(2, 1), 11);
}

} // namespace
} // namespace vantrel
