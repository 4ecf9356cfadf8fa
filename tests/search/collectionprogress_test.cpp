// own
#include "scriptedwindow.h"

// search
#include "search/collectionprogress.h"
#include "search/randomsearch.h"

// Std
#include <gtest/gtest.h>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

namespace vantrel {
namespace {

using testing::ScriptedWindow;
using Clock = CollectionProgress::Clock;
using namespace std::chrono_literals;

// The random search on the window's thread alone, stopped at fixed pumps, and a clock that moves
// only when the test moves it (or, with tick set, by tick at every read).
class CollectionProgressTest : public ::testing::Test {
protected:
    // Runs on from where the search stopped until the given loop pump, calling atPump at each.
    void runTo(std::uint64_t pump, const std::function<void(std::uint64_t)> &atPump = {})
    {
        window.onPump = [this, pump, &atPump](std::uint64_t n, SearchWindow::PumpPoint point) {
            if (point != SearchWindow::PumpPoint::Loop)
                return;
            if (atPump)
                atPump(n);
            if (n == pump)
                search.setStopRequested(true);
        };
        search.setStopRequested(false);
        search.run(window);
        ASSERT_FALSE(search.isActive());
        ASSERT_EQ(window.loopPumps, pump);
    }

    // The classes still missing after the recorded plays, by chance group, from their chances alone.
    std::vector<ChanceGroup> missingAfterLog() const
    {
        const ClassChances chances(search.jumpList(), search.startRotationals());
        std::vector<std::uint64_t> found(chances.groups().size(), 0);
        for (std::int32_t n = 1; n <= search.recording().PlayCount(); ++n)
            ++found[*chances.groupOf(search.recording().log[n])];
        std::vector<ChanceGroup> missing;
        for (std::size_t g = 0; g < found.size(); ++g)
            if (chances.groups()[g].classes > found[g])
                missing.push_back({chances.groups()[g].chance, chances.groups()[g].classes - found[g]});
        return missing;
    }

    RandomSearch search{12345u, 0};
    ScriptedWindow window;
    Clock::time_point now{std::chrono::hours(1)};
    Clock::duration tick{};
    CollectionProgress progress{search, [this] {
                                    const Clock::time_point read = now;
                                    now += tick;
                                    return read;
                                }};
};

bool near(double a, double b) { return std::abs(a - b) <= 1e-6 * std::abs(b); }

// Before the search has set up there is nothing to count against; after a stop, the figures are
// the search's and the estimate is that of every play recorded, from the classes' chances.
TEST_F(CollectionProgressTest, TheFiguresAndTheEstimateAreThoseOfTheRecordedPlays)
{
    CollectionFigures figures = progress.refresh();
    EXPECT_EQ(figures.possible.total(), 0u);
    EXPECT_EQ(figures.playsMade, 0u);
    EXPECT_FALSE(figures.playsToGo);
    EXPECT_FALSE(progress.hasChances());
    EXPECT_FALSE(progress.countingLeft());

    runTo(3000);
    ASSERT_GT(search.recording().PlayCount(), 1000);
    figures = progress.refresh();
    EXPECT_EQ(figures.found, search.recording().tally);
    EXPECT_EQ(figures.possible, *search.census());
    EXPECT_EQ(figures.playsMade, search.playsTaken());
    EXPECT_GE(figures.playsMade, 3000u);
    // Stopped: no rate.
    EXPECT_EQ(figures.playsPerSecond, 0);
    // The clock stood still: one turn counted every recorded play.
    EXPECT_EQ(progress.countedPlays(), search.recording().PlayCount());
    EXPECT_FALSE(progress.countingLeft());
    const std::vector<ChanceGroup> missing = missingAfterLog();
    ASSERT_TRUE(figures.playsToGo && figures.playsToGoRange);
    EXPECT_TRUE(near(*figures.playsToGo, ExpectedPlaysToFindAll(missing)));
    EXPECT_TRUE(near(figures.playsToGoRange->first, PlaysToFindAllQuantile(missing, CollectionProgress::RangeLow, 1e-12)));
    EXPECT_TRUE(near(figures.playsToGoRange->second, PlaysToFindAllQuantile(missing, CollectionProgress::RangeHigh, 1e-12)));
    EXPECT_LT(figures.playsToGoRange->first, *figures.playsToGo);
    EXPECT_LT(*figures.playsToGo, figures.playsToGoRange->second);

    // Stopped, more plays recorded are in the next estimate at once, however soon it comes.
    runTo(6000);
    figures = progress.refresh();
    EXPECT_EQ(progress.countedPlays(), search.recording().PlayCount());
    EXPECT_TRUE(near(*figures.playsToGo, ExpectedPlaysToFindAll(missingAfterLog())));
}

// A turn of counting ends once its time is up: with the clock past it at every read, each turn
// counts one stretch of plays, and no estimate comes until the last is counted.
TEST_F(CollectionProgressTest, TheRecordedPlaysAreCountedInTurns)
{
    runTo(16000);
    const std::int32_t recorded = search.recording().PlayCount();
    ASSERT_GT(recorded, 3 * 4096);
    tick = CollectionProgress::CountingTurn;
    CollectionFigures figures = progress.refresh();
    EXPECT_TRUE(progress.countingLeft());
    EXPECT_EQ(progress.countedPlays(), 4096);
    EXPECT_FALSE(figures.playsToGo);
    EXPECT_TRUE(progress.estimateDue());
    std::int32_t turns = 1;
    for (bool done = false; !done;) {
        done = progress.countNewPlays();
        ++turns;
        ASSERT_EQ(progress.countingLeft(), !done);
        if (!done) {
            ASSERT_EQ(progress.countedPlays(), 4096 * turns);
        }
    }
    EXPECT_FALSE(progress.countingLeft());
    EXPECT_EQ(progress.countedPlays(), recorded);
    EXPECT_EQ(turns, (recorded + 4095) / 4096);
    EXPECT_TRUE(progress.estimateDue());
    figures = progress.refresh();
    ASSERT_TRUE(figures.playsToGo);
    EXPECT_TRUE(near(*figures.playsToGo, ExpectedPlaysToFindAll(missingAfterLog())));
    EXPECT_FALSE(progress.estimateDue());
    // Nothing new to count: the turn ends at once.
    EXPECT_TRUE(progress.countNewPlays());
}

// While the search runs, the estimate is worked out again only after a find and at most once a
// second of the clock; the rate is that of the plays made over the clock's seconds, and none
// once the search stops, and a Start measures it afresh.
TEST_F(CollectionProgressTest, WhileRunningTheEstimateWaitsASecondAndTheRateFollowsTheClock)
{
    runTo(100);
    struct Seen {
        std::uint64_t pump;
        CollectionFigures figures;
        std::int32_t recorded;
    };
    std::vector<Seen> seen;
    // A refresh every 100 pumps, a quarter of a second apart.
    runTo(1100, [&](std::uint64_t pump) {
        if (pump % 100 != 0)
            return;
        now += 250ms;
        ASSERT_TRUE(search.isActive());
        seen.push_back({pump, progress.refresh(), search.recording().PlayCount()});
    });
    ASSERT_EQ(seen.size(), 10u);
    // The first gives an estimate at once; later ones only every fourth quarter second, the
    // plays found growing all along.
    std::optional<double> last;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const CollectionFigures &figures = seen[i].figures;
        ASSERT_TRUE(figures.playsToGo) << i;
        if (i > 0) {
            ASSERT_GT(seen[i].recorded, seen[i - 1].recorded) << i;
        }
        if (i % 4 == 0) {
            EXPECT_NE(figures.playsToGo, last) << i;
        } else {
            EXPECT_EQ(figures.playsToGo, last) << i;
        }
        last = figures.playsToGo;
    }
    // The rate: plays made over the clock's seconds since the first sample of the run.
    EXPECT_EQ(seen[0].figures.playsPerSecond, 0);
    for (std::size_t i = 1; i < seen.size(); ++i)
        EXPECT_TRUE(near(seen[i].figures.playsPerSecond,
                         static_cast<double>(seen[i].figures.playsMade - seen[0].figures.playsMade) /
                             (0.25 * static_cast<double>(i))))
            << i;

    now += 250ms;
    const CollectionFigures stopped = progress.refresh();
    EXPECT_EQ(stopped.playsPerSecond, 0);
    // Stopped, the estimate is that of every play recorded.
    EXPECT_TRUE(near(*stopped.playsToGo, ExpectedPlaysToFindAll(missingAfterLog())));

    // Started again: the samples before the stop are not in the rate.
    seen.clear();
    runTo(1300, [&](std::uint64_t pump) {
        if (pump % 100 != 0)
            return;
        now += 1s;
        seen.push_back({pump, progress.refresh(), search.recording().PlayCount()});
    });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].figures.playsPerSecond, 0);
    EXPECT_TRUE(near(seen[1].figures.playsPerSecond,
                     static_cast<double>(seen[1].figures.playsMade - seen[0].figures.playsMade)));
}

// The curves: the expected one from one play to a power of ten past three times the plays
// expected to find every one, drawn again only once the search passes its reach; the one found
// is the history's, ending at the plays made now.
TEST_F(CollectionProgressTest, TheCurvesReachPastTheSearch)
{
    runTo(5000);
    progress.refresh();
    ASSERT_TRUE(progress.hasChances());
    ASSERT_TRUE(progress.extendExpected());
    const ClassChances chances(search.jumpList(), search.startRotationals());
    const double all = ExpectedPlaysToFindAll(chances.groups(), 1e-6);
    const double reach = progress.reach();
    EXPECT_EQ(reach, std::pow(10.0, std::round(std::log10(reach))));
    EXPECT_GE(reach, 3 * all);
    EXPECT_LT(reach, 30 * all);
    EXPECT_EQ(progress.distinctPlays(), static_cast<double>(chances.classCount()));
    EXPECT_EQ(progress.distinctPlays(), static_cast<double>(search.census()->total()));
    const std::vector<CollectionProgress::CurvePoint> &expected = progress.expected();
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(CollectionProgress::ExpectedSamples + 1));
    EXPECT_EQ(expected.front().plays, 1.0);
    EXPECT_NEAR(expected.front().found, 1.0, 1e-9);
    EXPECT_TRUE(near(expected.back().plays, reach));
    for (std::size_t i = 1; i < expected.size(); ++i)
        ASSERT_LE(expected[i - 1].found, expected[i].found) << i;
    EXPECT_LT(expected[expected.size() / 2].found, progress.distinctPlays());
    EXPECT_LE(expected.back().found, progress.distinctPlays());
    EXPECT_FALSE(progress.extendExpected());

    const std::vector<CollectionProgress::CurvePoint> found = progress.found();
    const std::vector<CollectionHistory::Point> history = search.history().points();
    ASSERT_EQ(found.size(), history.size() + 1);
    for (std::size_t i = 0; i < history.size(); ++i)
        EXPECT_EQ(found[i], (CollectionProgress::CurvePoint{static_cast<double>(history[i].plays),
                                                            static_cast<double>(history[i].found)}));
    EXPECT_EQ(found.back(), (CollectionProgress::CurvePoint{static_cast<double>(search.playsTaken()),
                                                            static_cast<double>(search.recording().PlayCount())}));
}

} // namespace
} // namespace vantrel
