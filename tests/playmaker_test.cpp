// own
#include "referenceplays.h"

// search
#include "reference/makeplay.h"
#include "search/plays/kernels/playmaker.h"
#include "reference/playstream.h"

// Std
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace vantrel {
namespace {

constexpr PlayPath AllPaths[] = {PlayPath::Portable, PlayPath::Popcnt, PlayPath::Bmi2, PlayPath::Avx2, PlayPath::Avx512};

// Play i of seed's stream as the one-play-at-a-time search makes it.
PackedPlay expectedPlay(const JumpList &jumps, std::uint64_t seed, std::uint64_t i)
{
    PlayStream draws(seed, i);
    Board board;
    const PlayRecord play = MakePlay(jumps, draws, board);
    PackedPlay packed;
    packed.startHole = static_cast<std::uint8_t>(play.StartHole);
    for (int m = 1; m <= MoveSlotCount; ++m)
        packed.moves[m - 1] = static_cast<std::uint8_t>(play.Moves[m]);
    packed.endBits = board.bits();
    return packed;
}

std::string describe(const PackedPlay &play)
{
    std::ostringstream text;
    text << "hole " << int{play.startHole} << " moves";
    for (const std::uint8_t move : play.moves)
        text << ' ' << int{move};
    text << " end " << play.endBits;
    return text.str();
}

class PlayMakerTest : public ::testing::TestWithParam<PlayPath> {
protected:
    void SetUp() override
    {
        if (!PlayMaker::available(GetParam()))
            GTEST_SKIP() << "this processor lacks what the " << PlayMaker::name(GetParam()) << " path needs";
    }

    // Plays first to first + count - 1, made by the path in one call, against MakePlay.
    void expectRun(const PlayMaker &maker, std::uint64_t seed, std::uint64_t first, std::size_t count)
    {
        std::vector<PackedPlay> plays(count);
        maker.make(seed, first, count, plays.data());
        for (std::size_t p = 0; p < count; ++p) {
            const PackedPlay expected = expectedPlay(tables.jumps, seed, first + p);
            ASSERT_EQ(plays[p], expected) << "seed " << seed << " play " << first + p << " of a run of " << count
                                          << " from " << first << ": " << describe(plays[p]) << ", not "
                                          << describe(expected);
        }
    }

    testing::BuiltTables tables;
};

TEST_P(PlayMakerTest, MakesThePlaysOfMakePlay)
{
    const PlayMaker maker(tables.jumps, GetParam());
    ASSERT_EQ(maker.path(), GetParam());
    // In blocks of 2048, as the workers ask; a million plays in all, over several seeds.
    for (const std::uint64_t seed : {0ULL, 1ULL, 20261218ULL, 86399ULL}) {
        for (std::uint64_t first = 0; first < 250'000; first += 2048)
            expectRun(maker, seed, first, 2048);
    }
}

TEST_P(PlayMakerTest, MakesAnyRunOfPlays)
{
    const PlayMaker maker(tables.jumps, GetParam());
    struct Case {
        std::uint64_t seed;
        std::uint64_t first;
        std::size_t count;
    };
    // Runs of one play, runs that no width of lanes divides, runs far along the stream.
    const Case cases[] = {
        {7, 0, 1},           {7, 1, 1},     {7, 0, 3},
        {7, 5, 7},           {7, 11, 33},   {7, 100, 2047},
        {7, 9, 4099},        {~0ULL, 0, 5}, {5, (std::uint64_t{1} << 40) - 3, 1},
        {5, (std::uint64_t{1} << 40) - 17, 77}, {5, ~0ULL - 40, 40}, {86399, 123'456'789, 1000},
    };
    for (const Case &c : cases)
        expectRun(maker, c.seed, c.first, c.count);
    // Nothing at all: out is not touched.
    PackedPlay untouched;
    untouched.startHole = 99;
    maker.make(1, 0, 0, &untouched);
    EXPECT_EQ(untouched.startHole, 99);
}

// Several threads at once on one maker: each gets what it would alone.
TEST_P(PlayMakerTest, OneMakerServesSeveralThreads)
{
    const PlayMaker maker(tables.jumps, GetParam());
    constexpr int Threads = 4;
    constexpr std::size_t Block = 2048;
    std::vector<std::vector<PackedPlay>> plays(Threads, std::vector<PackedPlay>(Block * 8));
    {
        std::vector<std::jthread> threads;
        for (int t = 0; t < Threads; ++t) {
            threads.emplace_back([&maker, &plays, t] {
                for (std::size_t b = 0; b < 8; ++b)
                    maker.make(42, (b * Threads + static_cast<std::size_t>(t)) * Block, Block, plays[t].data() + b * Block);
            });
        }
    }
    for (int t = 0; t < Threads; ++t) {
        for (std::size_t b = 0; b < 8; ++b) {
            for (std::size_t p = 0; p < Block; p += 97) {
                const std::uint64_t i = (b * Threads + static_cast<std::size_t>(t)) * Block + p;
                ASSERT_EQ(plays[t][b * Block + p], expectedPlay(tables.jumps, 42, i)) << "play " << i;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPath, PlayMakerTest, ::testing::ValuesIn(AllPaths),
                         [](const ::testing::TestParamInfo<PlayPath> &path) {
                             return std::string(PlayMaker::name(path.param));
                         });

TEST(PlayMakerPathsTest, TheBestPathIsTheFirstAvailableOfTheFastest)
{
    EXPECT_TRUE(PlayMaker::available(PlayPath::Portable));
    const PlayPath best = PlayMaker::bestPath();
    EXPECT_TRUE(PlayMaker::available(best));
    // Fastest first (AVX2 is slower than BMI2 and never chosen): nothing faster than the best is there.
    EXPECT_NE(best, PlayPath::Avx2);
    for (const PlayPath path : {PlayPath::Avx512, PlayPath::Bmi2, PlayPath::Popcnt}) {
        if (path == best)
            break;
        EXPECT_FALSE(PlayMaker::available(path)) << PlayMaker::name(path) << " is there but " << PlayMaker::name(best)
                                                 << " was chosen";
    }
    // The paths that need popcnt say so.
    if (PlayMaker::available(PlayPath::Bmi2) || PlayMaker::available(PlayPath::Avx2)
        || PlayMaker::available(PlayPath::Avx512)) {
        EXPECT_TRUE(PlayMaker::available(PlayPath::Popcnt));
    }

    testing::BuiltTables tables;
    EXPECT_EQ(PlayMaker(tables.jumps).path(), best);
    for (const PlayPath path : AllPaths) {
        const PlayMaker maker(tables.jumps, path);
        EXPECT_EQ(maker.path(), PlayMaker::available(path) ? path : PlayPath::Portable) << PlayMaker::name(path);
        EXPECT_FALSE(PlayMaker::name(path).empty());
    }
}

TEST(PlayMakerPathsTest, TheTableHoldsOnlyPositionsThatOccur)
{
    testing::BuiltTables tables;
    const PlayMaker maker(tables.jumps, PlayPath::Portable);
    // Every position reachable from some start hole, and no other: fewer than the 2^15 boards.
    EXPECT_GT(maker.positions(), 3000u);
    EXPECT_LT(maker.positions(), std::size_t{1} << 15);
    // A row for each position that is not dead, one entry a legal jump: well under a megabyte.
    EXPECT_LT(maker.tableBytes(), std::size_t{1} << 20);
}

} // namespace
} // namespace vantrel
