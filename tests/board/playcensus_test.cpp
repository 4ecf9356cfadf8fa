// own
#include "referenceplays.h"

// board
#include "board/playcensus.h"

// Std
#include <gtest/gtest.h>
#include <bit>
#include <set>

namespace vantrel {
namespace {

// Every finished play from every start hole, one by one. A class is counted at the
// play that is the smallest of its three forms, which it holds exactly once; for the
// start holes of one orbit the class names are also kept in a set.
class PlainCensus {
public:
    PlainCensus()
    {
        BuildJumpList(jumps_);
        BuildStartRotationals(startRotationals_);
        BuildRotationals(rotationals_);
        for (Hole start = 1; start <= 15; ++start) {
            PlayRecord play;
            play.StartHole = start;
            Board board;
            SetStartPosition(board, start);
            walk(play, board, 1);
        }
    }

    std::uint64_t counts[4] = {};
    std::uint64_t plays = 0;
    // The orbit of start hole 5.
    std::uint64_t orbitCounts[4] = {};
    std::set<std::array<int, 14>> orbitClasses[4];

private:
    void walk(PlayRecord &play, const Board &board, int slot)
    {
        const std::uint64_t legal = jumps_.legalJumps(board);
        for (std::uint64_t moves = legal; moves != 0; moves &= moves - 1) {
            const int j = std::countr_zero(moves);
            Board next = board;
            ApplyJump(jumps_, next, j);
            play.Moves[slot] = j;
            walk(play, next, slot + 1);
            play.Moves[slot] = 0;
        }
        if (legal != 0)
            return;
        ++plays;
        const int pegs = CountPegs(board);
        const auto tally = static_cast<std::size_t>(pegs >= 4 ? 3 : pegs - 1);
        const bool inOrbit = play.StartHole == 5 || play.StartHole == 9 || play.StartHole == 8;
        if (isSmallestForm(play)) {
            ++counts[tally];
            if (inOrbit)
                ++orbitCounts[tally];
        }
        if (inOrbit)
            orbitClasses[tally].insert(testing::ReferenceClass(play, startRotationals_, rotationals_));
    }

    // The play, as start hole and 13 slots, is no greater than either rotated copy.
    bool isSmallestForm(const PlayRecord &play) const
    {
        for (int q = 1; q <= 2; ++q) {
            int own = play.StartHole;
            int image = startRotationals_(q, play.StartHole);
            for (int m = 1; own == image && m <= 13; ++m) {
                own = play.Moves[m];
                image = own != 0 ? rotationals_(q, own) : 0;
            }
            if (image < own)
                return false;
        }
        return true;
    }

    JumpList jumps_;
    StartRotationals startRotationals_;
    Rotationals rotationals_;
};

TEST(PlayCensusTest, CountsTheClassesAPlainEnumerationFinds)
{
    const testing::BuiltTables tables;
    const PlayCensus census = CountPlayClasses(tables.jumps, tables.startRotationals, tables.rotationals);

    const PlainCensus plain;
    EXPECT_EQ(census[PegsLeftBand::OneLeft], plain.counts[0]);
    EXPECT_EQ(census[PegsLeftBand::TwoLeft], plain.counts[1]);
    EXPECT_EQ(census[PegsLeftBand::ThreeLeft], plain.counts[2]);
    EXPECT_EQ(census[PegsLeftBand::FourOrMoreLeft], plain.counts[3]);
    EXPECT_EQ(census.total(), plain.counts[0] + plain.counts[1] + plain.counts[2] + plain.counts[3]);
    for (std::size_t c = 0; c < 4; ++c) {
        EXPECT_EQ(plain.orbitClasses[c].size(), plain.orbitCounts[c]) << "tally class " << c + 1;
        EXPECT_GT(plain.orbitCounts[c], 0u);
    }
    // No play is its own rotated copy, so every class holds three plays.
    EXPECT_EQ(plain.plays, 3 * census.total());
    EXPECT_EQ(census, (PlayCensus{{146'328, 592'216, 1'100'708, 605'878}}));

    // From counts already made, as the random search's set-up shares them with the class
    // numbers, the same.
    PlayCounts every(tables.jumps);
    Board start;
    SetStartPosition(start, 7);
    EXPECT_GT(every.total(start), 0u);
    EXPECT_EQ(CountPlayClasses(every, tables.jumps, tables.startRotationals, tables.rotationals), census);
}

} // namespace
} // namespace vantrel
