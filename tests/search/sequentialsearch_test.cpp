// own
#include "playchecks.h"
#include "referencesearches.h"
#include "scriptedwindow.h"

// search
#include "search/sequentialsearch.h"

// text
#include "text/formats.h"

// Std
#include <gtest/gtest.h>
#include <random>

namespace vantrel {
namespace {

using testing::ReferenceOdometer;
using testing::ScriptedWindow;

using testing::slotsOf;

// Try count within a start hole of a setting, as the odometer counts.
std::uint64_t tryNumber(const MoveSlotArray &slots)
{
    // Slot 1 is the fastest digit in base 36 and digits start at 1, so the setting of all ones is
    // try 1 and a slot resting at 1 adds nothing. For example, 1, 2, 1, ... is try 37. The sum
    // fits 64 bits for any setting with slot 13 at 3 or less.
    std::uint64_t n = 1, weight = 1;
    for (int i = 1; i <= 13; ++i, weight *= 36)
        n += static_cast<std::uint64_t>(slots[i] - 1) * weight;
    return n;
}

class SequentialSearchTest : public ::testing::Test {
protected:
    // First load, stopped at the end of its first try.
    void loadAndStopAfterFirstTry()
    {
        // Pump n falls inside try n, and a stop asked for there takes effect at the end of that
        // try.
        window.onPump = [this](std::uint64_t pump, auto) {
            if (pump == 1)
                search.setStopRequested(true);
        };
        search.run(window);
        ASSERT_EQ(search.Tries(), 1);
    }
    void start()
    {
        // The request left by an earlier hook is withdrawn first. The window keeps its pump count
        // across runs, so a hook's pump numbers go on from the previous run.
        search.setStopRequested(false);
        search.run(window);
    }

    SequentialSearch search;
    ScriptedWindow window;
};

TEST_F(SequentialSearchTest, FirstLoadSetsUpShowsTheWindowAndMakesTheFirstTry)
{
    std::vector<Caption> setUpCaptions;
    std::optional<MoveSlotArray> shownDuringFirstPump;
    window.onPump = [&](std::uint64_t pump, SearchWindow::PumpPoint point) {
        // Set-up pumps come before the first try and are kept apart from the pumps of the tries.
        if (point == SearchWindow::PumpPoint::SetUp) {
            setUpCaptions.push_back(search.caption());
            EXPECT_EQ(window.shows, 1);
            return;
        }
        if (pump == 1) {
            shownDuringFirstPump = search.odometerShown();
            EXPECT_EQ(search.Tries(), 0); // the try is counted after the pump
            search.setStopRequested(true);
        }
    };
    search.run(window);

    EXPECT_EQ(setUpCaptions, (std::vector<Caption>{Caption::fixed(Caption::Text::InitializingJumpList), Caption()}));
    EXPECT_FALSE(shownDuringFirstPump.has_value()); // labels still blank during the first try
    EXPECT_TRUE(search.isInitialised());
    EXPECT_FALSE(search.isActive());
    EXPECT_EQ(search.Tries(), 1);
    EXPECT_EQ(search.recording().PlayCount(), 0);
    EXPECT_EQ(search.recording().log.recordCount(), 1);
    ASSERT_TRUE(search.odometerShown().has_value());
    // The first try used all ones; the labels already show the next setting, with slot 1 advanced
    // to 2.
    EXPECT_EQ(SlotsText(*search.odometerShown(), 1, 7), "02,01,01,01,01,01,01");
    EXPECT_EQ(SlotsText(*search.odometerShown(), 8, 13), "01,01,01,01,01,01");
    EXPECT_EQ(search.caption(), Caption());
    EXPECT_NE(search.StartTime(), std::chrono::steady_clock::time_point{});
}

TEST_F(SequentialSearchTest, OdometerWrapsAndTheCaptionFlipsEvery1296Tries)
{
    std::vector<std::pair<std::uint64_t, Caption::Text>> flips;
    // Starting from the plain title means that only real changes are listed, not the caption of
    // the first pump.
    Caption::Text last = Caption::Text::Title;
    std::optional<MoveSlotArray> at36;
    window.onPump = [&](std::uint64_t pump, SearchWindow::PumpPoint point) {
        if (point == SearchWindow::PumpPoint::SetUp)
            return;
        if (search.caption().text() != last) {
            last = search.caption().text();
            flips.emplace_back(pump, last);
        }
        if (pump == 37)
            at36 = search.odometerShown(); // during try 37 the labels show the setting written after try 36
        // This pump is also the third flip, which is listed above before the stop is asked for.
        if (pump == 3 * 1296)
            search.setStopRequested(true);
    };
    search.run(window);
    ASSERT_TRUE(at36);
    // Slot 1 went from 36 back to 1 at the end of try 36 and carried one into slot 2.
    EXPECT_EQ(SlotsText(*at36, 1, 7), "01,02,01,01,01,01,01");
    using enum Caption::Text;
    // 1296 is 36 * 36. A pump comes after its try's advance, so the advance that brings slots 1
    // and 2 both back to 1 is seen at pump 1296 itself, not at 1297.
    EXPECT_EQ(flips, (std::vector<std::pair<std::uint64_t, Caption::Text>>{
                         {1296, TitleMarked}, {2592, Title}, {3888, TitleMarked}}));
}

// The mark is a heartbeat of the running search: a search that has returned shows the plain
// title, whichever way the mark stood, and the next Start goes on with the mark where it was.
TEST_F(SequentialSearchTest, AReturnedSearchShowsThePlainTitle)
{
    // The three stops come five tries after a flip, with the mark on, off and on again, so the
    // return is checked from both states.
    std::uint64_t stopAt = 1296 + 5;
    std::vector<std::pair<std::uint64_t, Caption::Text>> seen;
    window.onPump = [&](std::uint64_t pump, SearchWindow::PumpPoint point) {
        if (point == SearchWindow::PumpPoint::SetUp)
            return;
        // An entry is added only when the caption differs from the last one seen, across runs too.
        // If a restart lost the mark, the second run would add a plain title at pump 1302 and the
        // list at the end would not match.
        if (seen.empty() || seen.back().second != search.caption().text())
            seen.emplace_back(pump, search.caption().text());
        if (pump == stopAt)
            search.setStopRequested(true);
    };
    using enum Caption::Text;
    search.run(window);
    EXPECT_EQ(search.caption(), Caption::fixed(Title));
    stopAt = 2592 + 5;
    start();
    EXPECT_EQ(search.caption(), Caption::fixed(Title));
    stopAt = 3888 + 5;
    start();
    EXPECT_EQ(search.caption(), Caption::fixed(Title));
    EXPECT_EQ(seen, (std::vector<std::pair<std::uint64_t, Caption::Text>>{
                        {1, Title}, {1296, TitleMarked}, {2592, Title}, {3888, TitleMarked}}));
}

TEST_F(SequentialSearchTest, FirstRecordForHoleOneComesAtTheNamedTry)
{
    const std::uint64_t expectedTry = tryNumber(slotsOf({12, 30, 21, 23, 31, 1}, 1));
    // The sum is 51441888: 12 from slot 1, then 1044, 25920, 1026432 and 50388480 from slots 2 to
    // 5. Slot 6 holds 1 and adds nothing.
    ASSERT_EQ(expectedTry, 1u + 11 + 29 * 36 + 20 * 36 * 36 + 22 * 36 * 36 * 36 + 30ull * 36 * 36 * 36 * 36);
    std::uint64_t recordedAt = 0;
    window.onPump = [&](std::uint64_t pump, auto) {
        // The play is already in the log when its own try pumps, so the pump number is the number
        // of the try that made it.
        if (recordedAt == 0 && search.recording().PlayCount() > 0) {
            recordedAt = pump;
            search.setStopRequested(true);
        }
    };
    search.run(window);
    EXPECT_EQ(recordedAt, expectedTry);
    EXPECT_EQ(search.recording().PlayCount(), 1);
    const PlayRecord &record = search.recording().log[1];
    EXPECT_EQ(record.StartHole, 1);
    EXPECT_EQ(record.Moves, slotsOf({12, 30, 21, 23, 31, 1}, 0));
    EXPECT_EQ(record.PegsLeft, 8);
    EXPECT_EQ(search.recording().tally, (PegTally{{0, 0, 0, 1}}));
}

TEST_F(SequentialSearchTest, HoleFiveRecordsItsFirstPlayAgain36ToTheFourthTriesLater)
{
    loadAndStopAfterFirstTry();
    // The set-up has to be done before a setting is placed, hence the one try beforehand; this
    // call then puts the odometer at the first setting of hole 5.
    search.setOdometer(5, slotsOf({}, 1));
    std::vector<std::uint64_t> recordedAt;
    window.onPump = [&](std::uint64_t pump, auto) {
        // The list grows by one for each new record, so its size is the number of records already
        // noted.
        if (search.recording().PlayCount() > static_cast<std::int32_t>(recordedAt.size())) {
            recordedAt.push_back(pump - 1); // pump 1 was the first load's try
            if (recordedAt.size() == 3)
                search.setStopRequested(true);
        }
    };
    start();
    ASSERT_EQ(recordedAt.size(), 3u);
    const auto &log = search.recording().log;
    EXPECT_EQ(recordedAt[0], tryNumber(slotsOf({25, 27, 35, 26}, 1)));
    EXPECT_EQ(recordedAt[1], tryNumber(slotsOf({35, 33, 25, 36}, 1)));
    // The play is dead after four moves, so slots 5 to 13 have no say in it. Once slot 5 moves on
    // to 2, the first four slots run through all their 36^4 = 1679616 settings again and give the
    // same play: tries 1211425 and 2891041.
    EXPECT_EQ(recordedAt[2], recordedAt[0] + 36ull * 36 * 36 * 36);
    EXPECT_EQ(log[1].Moves, slotsOf({25, 27, 35, 26}, 0));
    EXPECT_EQ(log[2].Moves, slotsOf({35, 33, 25, 36}, 0));
    EXPECT_EQ(log[3], log[1]);
    EXPECT_EQ(log[1].PegsLeft, 10);
    EXPECT_EQ(log[1].StartHole, 5);
}

TEST_F(SequentialSearchTest, AfterTheLastSettingForHoleFiveNoMorePlays)
{
    loadAndStopAfterFirstTry();
    // With every other slot at 36, slot 1 has only 30 to 36 left: seven tries, and then the
    // odometer runs out.
    search.setOdometer(5, slotsOf({30}, 36));
    // No hook asks for a stop here, so the run has to end by itself.
    window.onPump = nullptr;
    start();
    EXPECT_EQ(window.messages, (std::vector<SearchWindow::Message>{SearchWindow::Message::NoMorePlays}));
    // Hole 5 is the last start hole; 6 marks the end, with the slots back at all ones.
    EXPECT_EQ(search.EmptyHole(), 6);
    EXPECT_EQ(search.Tries(), 1 + 7);
    EXPECT_EQ(SlotsText(*search.odometerShown(), 1, 7), "01,01,01,01,01,01,01");
    // A later call makes no try and shows the message again.
    start();
    EXPECT_EQ(window.messages.size(), 2u);
    EXPECT_EQ(search.Tries(), 8);
}

TEST_F(SequentialSearchTest, AStopDuringTheSetUpStillMakesOneTry)
{
    window.onPump = [&](std::uint64_t, SearchWindow::PumpPoint point) {
        if (point == SearchWindow::PumpPoint::SetUp)
            search.setStopRequested(true);
    };
    search.run(window);
    EXPECT_EQ(search.Tries(), 1);
    EXPECT_TRUE(search.jumpList().isBuilt());
    // The one try was completed, its advance included.
    EXPECT_EQ(search.MoveSlots()[1], 2);
}

TEST_F(SequentialSearchTest, EndingTheProgramLeavesTheTryUnfinished)
{
    window.onPump = [&](std::uint64_t pump, auto) {
        if (pump == 3)
            window.endProgramAt = true;
    };
    search.run(window);
    // A try is counted after its pump, so the third, cut off at the pump, does not count.
    EXPECT_EQ(search.Tries(), 2);
    EXPECT_FALSE(search.isActive());

    SequentialSearch duringSetUp;
    ScriptedWindow ending;
    ending.endProgramAt = true;
    duringSetUp.run(ending);
    // The first set-up pump is also the last: the rest of the set-up and the first try are given
    // up.
    EXPECT_EQ(ending.setUpPumps, 1);
    EXPECT_EQ(duringSetUp.Tries(), 0);
}

// The fast loop against the plain odometer, with the window's turns at random
// pump points and Stops and Starts among them: at every turn the search must be
// exactly where the plain odometer is after the same number of tries.
struct Region {
    const char *name;
    Hole hole;
    MoveSlotArray slots;
    // The least number of turns to check, unless hole 5 runs out first.
    std::uint64_t pumps;
};

class SequentialAgainstReference : public SequentialSearchTest, public ::testing::WithParamInterface<Region> {};

TEST_P(SequentialAgainstReference, EveryTurnSeesTheSameState)
{
    loadAndStopAfterFirstTry();
    const Region region = GetParam();
    search.setOdometer(region.hole, region.slots);
    ReferenceOdometer reference;
    reference.slots = region.slots;
    reference.emptyHole = region.hole;
    // The search has already counted its first load's try, so the reference starts from the same
    // count.
    reference.tries = 1;

    // The fixed seed gives the same turns and stops on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::uint64_t turns = 0;
    bool stopAsked = false;
    window.onPump = [&](std::uint64_t, auto) {
        ++turns;
        // The search is inside try (Tries + 1), after its advance.
        while (reference.tries < static_cast<std::uint64_t>(search.Tries()) + 1)
            ASSERT_TRUE(reference.tryOnce());
        ASSERT_EQ(search.MoveSlots(), reference.slots);
        ASSERT_EQ(search.EmptyHole(), reference.emptyHole);
        ASSERT_EQ(search.caption().text(), reference.marked ? Caption::Text::TitleMarked : Caption::Text::Title);
        // During a try the labels lag one advance behind the slots, so they are compared with the
        // reference's last setting and not with its current slots.
        ASSERT_EQ(search.odometerShown(), std::optional(reference.lastSetting));
        ASSERT_EQ(static_cast<std::size_t>(search.recording().PlayCount()), reference.records.size());
        if (!reference.records.empty()) {
            // Only the newest record is compared at a turn; logFault goes through the whole log at
            // the end.
            ASSERT_EQ(search.recording().log[search.recording().PlayCount()], reference.records.back());
        }
        // 35, 36 and 37 fall around a wrap of slot 1, while 20000 passes over several caption
        // flips between two turns.
        const std::uint32_t kinds[] = {1, 2, 3, 35, 36, 37, 1000, 20000};
        window.nextAfter = kinds[random() % 8];
        if (random() % 16 == 0) {
            search.setStopRequested(true);
            stopAsked = true;
        }
    };
    std::uint64_t starts = 0;
    while (turns < region.pumps && search.EmptyHole() <= 5) {
        start();
        ++starts;
        if (search.EmptyHole() <= 5) {
            // Short of the end of hole 5, a run may return only because a stop was asked for.
            ASSERT_TRUE(stopAsked);
            // Stopped at the end of a try: the labels show the next setting.
            ASSERT_EQ(search.odometerShown(), std::optional(search.MoveSlots()));
        }
        stopAsked = false;
    }
    // About one turn in sixteen asks for a stop, so 400 turns give some 25 starts. A region that
    // reaches the end of hole 5 may finish after far fewer and is not held to this.
    if (search.EmptyHole() <= 5) {
        EXPECT_GT(starts, 10u);
    }
    const std::string fault =
        testing::logFault(search.jumpList(), search.recording().log, search.recording().tally);
    EXPECT_EQ(fault, "");
}

// The settings lie just before the events of interest. FirstRecords meets the first record of hole
// 1 at its twelfth try, IntoHoleTwo has 7 * 36 = 252 settings left in hole 1, and EndOfHoleFive
// has 36 * 36 = 1296 left in all.
INSTANTIATE_TEST_SUITE_P(
    Regions, SequentialAgainstReference,
    ::testing::Values(Region{"FirstRecords", 1, slotsOf({1, 30, 21, 23, 31, 1}, 1), 1500},
                      Region{"RecordsAcrossSlotFive", 1, slotsOf({1, 1, 1, 1, 31, 1}, 1), 1500},
                      Region{"IntoHoleTwo", 1, slotsOf({1, 30}, 36), 400},
                      Region{"HoleFiveRecords", 5, slotsOf({1, 27, 35, 26}, 1), 1500},
                      Region{"EndOfHoleFive", 5, slotsOf({1, 1, 36}, 36), 400}),
    [](const auto &region) { return std::string(region.param.name); });

} // namespace
} // namespace vantrel
