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
        maker.fill(seed, first, count, plays.data(), withWords ? words.data() : nullptr);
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
    maker.fill(1, 0, 0, &untouched);
    wordMaker.fill(1, 0, 0, &untouched, &untouchedWord);
    EXPECT_EQ(untouched.startHole, 99);
    EXPECT_EQ(untouchedWord, 99U);
    // Words from a maker without PlayClasses' tables would be made up.
    std::uint32_t word = 0;
    EXPECT_THROW(maker.fill(1, 0, 1, &untouched, &word), std::logic_error);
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
                    maker.fill(42, (b * Threads + static_cast<std::size_t>(t)) * Block, Block, plays[t].data() + b * Block);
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

TEST(PlayMakerPathsTest, TheBestPathIsTheFirstAvailableOfTheTable)
{
    EXPECT_TRUE(PlayMaker::available(PlayPath::Portable));
    const PlayPath best = PlayMaker::bestPath();
    EXPECT_TRUE(PlayMaker::available(best));
    for (const playkernels::PathRow *row : playkernels::pathRows()) {
        if (row->path == best)
            break;
        EXPECT_FALSE(PlayMaker::available(row->path)) << row->name << " is there but " << PlayMaker::name(best)
                                                        << " was chosen";
    }
    // The table's rows stand in the order of the paths they are the rows of.
    for (std::size_t k = 0; k < playkernels::pathRows().size(); ++k)
        EXPECT_EQ(static_cast<std::size_t>(playkernels::pathRows()[k]->path), k) << playkernels::pathRows()[k]->name;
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
    for (const playkernels::PathRow *row : playkernels::pathRows()) {
        const InstructionSets unchecked = row->builtWith.without(row->needs);
        EXPECT_TRUE(unchecked.empty()) << row->name << " is built with " << unchecked.names() << " unchecked";
        EXPECT_NE(row->play, nullptr) << row->name;
        EXPECT_NE(row->rank, nullptr) << row->name;
    }
}

// VANTREL_PLAY_PATH: a path by its name where the processor has it; otherwise nothing is
// forced, and a message names the trouble.
TEST(PlayMakerPathsTest, ANamedPathIsForcedWhereTheProcessorHasIt)
{
    const PlayPath best = PlayMaker::bestPath();
    std::string message;
    EXPECT_EQ(PlayMaker::choosePath(nullptr, message), std::nullopt);
    EXPECT_EQ(message, "");
    EXPECT_EQ(PlayMaker::choosePath("", message), std::nullopt);
    EXPECT_EQ(message, "");
    EXPECT_EQ(PlayMaker::choosePath("no-such-path", message), std::nullopt);
    EXPECT_NE(message.find("no-such-path"), std::string::npos) << message;
    EXPECT_NE(message.find("portable"), std::string::npos) << "the message lists the paths: " << message;
    EXPECT_NE(message.find(std::string("the ") + std::string(PlayMaker::name(best)) + " path runs"), std::string::npos)
        << message;
    for (const PlayPath path : PlayMaker::paths()) {
        const std::string name(PlayMaker::name(path));
        const std::optional<PlayPath> chosen = PlayMaker::choosePath(name.c_str(), message);
        if (PlayMaker::available(path)) {
            EXPECT_EQ(chosen, path) << name;
            EXPECT_EQ(message, "") << name;
        } else {
            EXPECT_EQ(chosen, std::nullopt) << name;
            const std::string missing = PlayMaker::needs(path).without(InstructionSets::ofThisProcessor()).names();
            EXPECT_FALSE(missing.empty()) << name;
            EXPECT_NE(message.find("lacks " + missing), std::string::npos) << message;
        }
    }
    // What runs for a request: the path where the processor has it, else the portable one.
    for (const PlayPath path : PlayMaker::paths())
        EXPECT_EQ(PlayMaker::runs(path), PlayMaker::available(path) ? path : PlayPath::Portable) << PlayMaker::name(path);
    EXPECT_EQ(PlayMaker::runs(std::nullopt), PlayMaker::chosenPath());
}

// The fastest of the rates measured, the earlier row of a tie; with none, the table's best.
TEST(PlayMakerPathsTest, TheFastestMeasuredPathIsChosen)
{
    using P = PlayPath;
    struct Case {
        std::vector<PathRate> rates;
        PlayPath chosen;
    };
#if defined(__x86_64__)
    const Case cases[] = {
        {{{P::Avx2, 4.8e6}, {P::Bmi2, 3.8e6}, {P::Popcnt, 3.9e6}, {P::Portable, 3.6e6}}, P::Avx2},
        {{{P::Avx2, 2.0e6}, {P::Bmi2, 3.8e6}, {P::Popcnt, 3.9e6}, {P::Portable, 3.6e6}}, P::Popcnt},
        {{{P::Avx512, 1.4e7}, {P::Avx512bw, 1.5e7}, {P::Avx2, 7.6e6}, {P::Portable, 5.4e6}}, P::Avx512bw},
        {{{P::Bmi2, 5e6}, {P::Popcnt, 5e6}, {P::Portable, 6e6}}, P::Portable},
        {{{P::Bmi2, 5e6}, {P::Popcnt, 5e6}, {P::Portable, 4e6}}, P::Bmi2}, // a tie: the earlier row
        {{{P::Avx2, 0}, {P::Portable, 0}}, P::Avx2},                      // nothing measured: the first
        {{{P::Portable, 1e6}}, P::Portable},
    };
#else
    const Case cases[] = {
        {{{P::Sve, 4e6}, {P::Neon, 5e6}, {P::Portable, 3e6}}, P::Neon},
        {{{P::Neon, 2e6}, {P::Portable, 3e6}}, P::Portable},
        {{{P::Neon, 3e6}, {P::Portable, 3e6}}, P::Neon},
    };
#endif
    for (const Case &c : cases) {
        PlayPath expected = c.chosen;
        EXPECT_EQ(PlayMaker::fastest(c.rates), expected) << "chose " << PlayMaker::name(PlayMaker::fastest(c.rates));
    }
    EXPECT_EQ(PlayMaker::fastest({}), PlayMaker::bestPath());

    // Every path the processor has is measured once, in the table's order, and none it lacks.
    std::vector<PlayPath> measured;
    double rate = 1e6;
    const PathChoice choice = PlayMaker::choose(std::nullopt, [&](PlayPath path) {
        measured.push_back(path);
        rate *= 1.5; // the last measured is the fastest
        return rate;
    });
    std::vector<PlayPath> available;
    for (const PlayPath path : PlayMaker::paths())
        if (PlayMaker::available(path))
            available.push_back(path);
    EXPECT_EQ(measured, available);
    EXPECT_FALSE(choice.forced);
    EXPECT_EQ(choice.path, available.back());
    ASSERT_EQ(choice.rates.size(), available.size());
    EXPECT_EQ(choice.rates.back().path, available.back());
    EXPECT_NE(choice.text().find("measured"), std::string::npos) << choice.text();
    EXPECT_NE(choice.text().find(std::string(PlayMaker::name(available.front()))), std::string::npos)
        << choice.text();
}

// A path asked for is never measured away: whatever the rates, it runs; one the processor
// lacks gives the portable path, unmeasured too.
TEST(PlayMakerPathsTest, AForcedPathIsNeverMeasured)
{
    for (const PlayPath path : PlayMaker::paths()) {
        int measured = 0;
        const PathChoice choice = PlayMaker::choose(path, [&](PlayPath) {
            ++measured;
            return 1e9;
        });
        EXPECT_EQ(measured, 0) << PlayMaker::name(path);
        EXPECT_TRUE(choice.forced);
        EXPECT_TRUE(choice.rates.empty());
        EXPECT_EQ(choice.path, PlayMaker::runs(path)) << PlayMaker::name(path);
    }
    testing::BuiltTables tables;
    PlayCounts every(tables.jumps);
    const PlayClasses classes(tables.jumps, tables.startRotationals, tables.rotationals, every);
    for (const PlayPath path : PlayMaker::paths()) {
        PathChoice choice;
        const PlayMaker maker = PlayMaker::chosen(tables.jumps, classes.rankTables(), path, choice);
        EXPECT_EQ(maker.path(), PlayMaker::runs(path)) << PlayMaker::name(path);
        EXPECT_TRUE(choice.forced);
    }
    // Measured: one of the paths the processor has, with a rate for each, and a maker that
    // makes the plays with their words.
    PathChoice choice;
    const PlayMaker maker = PlayMaker::chosen(tables.jumps, classes.rankTables(), std::nullopt, choice);
    EXPECT_EQ(maker.path(), choice.path);
    EXPECT_TRUE(PlayMaker::available(choice.path));
    EXPECT_FALSE(choice.forced);
    std::vector<PlayPath> measured;
    for (const PathRate &rate : choice.rates)
        measured.push_back(rate.path);
    std::vector<PlayPath> available;
    for (const PlayPath path : PlayMaker::paths())
        if (PlayMaker::available(path))
            available.push_back(path);
    EXPECT_EQ(measured, available);
    std::vector<PackedPlay> plays(100);
    std::vector<std::uint32_t> words(100);
    maker.fill(5, 1000, plays.size(), plays.data(), words.data());
    for (std::size_t k = 0; k < plays.size(); ++k) {
        EXPECT_EQ(describe(plays[k]), describe(expectedPlay(tables.jumps, 5, 1000 + k))) << k;
        EXPECT_EQ(words[k], classes.word(plays[k])) << k;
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
