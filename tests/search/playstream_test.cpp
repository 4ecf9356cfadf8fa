// own
#include "playchecks.h"
#include "referenceplays.h"
#include "referencesearches.h"

// reference
#include "reference/drawposition.h"
#include "reference/drawsource.h"
#include "reference/makeplay.h"
#include "reference/playstream.h"

// Std
#include <gtest/gtest.h>

namespace vantrel {
namespace {

using testing::ReferencePlay;
using testing::UnitDraws;

// A play's draws are fixed by the seed and the play's number: the first four and the
// 100th of a few streams, as they were when the stream was written.
TEST(PlayStreamTest, DrawsArePinnedBySeedAndPlay)
{
    struct Case {
        std::uint64_t seed;
        std::uint64_t play;
        std::uint32_t draws[5];
    };
    const Case cases[] = {
        {0, 0, {0x49e006d9u, 0x33f4d6c7u, 0x7a06ffc9u, 0xb835cadbu, 0x4e1517c2u}},
        {1, 0, {0x4ccf410du, 0xf52bf9c1u, 0x9734b88fu, 0xd6ee0f90u, 0xd9987342u}},
        {12345, 1, {0x419c678cu, 0x724e3706u, 0x1f66e842u, 0xb8f8d5c3u, 0x964d4503u}},
        {86399, 999'999'999, {0x179611cbu, 0x5c8dd9f1u, 0xe1a40971u, 0x3e6df49fu, 0x5e905f52u}},
        {~0ULL, ~0ULL, {0x3649bb34u, 0x4f8f5da7u, 0xd6c030c0u, 0xb375a51eu, 0x73fcd70eu}},
    };
    for (const Case &c : cases) {
        PlayStream stream(c.seed, c.play);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(stream.next(), c.draws[k]) << "seed " << c.seed << " play " << c.play << " draw " << k + 1;
        for (int k = 4; k < 99; ++k)
            stream.next();
        EXPECT_EQ(stream.next(), c.draws[4]) << "seed " << c.seed << " play " << c.play << " draw 100";
    }
    // Neighbouring plays, and the same play under neighbouring seeds, start apart.
    EXPECT_NE(PlayStream(5, 0).next(), PlayStream(5, 1).next());
    EXPECT_NE(PlayStream(5, 0).next(), PlayStream(6, 0).next());
}

TEST(PlayStreamTest, DiscardSkipsAsManyDraws)
{
    for (const std::uint32_t n : {0u, 1u, 2u, 3u, 36u, 37u, 400u, 65537u}) {
        PlayStream skipped(99, 5);
        PlayStream drawn(99, 5);
        skipped.discard(n);
        for (std::uint32_t k = 0; k < n; ++k)
            drawn.next();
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
    const Case cases[] = {{0, 15, 1},          {0xffffffffu, 15, 15}, {0x80000000u, 36, 19},
                          {0x80000000u, 15, 8}, {0x7fffffffu, 2, 1},   {0xffffffffu, 1, 1}};
    for (const Case &c : cases)
        EXPECT_EQ(positionFrom(c.bits, c.count), c.position) << c.bits << " of " << c.count;
}

class MakePlayTest : public ::testing::Test {
protected:
    void SetUp() override { BuildJumpList(jumps); }
    JumpList jumps;
};

// The same play and the same number of draws as the plain candidate list, with either
// source of draws.
TEST_F(MakePlayTest, PlaysAsThePlainCandidateListDoes)
{
    for (std::uint64_t i = 0; i < 10000; ++i) {
        PlayStream draws(2026, i);
        UnitDraws plain(2026, i);
        Board board;
        Board plainBoard;
        const PlayRecord play = MakePlay(jumps, draws, board);
        const PlayRecord expected = ReferencePlay(jumps, plain, plainBoard);
        ASSERT_EQ(play, expected) << "play " << i;
        ASSERT_EQ(board, plainBoard);
        // Both have made as many draws.
        ASSERT_EQ(draws.next(), plain.next());
        ASSERT_EQ(testing::playFault(jumps, play), "");
    }

    // From one generator for every play, as the one-thread search drew before.
    DrawSource source(777);
    DrawSource plainSource(777);
    for (int n = 0; n < 5000; ++n) {
        Board board;
        Board plainBoard;
        const PlayRecord play = MakePlay(jumps, source, board);
        ASSERT_EQ(play, ReferencePlay(jumps, plainSource, plainBoard)) << "play " << n;
        ASSERT_TRUE(source == plainSource);
    }
}

} // namespace
} // namespace vantrel
