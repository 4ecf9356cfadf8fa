// search
#include "search/caption.h"
#include "search/censustexts.h"
#include "search/formats.h"

// Std
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace vantrel {
namespace {

// Checks the texts the search shows: run times, rates, counts, shares of a census, play numbers,
// slots and captions. The table tests run one case per row, and from the rate tables on they
// format each value twice, with the default separators and with German ones. The plain tests after
// them cover the functions that build several texts at once from these pieces. Some values are
// chosen so that a detour through double would show up as wrong digits.
struct ElapsedCase {
    std::int64_t seconds;
    const char *text;
};

class ElapsedTimeTextTest : public ::testing::TestWithParam<ElapsedCase> {};

TEST_P(ElapsedTimeTextTest, CarriesSecondsIntoMinutesHoursAndDays)
{
    EXPECT_EQ(ElapsedTimeText(GetParam().seconds), GetParam().text);
}

// A time under 60 seconds is a bare count; from 60 on the first field is unpadded and the later
// ones have two digits. With days, the hours appear even when 0. 90061 is 86400 + 3600 + 60 + 1,
// hence 1 day(s) 1:01:01.
INSTANTIATE_TEST_SUITE_P(Table, ElapsedTimeTextTest,
                         ::testing::Values(ElapsedCase{0, "0 second(s)"}, ElapsedCase{59, "59 second(s)"},
                                           ElapsedCase{60, "1:00"}, ElapsedCase{61, "1:01"},
                                           ElapsedCase{3599, "59:59"}, ElapsedCase{3600, "1:00:00"},
                                           ElapsedCase{3661, "1:01:01"}, ElapsedCase{86399, "23:59:59"},
                                           ElapsedCase{86400, "1 day(s) 0:00:00"},
                                           ElapsedCase{90061, "1 day(s) 1:01:01"},
                                           ElapsedCase{2 * 86400 + 5, "2 day(s) 0:00:05"}));

// The grouping mark comes first, the decimal mark second.
const NumberSeparators German{".", ","};
// French groups with a narrow no-break space, several bytes in UTF-8.
const NumberSeparators French{"\u202f", ","};

// Above this a double can no longer hold each whole number: 2^53 + 1 would become 2^53 and end in
// 2 instead of 3.
constexpr std::uint64_t TwoTo53 = std::uint64_t{1} << 53;
// This is 2^64 - 1; multiplying it by 1000 to get three decimals would wrap in 64 bits.
constexpr std::uint64_t MaxCount = std::numeric_limits<std::uint64_t>::max();

// Whole tries over whole seconds, for the overload of RateText that divides exactly.
struct RateCase {
    std::uint64_t tries;
    std::uint64_t seconds;
    const char *text;       // "," and "."
    const char *germanText; // "." and ","
};

class RateTextTest : public ::testing::TestWithParam<RateCase> {};

TEST_P(RateTextTest, RoundsTheExactQuotientToThreeDecimalsHalvesAwayFromZero)
{
    EXPECT_EQ(RateText(GetParam().tries, GetParam().seconds), GetParam().text);
    EXPECT_EQ(RateText(GetParam().tries, GetParam().seconds, German), GetParam().germanText);
}

// Trailing zeros are cut, so 2.500 reads 2.5. Rounding can carry through the whole number:
// 29999995 / 10000 is 2999.9995, which becomes 3000. Zero seconds, in the last row, give 0 instead
// of a division.
INSTANTIATE_TEST_SUITE_P(
    Table, RateTextTest,
    ::testing::Values(RateCase{10, 2, "5", "5"}, RateCase{10, 3, "3.333", "3,333"}, RateCase{2, 3, "0.667", "0,667"},
                      RateCase{5, 2, "2.5", "2,5"}, RateCase{1000, 1, "1000", "1000"},
                      RateCase{300000000, 1, "300000000", "300000000"},
                      // A half rounds up: 0.0625, 0.0005, 2999.9995.
                      RateCase{1, 16, "0.063", "0,063"}, RateCase{1, 2000, "0.001", "0,001"},
                      RateCase{29999995, 10000, "3000", "3000"},
                      // A fraction that rounds away leaves no bare separator.
                      RateCase{19999, 10000, "2", "2"}, RateCase{10000001, 10000, "1000", "1000"},
                      RateCase{1, 30000, "0", "0"}, RateCase{0, 7, "0", "0"},
                      // Eleven integer digits, as a year at a high rate gives: never grouped.
                      RateCase{123456789012344567, 10000000, "12345678901.234", "12345678901,234"},
                      // Counts no double holds.
                      RateCase{TwoTo53 + 1, 1, "9007199254740993", "9007199254740993"},
                      RateCase{TwoTo53 + 1, 2, "4503599627370496.5", "4503599627370496,5"},
                      RateCase{MaxCount, 1, "18446744073709551615", "18446744073709551615"},
                      RateCase{MaxCount, 1000, "18446744073709551.615", "18446744073709551,615"},
                      RateCase{5, 0, "0", "0"}));

struct RealRateCase {
    double rate;
    const char *text;
    const char *germanText;
};

class RealRateTextTest : public ::testing::TestWithParam<RealRateCase> {};

// The rate under a second, from the exact time: the double's own value is rounded.
TEST_P(RealRateTextTest, RoundsTheDoublesValue)
{
    EXPECT_EQ(RateText(GetParam().rate), GetParam().text);
    EXPECT_EQ(RateText(GetParam().rate, German), GetParam().germanText);
}

// 2999.9995 gives 3000 in the table above, where the half is exact, but 2999.999 here. 0.0625 and
// 1.0625 are exact in binary, so they are true halves and round up. 1e20 is past the range of a
// 64-bit integer, and infinity and NaN give 0 rather than a word.
INSTANTIATE_TEST_SUITE_P(
    Table, RealRateTextTest,
    ::testing::Values(RealRateCase{5, "5", "5"}, RealRateCase{10.0 / 3, "3.333", "3,333"},
                      RealRateCase{2.0 / 3, "0.667", "0,667"}, RealRateCase{2.5, "2.5", "2,5"},
                      RealRateCase{0.0625, "0.063", "0,063"}, RealRateCase{1.0625, "1.063", "1,063"},
                      // The double nearest 2999.9995 lies below it.
                      RealRateCase{2999.9995, "2999.999", "2999,999"}, RealRateCase{1.9999, "2", "2"},
                      RealRateCase{0.0004999, "0", "0"}, RealRateCase{0, "0", "0"},
                      RealRateCase{1e-300, "0", "0"}, RealRateCase{12345678901.234, "12345678901.234", "12345678901,234"},
                      RealRateCase{static_cast<double>(TwoTo53), "9007199254740992", "9007199254740992"},
                      RealRateCase{1e20, "100000000000000000000", "100000000000000000000"},
                      RealRateCase{std::numeric_limits<double>::infinity(), "0", "0"},
                      RealRateCase{std::numeric_limits<double>::quiet_NaN(), "0", "0"}));

struct CountCase {
    std::uint64_t count;
    const char *text;
    const char *germanText;
};

class GroupedCountTest : public ::testing::TestWithParam<CountCase> {};

// Zero gives an empty text, which shows again in the run statistics below as a label without a
// number.
TEST_P(GroupedCountTest, GroupsInThreesAndShowsNoDigitsForZero)
{
    EXPECT_EQ(GroupedCount(GetParam().count), GetParam().text);
    EXPECT_EQ(GroupedCount(GetParam().count, German), GetParam().germanText);
}

// The leading group has one to three digits: 999 needs no mark, 1000 needs its first, and MaxCount
// takes six.
INSTANTIATE_TEST_SUITE_P(
    Table, GroupedCountTest,
    ::testing::Values(CountCase{0, "", ""}, CountCase{7, "7", "7"}, CountCase{999, "999", "999"},
                      CountCase{1000, "1,000", "1.000"}, CountCase{51842437, "51,842,437", "51.842.437"},
                      CountCase{123456789012345, "123,456,789,012,345", "123.456.789.012.345"},
                      CountCase{12345678901234567, "12,345,678,901,234,567", "12.345.678.901.234.567"},
                      CountCase{TwoTo53 + 1, "9,007,199,254,740,993", "9.007.199.254.740.993"},
                      CountCase{MaxCount, "18,446,744,073,709,551,615", "18.446.744.073.709.551.615"}));

struct CensusCase {
    std::uint64_t found;
    std::uint64_t total;
    const char *text;
    const char *germanText;
};

class CensusTextTest : public ::testing::TestWithParam<CensusCase> {};

TEST_P(CensusTextTest, TellsTheShareFoundOrThatTheClassIsComplete)
{
    const CensusCase &c = GetParam();
    EXPECT_EQ(CensusText(c.found, c.total, "plays that leave one peg"), c.text);
    EXPECT_EQ(CensusText(c.found, c.total, "plays that leave one peg", German), c.germanText);
}

// 57155 / 146328 is 39.06 %, shown as 39.1. 146327 / 146328 is 99.9993 %, which plain rounding
// would turn into 100.0, so the share is held at 99.9 until the class is complete.
INSTANTIATE_TEST_SUITE_P(
    Table, CensusTextTest,
    ::testing::Values(
        CensusCase{0, 146328, "0 of 146,328 plays that leave one peg (0.0 %)",
                   "0 of 146.328 plays that leave one peg (0,0 %)"},
        CensusCase{57155, 146328, "57,155 of 146,328 plays that leave one peg (39.1 %)",
                   "57.155 of 146.328 plays that leave one peg (39,1 %)"},
        // Halves round up; the last one missing never shows as 100.0 %.
        CensusCase{1, 2000, "1 of 2,000 plays that leave one peg (0.1 %)", "1 of 2.000 plays that leave one peg (0,1 %)"},
        CensusCase{146327, 146328, "146,327 of 146,328 plays that leave one peg (99.9 %)",
                   "146.327 of 146.328 plays that leave one peg (99,9 %)"},
        CensusCase{146328, 146328, "All 146,328 plays that leave one peg found",
                   "All 146.328 plays that leave one peg found"},
        CensusCase{3, 3, "All 3 plays that leave one peg found", "All 3 plays that leave one peg found"}));

TEST(FormatsTest, CensusTextsOfEveryClass)
{
    // The classes add up to 146328 + 592216 + 1100708 + 605878 = 2445130, the total that numTried
    // must show.
    const PlayCensus census{146328, 592216, 1100708, 605878};
    PegTally found;
    // These add up to 146328 + 1 + 550354 = 696683, or 28.49 % of the total. The classes cover a
    // finished one, a share too small to show, an exact half and nothing found.
    found.OneLeft = 146328;
    found.TwoLeft = 1;
    found.ThreeLeft = 550354;
    found.FourOrMoreLeft = 0;
    const CensusTexts texts = MakeCensusTexts(found, census);
    EXPECT_EQ(texts.numTried, "696,683 of 2,445,130 distinct plays (28.5 %)");
    EXPECT_EQ(texts.oneLeft, "All 146,328 plays that leave one peg found");
    EXPECT_EQ(texts.twoLeft, "1 of 592,216 plays that leave two pegs (0.0 %)");
    EXPECT_EQ(texts.threeLeft, "550,354 of 1,100,708 plays that leave three pegs (50.0 %)");
    EXPECT_EQ(texts.fourOrMoreLeft, "0 of 605,878 plays that leave four or more pegs (0.0 %)");
    const PegTally all{146328, 592216, 1100708, 605878};
    EXPECT_EQ(MakeCensusTexts(all, census, German).numTried, "All 2.445.130 distinct plays found");
}

TEST(FormatsTest, SeparatorsOfSeveralBytes)
{
    // The narrow space takes three bytes in UTF-8, so a separator kept in a single char would
    // break this text.
    EXPECT_EQ(GroupedCount(1234567, French), "1\u202f234\u202f567");
    EXPECT_EQ(RateText(5, 2, French), "2,5");
    // 1234567 / 2 is 617283.5: the rate divides by the whole seconds, not by 2.5, and is not
    // grouped.
    EXPECT_EQ(MakeRunStatistics(1234567, 2, 2.5, French).perSec, "617283,5 tries/sec");
}

TEST(FormatsTest, RunStatistics)
{
    // 10 / 3 gives 3.333, while the exact time of 3.2 would give 3.125, so the two times can be
    // told apart.
    const RunStatisticsTexts texts = MakeRunStatistics(10, 3, 3.2);
    EXPECT_EQ(texts.tries, "10 tries");
    EXPECT_EQ(texts.perSec, "3.333 tries/sec");
    EXPECT_EQ(texts.timeRun, "3 second(s)");
    // GroupedCount gives no digits for 0, so just the space and the word remain.
    EXPECT_EQ(MakeRunStatistics(0, 0, 0).tries, " tries");
    EXPECT_EQ(MakeRunStatistics(0, 0, 0).perSec, "0 tries/sec");
    // Under a second the rate comes from the exact time.
    EXPECT_EQ(MakeRunStatistics(1000, 0, 0.5).perSec, "2000 tries/sec");
    EXPECT_EQ(MakeRunStatistics(1000, 0, 0.5).timeRun, "0 second(s)");
    EXPECT_EQ(MakeRunStatistics(1, 0, 0.4, German).perSec, "2,5 tries/sec");
    // The whole seconds give the rate, exactly, however large the count.
    const RunStatisticsTexts odd = MakeRunStatistics(TwoTo53 + 1, 2, 2.9, German);
    EXPECT_EQ(odd.tries, "9.007.199.254.740.993 tries");
    EXPECT_EQ(odd.perSec, "4503599627370496,5 tries/sec");
    // 3108339712 / 86400 is 35976.154; dividing by 86400.5 would give about 35975.946.
    const RunStatisticsTexts german = MakeRunStatistics(3108339712, 86400, 86400.5, German);
    EXPECT_EQ(german.tries, "3.108.339.712 tries");
    EXPECT_EQ(german.perSec, "35976,154 tries/sec");
    EXPECT_EQ(german.timeRun, "1 day(s) 0:00:00");
}

TEST(FormatsTest, ListEntryTexts)
{
    // Zeros pad the number to six digits; a longer number is kept whole, not cut.
    EXPECT_EQ(PlayNumberText(1), "000001");
    EXPECT_EQ(PlayNumberText(999999), "999999");
    EXPECT_EQ(PlayNumberText(1234567), "1234567");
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
    // Both ends of the range are included: 1 to 7 gives seven numbers, 8 to 13 gives six. Single
    // digits get a leading zero, so 1 reads 01.
    EXPECT_EQ(SlotsText(slots, 1, 7), "02,01,01,01,01,01,01");
    EXPECT_EQ(SlotsText(slots, 8, 13), "01,01,01,01,01,36");
}

TEST(FormatsTest, Captions)
{
    // A default caption is the plain title; a counted one adds its number in brackets, without the
    // padding of PlayNumberText.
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

