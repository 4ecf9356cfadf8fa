// own
#include "playchecks.h"
#include "referenceplays.h"
#include "referencesearches.h"

// search
#include "search/drawposition.h"
#include "search/drawsource.h"
#include "search/makeplay.h"
#include "search/playstream.h"

// Std
#include <gtest/gtest.h>

namespace vantrel {
namespace {

using testing::ReferencePlay;
using testing::ReferencePlayStream;

TEST(PlayStreamTest, DrawsAsThePlainGeneratorDoes)
{
    struct Case {
        std::uint64_t seed;
        std::uint64_t play;
    };
    // The last case sets seed and play to the largest 64-bit value, 2^64 - 1, where any addition
    // to them wraps around.
    const Case cases[] = {{0, 0}, {1, 0}, {12345, 1}, {12345, 2}, {86399, 999'999'999}, {~0ULL, ~0ULL}};
    for (const Case &c : cases) {
        PlayStream stream(c.seed, c.play);
        ReferencePlayStream plain(c.seed, c.play);
        // Both streams advance by one draw in each round, and the assertion ends the test at the
        // first difference, so the message names the draw where they part.
        for (int k = 0; k < 600; ++k)
            ASSERT_EQ(stream.next(), plain.next()) << "seed " << c.seed << " play " << c.play << " draw " << k;
    }
    // Neighbouring plays, and the same play under neighbouring seeds, start apart.
    EXPECT_NE(PlayStream(5, 0).next(), PlayStream(5, 1).next());
    EXPECT_NE(PlayStream(5, 0).next(), PlayStream(6, 0).next());
}

TEST(PlayStreamTest, DiscardSkipsAsManyDraws)
{
    // Zero must leave the stream as it was, and 65537 is one more than 2^16, so a count cut to 16
    // bits would skip a single draw.
    for (const std::uint32_t n : {0u, 1u, 2u, 3u, 36u, 37u, 400u, 65537u}) {
        PlayStream skipped(99, 5);
        PlayStream drawn(99, 5);
        skipped.discard(n);
        for (std::uint32_t k = 0; k < n; ++k)
            drawn.next();
        // Checks the whole state before the next draws are compared, since those calls move both
        // streams on.
        EXPECT_TRUE(skipped == drawn) << n;
        EXPECT_EQ(skipped.next(), drawn.next()) << n;
    }
}

TEST(PlayStreamTest, PositionIsTheIntegerPartOfTheDrawTimesTheCount)
{
    struct Case {
        std::uint32_t bits;
        int count;
        int position;
    };
    // The position is the whole part of bits / 2^32 * count, plus 1. 0x80000000 is exactly one
    // half: of 36 it gives 18 + 1 = 19, of 15 it gives 7 + 1 = 8. The largest draw stays just
    // below 1, so it gives 15 of 15 and never 16.
    const Case cases[] = {{0, 15, 1},          {0xffffffffu, 15, 15}, {0x80000000u, 36, 19},
                          {0x80000000u, 15, 8}, {0x7fffffffu, 2, 1},   {0xffffffffu, 1, 1}};
    for (const Case &c : cases)
        EXPECT_EQ(positionFrom(c.bits, c.count), c.position) << c.bits << " of " << c.count;
}

class MakePlayTest : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture object for each test, so the table is built again before each
    // one.
    void SetUp() override { BuildJumpList(jumps); }
    JumpList jumps;
};

// The same play and the same number of draws as the plain candidate list, with either
// source of draws.
TEST_F(MakePlayTest, PlaysAsThePlainCandidateListDoes)
{
    for (std::uint64_t i = 0; i < 10000; ++i) {
        // Seed and play number alone fix a stream, so each play starts from its own draws and a
        // failure at play i can be repeated without the plays before it.
        PlayStream draws(2026, i);
        ReferencePlayStream plain(2026, i);
        Board board;
        Board plainBoard;
        const PlayRecord play = MakePlay(jumps, draws, board);
        const PlayRecord expected = ReferencePlay(jumps, plain, plainBoard);
        ASSERT_EQ(play, expected) << "play " << i;
        ASSERT_EQ(board, plainBoard);
        // Both have made as many draws.
        ASSERT_EQ(draws.next(), plain.next());
        // Judges the record against the jump table rather than the reference play; an empty string
        // is the passing answer.
        ASSERT_EQ(testing::playFault(jumps, play), "");
    }

    // From one generator for every play, as the one-thread search drew before.
    DrawSource source(777);
    // These two live across the whole loop, so play n begins where play n - 1 stopped drawing.
    DrawSource plainSource(777);
    for (int n = 0; n < 5000; ++n) {
        Board board;
        Board plainBoard;
        const PlayRecord play = MakePlay(jumps, source, board);
        ASSERT_EQ(play, ReferencePlay(jumps, plainSource, plainBoard)) << "play " << n;
        // Comparing states uses up no draw, and it catches a play that matches but took a
        // different number of draws.
        ASSERT_TRUE(source == plainSource);
    }
}

} // namespace
} // namespace vantrel
