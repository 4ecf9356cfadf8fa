// search
#include "search/caption.h"
#include "search/formats.h"

// Std
#include <gtest/gtest.h>

namespace vantrel {
namespace {

struct ElapsedCase {
    std::int64_t seconds;
    const char *text;
};

class ElapsedTimeTextTest : public ::testing::TestWithParam<ElapsedCase> {};

TEST_P(ElapsedTimeTextTest, CarriesSecondsIntoMinutesHoursAndDays)
{
    EXPECT_EQ(ElapsedTimeText(GetParam().seconds), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, ElapsedTimeTextTest,
                         ::testing::Values(ElapsedCase{0, "0 second(s)"}, ElapsedCase{59, "59 second(s)"},
                                           ElapsedCase{60, "1:00"}, ElapsedCase{61, "1:01"},
                                           ElapsedCase{3599, "59:59"}, ElapsedCase{3600, "1:00:00"},
                                           ElapsedCase{3661, "1:01:01"}, ElapsedCase{86399, "23:59:59"},
                                           ElapsedCase{86400, "1 day(s) 0:00:00"},
                                           ElapsedCase{90061, "1 day(s) 1:01:01"},
                                           ElapsedCase{2 * 86400 + 5, "2 day(s) 0:00:05"}));

struct RateCase {
    double tries;
    double seconds;
    const char *text;
};

class RateTextTest : public ::testing::TestWithParam<RateCase> {};

TEST_P(RateTextTest, ShowsAtMostThreeDecimals)
{
    EXPECT_EQ(RateText(GetParam().tries / GetParam().seconds), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, RateTextTest,
                         ::testing::Values(RateCase{10, 2, "5"}, RateCase{10, 3, "3.333"}, RateCase{2, 3, "0.667"},
                                           RateCase{5, 2, "2.5"}, RateCase{1000, 1, "1000"},
                                           RateCase{300000000, 1, "300000000"},
                                           // A fraction that rounds away leaves no bare point.
                                           RateCase{10000001, 10000, "1000"}, RateCase{1, 30000, "0"}));

TEST(FormatsTest, GroupedCountHasNoDigitsForZero)
{
    EXPECT_EQ(GroupedCount(0), "");
    EXPECT_EQ(GroupedCount(999), "999");
    EXPECT_EQ(GroupedCount(1000), "1,000");
    EXPECT_EQ(GroupedCount(51842437), "51,842,437");
    EXPECT_EQ(GroupedCount(123456789012345.0), "123,456,789,012,345");
}

TEST(FormatsTest, RunStatistics)
{
    const RunStatisticsTexts texts = MakeRunStatistics(10, 3, 3.2);
    EXPECT_EQ(texts.tries, "10 tries");
    EXPECT_EQ(texts.perSec, "3.333 tries/sec");
    EXPECT_EQ(texts.timeRun, "3 second(s)");
    EXPECT_EQ(MakeRunStatistics(0, 0, 0).tries, " tries");
    EXPECT_EQ(MakeRunStatistics(0, 0, 0).perSec, "0 tries/sec");
    // Under a second the rate comes from the exact time.
    EXPECT_EQ(MakeRunStatistics(1000, 0, 0.5).perSec, "2000 tries/sec");
    EXPECT_EQ(MakeRunStatistics(1000, 0, 0.5).timeRun, "0 second(s)");
}

TEST(FormatsTest, ListEntryTexts)
{
    EXPECT_EQ(PlayNumberText(1), "000001");
    EXPECT_EQ(PlayKey(1), "play000001");
    EXPECT_EQ(PlayNumberText(999999), "999999");
    EXPECT_EQ(PlayNumberText(1234567), "1234567");
    EXPECT_EQ(PlayKey(1234567), "play1234567");
    EXPECT_EQ(PlayNumberFromText("000042"), 42);
    EXPECT_EQ(PlayNumberFromText("1234567"), 1234567);
    EXPECT_EQ(PlayNumberFromText(""), 0);
    EXPECT_EQ(PlayNumberFromText("42x"), 0);
}

TEST(FormatsTest, CountLabelsAndOdometer)
{
    const CountTexts texts = MakeCountTexts(7, PegTally{1, 2, 3, 1});
    EXPECT_EQ(texts.numTried, "Number tried: 7");
    EXPECT_EQ(texts.oneLeft, "1 left: 1");
    EXPECT_EQ(texts.twoLeft, "2 left: 2");
    EXPECT_EQ(texts.threeLeft, "3 left: 3");
    EXPECT_EQ(texts.fourOrMoreLeft, "4 or more left: 1");
    MoveSlotArray slots;
    slots.fill(1);
    slots[1] = 2;
    slots[13] = 36;
    EXPECT_EQ(SlotsText(slots, 1, 7), "02,01,01,01,01,01,01");
    EXPECT_EQ(SlotsText(slots, 8, 13), "01,01,01,01,01,36");
}

TEST(FormatsTest, Captions)
{
    EXPECT_EQ(Caption().str(), "Vantrel");
    EXPECT_EQ(Caption::fixed(Caption::Text::TitleMarked).str(), "Vantrel **");
    EXPECT_EQ(Caption::counted(7).str(), "Vantrel (7)");
    EXPECT_EQ(Caption::fixed(Caption::Text::InitializingJumpList).str(), "Initializing jump list...");
    EXPECT_EQ(Caption::fixed(Caption::Text::InitializingStartRotationals).str(),
              "Initializing start rotationals list...");
    EXPECT_EQ(Caption::fixed(Caption::Text::InitializingRotationals).str(), "Initializing rotationals list...");
}

} // namespace
} // namespace vantrel

