// own
#include "playchecks.h"
#include "referenceplays.h"

// search
#include "search/collectionestimate.h"
#include "search/collectionhistory.h"
#include "search/playrate.h"

// board
#include "board/playcensus.h"

// Std
#include <gtest/gtest.h>
#include <bit>
#include <cmath>
#include <map>
#include <numeric>
#include <set>
#include <vector>

namespace vantrel {
namespace {

using testing::BuiltTables;
using testing::playOf;

// The expected plays until every class is found, straight from the chain of the classes
// found so far: from a set S, the next play finds a missing class i with its chance, else
// leaves S as it is, so E(S) = (1 + sum over missing i of p_i E(S + i)) / (sum of those p_i).
double chainExpectation(const std::vector<double> &chances)
{
    const std::size_t n = chances.size();
    const std::size_t full = (std::size_t{1} << n) - 1;
    std::vector<double> expected(full + 1, 0.0);
    for (std::size_t set = full; set-- > 0;) {
        double reach = 0;
        double next = 1;
        for (std::size_t i = 0; i < n; ++i) {
            if ((set >> i) & 1)
                continue;
            reach += chances[i];
            next += chances[i] * expected[set | (std::size_t{1} << i)];
        }
        expected[set] = next / reach;
    }
    return expected[0];
}

std::vector<double> eachClass(const std::vector<ChanceGroup> &groups)
{
    std::vector<double> chances;
    for (const ChanceGroup &group : groups)
        for (std::uint64_t c = 0; c < group.classes; ++c)
            chances.push_back(group.chance);
    return chances;
}

double harmonic(std::uint64_t m)
{
    double h = 0;
    for (std::uint64_t k = m; k >= 1; --k)
        h += 1.0 / static_cast<double>(k);
    return h;
}

struct ChainCase {
    const char *name;
    std::vector<ChanceGroup> groups;
};

class ExpectedPlaysTest : public ::testing::TestWithParam<ChainCase> {};

// Small sets of classes, where the chain of found sets can be walked in full: the integral
// agrees with it to ten digits, whatever the chances and however far apart they lie.
TEST_P(ExpectedPlaysTest, AgreesWithTheChainOfFoundSets)
{
    const std::vector<ChanceGroup> &groups = GetParam().groups;
    const double direct = chainExpectation(eachClass(groups));
    EXPECT_NEAR(ExpectedPlaysToFindAll(groups), direct, 1e-10 * direct) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    SmallFixtures, ExpectedPlaysTest,
    ::testing::Values(ChainCase{"one class", {{0.25, 1}}},
                      ChainCase{"a play that always finds it", {{1.0, 1}}},
                      ChainCase{"three alike", {{0.1, 3}}},
                      ChainCase{"mixed", {{0.1, 2}, {0.05, 3}, {0.01, 4}, {0.3, 1}}},
                      ChainCase{"far apart", {{0.5, 1}, {1e-7, 2}, {1e-4, 3}}},
                      ChainCase{"the rare classes of late in a run", {{2e-10, 4}, {3e-9, 5}, {7e-8, 3}}},
                      ChainCase{"groups in any order", {{1e-3, 2}, {1e-1, 1}, {1e-2, 4}, {1e-3, 1}}}),
    [](const ::testing::TestParamInfo<ChainCase> &param) {
        std::string name = param.param.name;
        for (char &c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

// m classes of one chance p: the coupon collector's H(m) / p, also where the chain
// would be far too long to walk.
TEST(ExpectedPlays, ManyClassesOfOneChanceTakeTheHarmonicNumberOverTheChance)
{
    struct Case {
        double chance;
        std::uint64_t classes;
    };
    for (const Case c : {Case{1e-4, 1000}, Case{1e-7, 2'445'130 / 10}, Case{4e-11, 50}, Case{0.5, 2}}) {
        const double expected = harmonic(c.classes) / c.chance;
        const ChanceGroup group{c.chance, c.classes};
        EXPECT_NEAR(ExpectedPlaysToFindAll({&group, 1}), expected, 1e-9 * expected)
            << c.classes << " classes of chance " << c.chance;
    }
}

TEST(ExpectedPlays, NothingMissingTakesNoPlayAndAnImpossibleClassForever)
{
    EXPECT_EQ(ExpectedPlaysToFindAll({}), 0.0);
    const std::vector<ChanceGroup> none{{0.1, 0}, {0.2, 0}};
    EXPECT_EQ(ExpectedPlaysToFindAll(none), 0.0);
    const std::vector<ChanceGroup> impossible{{0.1, 2}, {0.0, 1}};
    EXPECT_TRUE(std::isinf(ExpectedPlaysToFindAll(impossible)));
}

// m classes of one chance p are all found within t plays with chance (1 - e^(-pt))^m, so the
// q-quantile is -ln(1 - q^(1/m)) / p; several groups are checked against the product itself.
TEST(PlaysToFindAll, QuantilesAreThoseOfTheChanceAllAreFound)
{
    struct Case {
        double chance;
        std::uint64_t classes;
        double quantile;
    };
    for (const Case c : {Case{1e-2, 1, 0.5}, Case{1e-4, 1000, 0.1}, Case{1e-4, 1000, 0.9}, Case{1e-7, 244'513, 0.5},
                         Case{4e-11, 50, 0.1}, Case{4e-11, 50, 0.9}, Case{0.5, 2, 0.25}, Case{1e-6, 1, 1e-9}}) {
        const double expected = -std::log1p(-std::pow(c.quantile, 1.0 / static_cast<double>(c.classes))) / c.chance;
        const ChanceGroup group{c.chance, c.classes};
        EXPECT_NEAR(PlaysToFindAllQuantile({&group, 1}, c.quantile, 1e-12), expected, 1e-10 * expected)
            << c.classes << " classes of chance " << c.chance << ", quantile " << c.quantile;
    }
    // A few rare classes among many common ones, as near the end of a collection.
    const std::vector<ChanceGroup> groups{{3e-11, 2}, {1e-9, 40}, {2e-7, 1'000}, {1e-6, 100'000}};
    const auto direct = [&groups](double plays) {
        double all = 1;
        for (const ChanceGroup &g : groups)
            all *= std::pow(-std::expm1(-g.chance * plays), static_cast<double>(g.classes));
        return all;
    };
    double before = 0;
    for (const double q : {0.05, 0.1, 0.5, 0.9, 0.95}) {
        const double plays = PlaysToFindAllQuantile(groups, q);
        // At the default tolerance, nine digits of the plays: the chance to about as many.
        EXPECT_NEAR(direct(plays), q, 1e-8) << "quantile " << q;
        EXPECT_NEAR(ChanceAllFoundWithin(groups, plays), q, 1e-8) << "quantile " << q;
        EXPECT_NEAR(plays, PlaysToFindAllQuantile(groups, q, 1e-13), 2e-9 * plays);
        EXPECT_GT(plays, before);
        before = plays;
    }
    // The median lies near the expectation, the spread of the two rarest classes around it.
    const double expected = ExpectedPlaysToFindAll(groups);
    EXPECT_LT(PlaysToFindAllQuantile(groups, 0.1), expected);
    EXPECT_GT(PlaysToFindAllQuantile(groups, 0.9), expected);
    EXPECT_EQ(PlaysToFindAllQuantile({}, 0.5), 0.0);
    const std::vector<ChanceGroup> impossible{{0.1, 2}, {0.0, 1}};
    EXPECT_TRUE(std::isinf(PlaysToFindAllQuantile(impossible, 0.5)));
    EXPECT_EQ(ChanceAllFoundWithin(impossible, 1e9), 0.0);
    EXPECT_EQ(ChanceAllFoundWithin({}, 0), 1.0);
}

// After n plays a class of chance p has come up with chance 1 - (1 - p)^n.
TEST(ExpectedClassesFound, SumsTheChanceEachClassHasComeUp)
{
    const std::vector<ChanceGroup> groups{{0.1, 2}, {0.05, 3}, {1e-6, 7}};
    EXPECT_EQ(ExpectedClassesFound(groups, 0), 0.0);
    for (const int plays : {1, 2, 10, 1000}) {
        double direct = 0;
        for (const double p : eachClass(groups)) {
            double missed = 1;
            for (int i = 0; i < plays; ++i)
                missed *= 1 - p;
            direct += 1 - missed;
        }
        EXPECT_NEAR(ExpectedClassesFound(groups, plays), direct, 1e-12 * direct) << plays << " plays";
    }
    EXPECT_NEAR(ExpectedClassesFound(groups, 1e12), 12.0, 1e-9);
}

// The chances of the real board: one a class, summing to one over every class, the classes
// as many as the census counts.
class ClassChancesTest : public ::testing::Test {
protected:
    static const BuiltTables &tables()
    {
        static const BuiltTables built;
        return built;
    }
    static const ClassChances &chances()
    {
        static const ClassChances table(tables().jumps, tables().startRotationals);
        return table;
    }

    // A play's chance by the rules of the draw: one start hole of 15, then at every move one
    // of the jumps that IsLegalJump passes.
    static double directChance(const PlayRecord &play)
    {
        const JumpList &jumps = tables().jumps;
        Board board;
        SetStartPosition(board, play.StartHole);
        double chance = 1.0 / 15;
        for (int slot = 1; slot <= MoveSlotCount && play.Moves[slot] != 0; ++slot) {
            int legal = 0;
            for (int j = 1; j <= JumpCount; ++j)
                legal += IsLegalJump(jumps, board, j) ? 1 : 0;
            chance /= legal;
            ApplyJump(jumps, board, play.Moves[slot]);
        }
        return chance;
    }
};

TEST_F(ClassChancesTest, EveryClassHasOneChanceAndTheyAddUpToOne)
{
    const PlayCensus census = CountPlayClasses(tables().jumps, tables().startRotationals, tables().rotationals);
    EXPECT_EQ(chances().classCount(), census.total());
    double sum = 0;
    std::uint64_t classes = 0;
    double previous = 0;
    for (const ChanceGroup &group : chances().groups()) {
        EXPECT_GT(group.chance, previous) << "groups in ascending order of chance, each chance once";
        previous = group.chance;
        sum += group.chance * static_cast<double>(group.classes);
        classes += group.classes;
    }
    EXPECT_EQ(classes, census.total());
    EXPECT_NEAR(sum, 1.0, 1e-12);
}

// A play, its two rotated copies and its mirror image: the chance by the draw's rules, the
// same for all of them.
TEST_F(ClassChancesTest, APlaysChanceIsOneFifteenthTimesOneOverTheLegalJumpsAtEachMove)
{
    const std::vector<PlayRecord> plays{
        playOf(5, {25, 17, 13, 3, 1, 12, 10, 34, 15}, 5),
        playOf(9, {33, 5, 1, 12, 10, 15, 13, 24, 3}, 5),  // rotation 1
        playOf(8, {23, 8, 10, 15, 13, 3, 1, 26, 12}, 5),  // rotation 2
        playOf(1, {6, 4, 18, 16, 9, 7, 22, 11, 19, 8, 10}, 3),
        playOf(1, {12, 10, 15, 13, 3, 1, 24, 5, 20, 2, 4}, 3), // its mirror image
        playOf(1, {6, 4, 24, 5, 1, 27, 11, 25, 17, 27, 31, 14, 16}, 1),
    };
    for (const PlayRecord &play : plays) {
        ASSERT_EQ(testing::playFault(tables().jumps, play), "");
        const std::optional<double> chance = chances().playChance(play);
        ASSERT_TRUE(chance) << "a play from " << play.StartHole;
        EXPECT_NEAR(*chance, directChance(play), 1e-15 * directChance(play));
        const std::optional<std::size_t> group = chances().groupOf(play);
        ASSERT_TRUE(group);
        EXPECT_DOUBLE_EQ(chances().groups()[*group].chance, 3 * directChance(play));
    }
    EXPECT_EQ(chances().groupOf(plays[0]), chances().groupOf(plays[1]));
    EXPECT_EQ(chances().groupOf(plays[0]), chances().groupOf(plays[2]));
}

TEST_F(ClassChancesTest, ARecordThatIsNoFinishedPlayHasNoChance)
{
    EXPECT_FALSE(chances().groupOf(playOf(1, {1}, 13))) << "jump 1 leaves the empty hole";
    EXPECT_FALSE(chances().groupOf(playOf(1, {6}, 13))) << "not finished";
    EXPECT_FALSE(chances().groupOf(playOf(0, {}, 0))) << "the blank record";
}

// The plain step-by-step play of the search, 60,000 plays of a fixed seed: the distinct
// plays among them, and the plays in the likeliest classes, as the chances expect them.
// A fixed seed gives a fixed verdict; the bounds are six standard deviations.
TEST_F(ClassChancesTest, ThePlainPlaysOfTheSearchComeUpAsTheChancesSay)
{
    constexpr std::uint64_t Plays = 60'000;
    std::set<std::array<int, 14>> classes;
    std::map<std::size_t, std::uint64_t> byGroup;
    for (std::uint64_t i = 0; i < Plays; ++i) {
        testing::UnitDraws draws(0x5eed, i);
        Board board;
        const PlayRecord play = testing::ReferencePlay(tables().jumps, draws, board);
        classes.insert(testing::ReferenceClass(play, tables().startRotationals, tables().rotationals));
        ++byGroup[*chances().groupOf(play)];
    }
    const std::vector<ChanceGroup> &groups = chances().groups();
    double variance = 0;
    for (const ChanceGroup &group : groups) {
        const double q = -std::expm1(Plays * std::log1p(-group.chance));
        variance += static_cast<double>(group.classes) * q * (1 - q);
    }
    const double expected = ExpectedClassesFound(groups, Plays);
    EXPECT_NEAR(static_cast<double>(classes.size()), expected, 6 * std::sqrt(variance));
    for (std::size_t g = groups.size() - 3; g < groups.size(); ++g) {
        const double share = groups[g].chance * static_cast<double>(groups[g].classes);
        const double mean = Plays * share;
        EXPECT_NEAR(static_cast<double>(byGroup[g]), mean, 6 * std::sqrt(mean * (1 - share))) << "group " << g;
    }
}

TEST_F(ClassChancesTest, AnEstimateCountsEachFindOnceAndWorksOutWhatIsLeft)
{
    CollectionEstimate estimate(chances());
    EXPECT_EQ(estimate.found(), 0u);
    EXPECT_EQ(estimate.missingCount(), chances().classCount());
    EXPECT_EQ(estimate.missing(), chances().groups());
    const double fromScratch = estimate.expectedPlaysToComplete();
    EXPECT_NEAR(fromScratch, ExpectedPlaysToFindAll(chances().groups()), 1e-6 * fromScratch);

    const PlayRecord play = playOf(5, {25, 17, 13, 3, 1, 12, 10, 34, 15}, 5);
    const std::size_t group = *chances().groupOf(play);
    estimate.addFound(play);
    EXPECT_EQ(estimate.found(), 1u);
    EXPECT_EQ(estimate.missingCount(), chances().classCount() - 1);
    std::uint64_t missingThere = 0;
    for (const ChanceGroup &g : estimate.missing())
        if (g.chance == chances().groups()[group].chance)
            missingThere = g.classes;
    EXPECT_EQ(missingThere, chances().groups()[group].classes - 1);
    // Worked out again for the classes now missing.
    EXPECT_NEAR(estimate.expectedPlaysToComplete(), ExpectedPlaysToFindAll(estimate.missing()),
                1e-6 * estimate.expectedPlaysToComplete());
    // Not a finished play: nothing changes.
    estimate.addFound(playOf(1, {6}, 13));
    EXPECT_EQ(estimate.found(), 1u);
    // The curve from the start: a play finds one class, and in the end every class is found.
    EXPECT_NEAR(estimate.expectedFoundAfter(1), 1.0, 1e-12);
    EXPECT_NEAR(estimate.expectedFoundAfter(1e3 * fromScratch), static_cast<double>(chances().classCount()), 1e-6);
}

// The first plays each keep a point; later ones only every 256th part of growth, so a long
// run keeps few points, and the latest find is always the last point.
TEST(CollectionHistory, KeepsEveryEarlyFindThenAShareOfGrowth)
{
    CollectionHistory history;
    std::uint64_t found = 0;
    for (std::uint64_t plays = 1; plays <= 200; ++plays)
        history.add(plays, ++found);
    EXPECT_EQ(history.size(), 200u);
    for (std::uint64_t plays = 201; plays <= 10'000'000; plays += 3)
        history.add(plays, ++found);
    const std::vector<CollectionHistory::Point> points = history.points();
    EXPECT_LT(points.size(), 2 * 256 * 12u);
    EXPECT_EQ(points.back(), (CollectionHistory::Point{9'999'999, found}));
    for (std::size_t i = 1; i < points.size(); ++i) {
        EXPECT_GT(points[i].plays, points[i - 1].plays);
        EXPECT_GT(points[i].found, points[i - 1].found);
    }
}

TEST(PlayRate, FollowsTheLastSecondsOfPlays)
{
    PlayRate rate(2.0);
    EXPECT_EQ(rate.perSecond(), 0.0);
    rate.sample(0.0, 0);
    EXPECT_EQ(rate.perSecond(), 0.0);
    rate.sample(0.5, 500);
    EXPECT_DOUBLE_EQ(rate.perSecond(), 1000.0);
    for (int i = 2; i <= 8; ++i)
        rate.sample(0.5 * i, 500u * static_cast<std::uint64_t>(i));
    EXPECT_DOUBLE_EQ(rate.perSecond(), 1000.0);
    // Twice as fast: after a whole span only the new pace counts.
    for (int i = 1; i <= 4; ++i)
        rate.sample(4.0 + 0.5 * i, 4000u + 1000u * static_cast<std::uint64_t>(i));
    EXPECT_DOUBLE_EQ(rate.perSecond(), 2000.0);
    // Stopped: the plays stand still and the rate falls to nothing.
    for (int i = 1; i <= 4; ++i)
        rate.sample(6.0 + 0.5 * i, 8000);
    EXPECT_DOUBLE_EQ(rate.perSecond(), 0.0);
}

} // namespace
} // namespace vantrel
