// own
#include "referenceplays.h"

// search
#include "search/plays/kernels/playkernels.h"
#include "search/plays/kernels/playmaker.h"
#include "search/plays/playclasses.h"

// board
#include "board/playcensus.h"

// Std
#include <gtest/gtest.h>
#include <algorithm>
#include <bit>
#include <vector>

namespace vantrel {
namespace {

class PlayClassesTest : public ::testing::Test, protected testing::BuiltTables {
protected:
    PackedPlay rotated(const PackedPlay &play, int q) const
    {
        PackedPlay image;
        image.startHole = static_cast<std::uint8_t>(startRotationals(q, play.startHole));
        Board board;
        SetStartPosition(board, image.startHole);
        for (int m = 0; m < MoveSlotCount && play.moves[m] != 0; ++m) {
            image.moves[m] = static_cast<std::uint8_t>(rotationals(q, play.moves[m]));
            ApplyJump(jumps, board, image.moves[m]);
        }
        image.endBits = board.bits();
        return image;
    }

    // Every finished play from every start hole, in order of start hole and then of jump
    // number move by move.
    template <typename Visit>
    void everyPlay(Visit &&visit) const
    {
        for (Hole start = 1; start <= HoleCount; ++start) {
            PackedPlay play;
            play.startHole = static_cast<std::uint8_t>(start);
            Board board;
            SetStartPosition(board, start);
            walk(play, board, 0, visit);
        }
    }

private:
    template <typename Visit>
    void walk(PackedPlay &play, Board board, int slot, Visit &visit) const
    {
        const std::uint64_t legal = jumps.legalJumps(board);
        if (legal == 0) {
            play.endBits = board.bits();
            visit(static_cast<const PackedPlay &>(play));
            return;
        }
        for (std::uint64_t moves = legal; moves != 0; moves &= moves - 1) {
            const int j = std::countr_zero(moves);
            Board next = board;
            ApplyJump(jumps, next, j);
            play.moves[slot] = static_cast<std::uint8_t>(j);
            walk(play, next, slot + 1, visit);
        }
        play.moves[slot] = 0;
    }
};

// The class numbers are exactly 0 to 2,445,129, each taken by three plays, which are
// each other's rotated copies and carry the rotations 0, 1 and 2; a play's word gives
// back that play.
TEST_F(PlayClassesTest, EveryFinishedPlayHasItsClassNumberAndComesBackFromItsWord)
{
    PlayCounts every(jumps);
    const PlayClasses classes(jumps, startRotationals, rotationals, every);
    std::vector<std::uint8_t> rotationsSeen(PlayClasses::Count, 0);
    std::uint64_t plays = 0;
    std::uint64_t faults = 0;
    // A block at a time also as the pipeline's workers rank them, on each path this
    // processor has (once for each way of ranking that they share).
    std::vector<PlayPath> rankingPaths;
    std::vector<playkernels::RankEntry> ranks;
    for (const PlayPath path : PlayMaker::paths()) {
        const playkernels::RankEntry rank = playkernels::tableRow(path).rank;
        if (PlayMaker::available(path) && std::find(ranks.begin(), ranks.end(), rank) == ranks.end()) {
            rankingPaths.push_back(path);
            ranks.push_back(rank);
        }
    }
    std::vector<PackedPlay> block;
    std::vector<std::uint32_t> single;
    std::uint64_t blockFaults = 0;
    const auto checkBlock = [&] {
        for (const PlayPath path : rankingPaths) {
            std::vector<std::uint32_t> words(block.size());
            playkernels::tableRow(path).rank(classes.rankTables(), block.data(), block.size(), words.data());
            blockFaults += words != single ? 1 : 0;
        }
        block.clear();
        single.clear();
    };
    everyPlay([&](const PackedPlay &play) {
        ++plays;
        const std::uint32_t word = classes.word(play);
        block.push_back(play);
        single.push_back(word);
        if (block.size() == 4096)
            checkBlock();
        const std::uint32_t number = PlayClasses::classOf(word);
        const int rotation = PlayClasses::rotationOf(word);
        if (number >= PlayClasses::Count || rotation > 2) {
            ADD_FAILURE() << "word " << word << " out of range";
            ++faults;
            return;
        }
        std::uint8_t &seen = rotationsSeen[number];
        if ((seen & (1u << rotation)) != 0)
            ++faults;
        seen = static_cast<std::uint8_t>(seen | (1u << rotation));
        if (!(classes.play(word) == play))
            ++faults;
        for (int q = 1; q <= RotationCount; ++q)
            if (PlayClasses::classOf(classes.word(rotated(play, q))) != number)
                ++faults;
    });
    checkBlock();
    EXPECT_EQ(blockFaults, 0u);
    EXPECT_EQ(plays, 7'335'390u);
    EXPECT_EQ(faults, 0u) << "words taken twice, plays not given back or rotated copies in other classes";
    std::uint64_t incomplete = 0;
    for (const std::uint8_t seen : rotationsSeen)
        incomplete += seen != 0b111 ? 1 : 0;
    EXPECT_EQ(incomplete, 0u) << "class numbers without their three plays";
    EXPECT_LE(classes.bytesUsed(), std::size_t{1} << 20);
}

// The numbers of the plays from one start hole of the smallest kind are their ranks, in
// order of jump number move by move, from the sum of the counts of the smaller holes.
TEST_F(PlayClassesTest, APlaysNumberIsItsRankAmongThePlaysFromItsStartHole)
{
    PlayCounts every(jumps);
    const PlayClasses classes(jumps, startRotationals, rotationals, every);
    std::uint32_t expected = 0;
    std::uint64_t mismatches = 0;
    everyPlay([&](const PackedPlay &play) {
        if (play.startHole > 5)
            return;
        const std::uint32_t word = classes.word(play);
        mismatches += word != (expected << 2) ? 1 : 0;
        ++expected;
    });
    EXPECT_EQ(expected, PlayClasses::Count);
    EXPECT_EQ(mismatches, 0u);
}

} // namespace
} // namespace vantrel
