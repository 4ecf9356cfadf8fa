// own
#include "referenceplays.h"

// search
#include "search/plays/kernels/playkernels.h"
#include "search/plays/kernels/playmaker.h"
#include "search/plays/kernels/positiontable.h"
#include "search/plays/playclasses.h"

// reference
#include "reference/makeplay.h"
#include "reference/playstream.h"

// Std
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace vantrel {
namespace {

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

    // Plays first to first + count - 1, made by the path in one call, against MakePlay; with
    // withWords, their class words against PlayClasses' own.
    void expectRun(const PlayMaker &maker, std::uint64_t seed, std::uint64_t first, std::size_t count,
                   bool withWords = false)
    {
        std::vector<PackedPlay> plays(count);
        std::vector<std::uint32_t> words(count, ~std::uint32_t{0});
        maker.make(seed, first, count, plays.data(), withWords ? words.data() : nullptr);
        for (std::size_t p = 0; p < count; ++p) {
            const PackedPlay expected = expectedPlay(tables.jumps, seed, first + p);
            ASSERT_EQ(plays[p], expected) << "seed " << seed << " play " << first + p << " of a run of " << count
                                          << " from " << first << ": " << describe(plays[p]) << ", not "
                                          << describe(expected);
            if (withWords) {
                ASSERT_EQ(words[p], classes().word(expected)) << "the word of seed " << seed << " play " << first + p
                                                              << " of a run of " << count << ": " << describe(expected);
            }
        }
    }

    // Built only for the tests that check words, and once: under an emulated processor it
    // takes seconds.
    static const PlayClasses &classes()
    {
        struct Classes {
            testing::BuiltTables tables;
            PlayCounts every{tables.jumps};
            const PlayClasses classes{tables.jumps, tables.startRotationals, tables.rotationals, every};
        };
        static const Classes once;
        return once.classes;
    }

    testing::BuiltTables tables;
};

TEST_P(PlayMakerTest, MakesThePlaysOfMakePlayAndTheirWords)
{
    const PlayMaker maker(tables.jumps, classes().rankTables(), GetParam());
    ASSERT_EQ(maker.path(), GetParam());
    // In blocks of 2048, as the workers ask; a million plays in all, over several seeds.
    for (const std::uint64_t seed : {0ULL, 1ULL, 20261218ULL, 86399ULL}) {
        for (std::uint64_t first = 0; first < 250'000; first += 2048)
            expectRun(maker, seed, first, 2048, true);
    }
}

TEST_P(PlayMakerTest, MakesAnyRunOfPlays)
{
    const PlayMaker maker(tables.jumps, GetParam());
    const PlayMaker wordMaker(tables.jumps, classes().rankTables(), GetParam());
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
    for (const Case &c : cases) {
        expectRun(maker, c.seed, c.first, c.count);
        expectRun(wordMaker, c.seed, c.first, c.count, true);
        expectRun(wordMaker, c.seed, c.first, c.count);
    }
    // Nothing at all: out is not touched.
    PackedPlay untouched;
    untouched.startHole = 99;
    std::uint32_t untouchedWord = 99;
    maker.make(1, 0, 0, &untouched);
    wordMaker.make(1, 0, 0, &untouched, &untouchedWord);
    EXPECT_EQ(untouched.startHole, 99);
    EXPECT_EQ(untouchedWord, 99U);
    // Words from a maker without PlayClasses' tables would be made up.
    std::uint32_t word = 0;
    EXPECT_THROW(maker.make(1, 0, 1, &untouched, &word), std::logic_error);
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

INSTANTIATE_TEST_SUITE_P(EveryPath, PlayMakerTest, ::testing::ValuesIn(PlayMaker::paths()),
                         [](const ::testing::TestParamInfo<PlayPath> &path) {
                             return std::string(PlayMaker::name(path.param));
                         });

TEST(PlayMakerPathsTest, TheBestPathIsTheFirstAvailableOfTheFastest)
{
    EXPECT_TRUE(PlayMaker::available(PlayPath::Portable));
    const PlayPath best = PlayMaker::bestPath();
    EXPECT_TRUE(PlayMaker::available(best));
    // Fastest first: nothing before the best is there, but for the paths run only when asked for.
    for (const playkernels::Kernel &kernel : playkernels::kernels()) {
        if (kernel.path == best)
            break;
        EXPECT_TRUE(kernel.onlyWhenAsked || !PlayMaker::available(kernel.path))
            << kernel.name << " is there but " << PlayMaker::name(best) << " was chosen";
    }
    EXPECT_FALSE(playkernels::kernelOf(best).onlyWhenAsked);
    // The last row runs on any processor of the family.
    EXPECT_EQ(PlayMaker::paths().back(), PlayPath::Portable);
    EXPECT_TRUE(PlayMaker::needs(PlayPath::Portable).empty()) << PlayMaker::needs(PlayPath::Portable).names();

    // The paths that need popcnt say so; where a path runs, so does every path that needs no more.
#if defined(__x86_64__)
    if (PlayMaker::available(PlayPath::Bmi2) || PlayMaker::available(PlayPath::Avx2)
        || PlayMaker::available(PlayPath::Avx512)) {
        EXPECT_TRUE(PlayMaker::available(PlayPath::Popcnt));
    }
#endif
    for (const PlayPath path : PlayMaker::paths()) {
        for (const PlayPath other : PlayMaker::paths()) {
            if (PlayMaker::available(path) && PlayMaker::needs(path).contains(PlayMaker::needs(other))) {
                EXPECT_TRUE(PlayMaker::available(other))
                    << PlayMaker::name(path) << " runs, " << PlayMaker::name(other) << " not";
            }
        }
    }

    testing::BuiltTables tables;
    EXPECT_EQ(PlayMaker(tables.jumps).path(), PlayMaker::chosenPath());
    std::set<std::string_view> names;
    for (const PlayPath path : PlayMaker::paths()) {
        const PlayMaker maker(tables.jumps, path);
        EXPECT_EQ(maker.path(), PlayMaker::available(path) ? path : PlayPath::Portable) << PlayMaker::name(path);
        EXPECT_FALSE(PlayMaker::name(path).empty());
        EXPECT_EQ(PlayMaker::named(PlayMaker::name(path)), path);
        EXPECT_TRUE(names.insert(PlayMaker::name(path)).second) << "two paths named " << PlayMaker::name(path);
        // Where the processor has what a path needs, it runs it.
        EXPECT_EQ(PlayMaker::available(path), InstructionSets::ofThisProcessor().contains(PlayMaker::needs(path)));
    }
}

// Every instruction set a kernel's files are built with is one its row checks: else a
// processor without it would stop on the first instruction it lacks.
TEST(PlayMakerPathsTest, EachPathChecksWhatItsFilesAreBuiltWith)
{
    for (const playkernels::Kernel &kernel : playkernels::kernels()) {
        const InstructionSets unchecked = kernel.builtWith->without(kernel.needs);
        EXPECT_TRUE(unchecked.empty()) << kernel.name << " is built with " << unchecked.names() << " unchecked";
        EXPECT_NE(kernel.make, nullptr) << kernel.name;
        EXPECT_NE(kernel.rank, nullptr) << kernel.name;
    }
}

// VANTREL_PLAY_PATH: a path by its name where the processor has it; otherwise the best
// path, and a message that names the trouble.
TEST(PlayMakerPathsTest, ANamedPathIsChosenWhereTheProcessorHasIt)
{
    const PlayPath best = PlayMaker::bestPath();
    std::string message;
    EXPECT_EQ(PlayMaker::choosePath(nullptr, message), best);
    EXPECT_EQ(message, "");
    EXPECT_EQ(PlayMaker::choosePath("", message), best);
    EXPECT_EQ(message, "");
    EXPECT_EQ(PlayMaker::choosePath("no-such-path", message), best);
    EXPECT_NE(message.find("no-such-path"), std::string::npos) << message;
    EXPECT_NE(message.find("portable"), std::string::npos) << "the message lists the paths: " << message;
    EXPECT_NE(message.find(std::string("the ") + std::string(PlayMaker::name(best)) + " path runs"), std::string::npos)
        << message;
    for (const PlayPath path : PlayMaker::paths()) {
        const std::string name(PlayMaker::name(path));
        const PlayPath chosen = PlayMaker::choosePath(name.c_str(), message);
        if (PlayMaker::available(path)) {
            EXPECT_EQ(chosen, path) << name;
            EXPECT_EQ(message, "") << name;
        } else {
            EXPECT_EQ(chosen, best) << name;
            const std::string missing = PlayMaker::needs(path).without(InstructionSets::ofThisProcessor()).names();
            EXPECT_FALSE(missing.empty()) << name;
            EXPECT_NE(message.find("lacks " + missing), std::string::npos) << message;
        }
    }
}

// The lanes cut their reads to 16 bits: a larger table is refused in every build.
TEST(PlayMakerPathsTest, ATableBeyondWhatTheLanesReachIsRefused)
{
    EXPECT_NO_THROW(PositionTable::checkEntryCount(PositionTable::IndexRange));
    EXPECT_THROW(PositionTable::checkEntryCount(PositionTable::IndexRange + 1), std::length_error);
    testing::BuiltTables tables;
    const PositionTable table(tables.jumps);
    EXPECT_EQ(table.entries.size(), PositionTable::IndexRange);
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
