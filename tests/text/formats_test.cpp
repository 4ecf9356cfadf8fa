// text
#include "text/formats.h"

// Std
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace vantrel {
namespace {

// The time run as the window words it: the plain seconds, the clock, or days and the clock.
struct ElapsedCase {
    // May be negative: the table expects -5 to read as zero seconds, "0".
    std::int64_t seconds;
    ElapsedTime::Shape shape;
    // Stays 0 unless the shape is DaysAndClock; 86399 seconds are still 0 days and "23:59:59".
    std::int64_t days;
    // For the Seconds shape this is the bare number, such as "59", with no colon.
    const char *clock;
};

class SplitElapsedTimeTest : public ::testing::TestWithParam<ElapsedCase> {};

TEST_P(SplitElapsedTimeTest, CarriesSecondsIntoMinutesHoursAndDays)
{
    const ElapsedTime elapsed = SplitElapsedTime(GetParam().seconds);
    EXPECT_EQ(elapsed.shape, GetParam().shape);
    EXPECT_EQ(elapsed.days, GetParam().days);
    EXPECT_EQ(elapsed.clock, GetParam().clock);
}

constexpr auto Seconds = ElapsedTime::Shape::Seconds;
constexpr auto Clock = ElapsedTime::Shape::Clock;
constexpr auto Days = ElapsedTime::Shape::DaysAndClock;

// The rows stand on both sides of every change of shape: 59 and 60, 3599 and 3600, 86399 and
// 86400. 90061 is 86400 + 3600 + 60 + 1, so each unit carries exactly one. The leading part of a
// clock is not padded ("1:01"), but after days the hours stay even when they are 0 ("0:00:05").
INSTANTIATE_TEST_SUITE_P(Table, SplitElapsedTimeTest,
                         ::testing::Values(ElapsedCase{0, Seconds, 0, "0"}, ElapsedCase{59, Seconds, 0, "59"},
                                           ElapsedCase{60, Clock, 0, "1:00"}, ElapsedCase{61, Clock, 0, "1:01"},
                                           ElapsedCase{3599, Clock, 0, "59:59"}, ElapsedCase{3600, Clock, 0, "1:00:00"},
                                           ElapsedCase{3661, Clock, 0, "1:01:01"},
                                           ElapsedCase{86399, Clock, 0, "23:59:59"},
                                           ElapsedCase{86400, Days, 1, "0:00:00"},
                                           ElapsedCase{90061, Days, 1, "1:01:01"},
                                           ElapsedCase{2 * 86400 + 5, Days, 2, "0:00:05"},
                                           ElapsedCase{-5, Seconds, 0, "0"}));

// The grouping mark comes first, then the decimal mark; swapped, 1000 would be expected as "1,000"
// under German.
const NumberSeparators German{".", ","};
// French groups with a narrow no-break space, several bytes in UTF-8.
const NumberSeparators French{"\u202f", ","};

// From here up a double no longer holds every whole number: 2^53 + 1 turns into 9007199254740992.
// The rows with TwoTo53 + 1 expect a final 3, so they fail if a count passes through a double on
// its way to text.
constexpr std::uint64_t TwoTo53 = std::uint64_t{1} << 53;
// Leaves no headroom in 64 bits: scaling it by 1000 for the decimals, or adding half a divisor to
// round, would wrap around.
constexpr std::uint64_t MaxCount = std::numeric_limits<std::uint64_t>::max();

struct RateCase {
    std::uint64_t tries;
    std::uint64_t seconds;
    const char *text;       // "," and "."
    const char *germanText; // "." and ","
};

class RateTextTest : public ::testing::TestWithParam<RateCase> {};

// Two integer arguments pick the exact overload of RateText; the single double below picks the
// other. Each case runs with the default separators and with German, so a decimal mark fixed in
// the code shows up.
TEST_P(RateTextTest, RoundsTheExactQuotientToThreeDecimalsHalvesAwayFromZero)
{
    EXPECT_EQ(RateText(GetParam().tries, GetParam().seconds), GetParam().text);
    EXPECT_EQ(RateText(GetParam().tries, GetParam().seconds, German), GetParam().germanText);
}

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

// 0.0625 and 1.0625 are exact in binary, so they are true halves and round up, unlike 2999.9995.
// 1e20 is beyond 64 bits and must still come out in full digits without an exponent, so the whole
// part cannot go through a 64-bit integer. Infinity and NaN read as "0".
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

// Zero gives an empty text here, not "0"; CensusCountText is the one that shows a zero.
TEST_P(GroupedCountTest, GroupsInThreesAndShowsNoDigitsForZero)
{
    EXPECT_EQ(GroupedCount(GetParam().count), GetParam().text);
    EXPECT_EQ(GroupedCount(GetParam().count, German), GetParam().germanText);
}

// 999 and 1000 are the two sides of the first separator. MaxCount has twenty digits, hence six
// separators and a leading group of two.
INSTANTIATE_TEST_SUITE_P(
    Table, GroupedCountTest,
    ::testing::Values(CountCase{0, "", ""}, CountCase{7, "7", "7"}, CountCase{999, "999", "999"},
                      CountCase{1000, "1,000", "1.000"}, CountCase{51842437, "51,842,437", "51.842.437"},
                      CountCase{123456789012345, "123,456,789,012,345", "123.456.789.012.345"},
                      CountCase{12345678901234567, "12,345,678,901,234,567", "12.345.678.901.234.567"},
                      CountCase{TwoTo53 + 1, "9,007,199,254,740,993", "9.007.199.254.740.993"},
                      CountCase{MaxCount, "18,446,744,073,709,551,615", "18.446.744.073.709.551.615"}));

struct ShareCase {
    std::uint64_t found;
    std::uint64_t total;
    // The expected text of the count, grouped with the default separators; the underscore only
    // keeps it apart from the number found.
    const char *found_;
    const char *share;
    const char *germanShare;
};

class ShareTextTest : public ::testing::TestWithParam<ShareCase> {};

// The numbers of a count label's tip: the count found and the share in per cent.
TEST_P(ShareTextTest, OneDecimalRoundedHalfUpAndNeverAWholeBeforeTheLast)
{
    const ShareCase &c = GetParam();
    EXPECT_EQ(CensusCountText(c.found), c.found_);
    EXPECT_EQ(ShareText(c.found, c.total), c.share);
    EXPECT_EQ(ShareText(c.found, c.total, German), c.germanShare);
}

// 1 of 2000 is 0.05 %, a half, and rounds up to 0.1. 146327 of 146328 is about 99.9993 %, which
// plain rounding would turn into 100.0, so the text is held at 99.9 until found equals total. The
// decimal is kept even when it is 0, unlike in a rate.
INSTANTIATE_TEST_SUITE_P(Table, ShareTextTest,
                         ::testing::Values(ShareCase{0, 146328, "0", "0.0", "0,0"},
                                           ShareCase{57155, 146328, "57,155", "39.1", "39,1"},
                                           // Halves round up; the last one missing never shows as 100.0 %.
                                           ShareCase{1, 2000, "1", "0.1", "0,1"},
                                           ShareCase{146327, 146328, "146,327", "99.9", "99,9"},
                                           ShareCase{550354, 1100708, "550,354", "50.0", "50,0"},
                                           ShareCase{146328, 146328, "146,328", "100.0", "100,0"}));

TEST(FormatsTest, CensusCountsGroupAndShowZero)
{
    EXPECT_EQ(CensusCountText(0), "0");
    EXPECT_EQ(CensusCountText(2445130), "2,445,130");
    EXPECT_EQ(CensusCountText(2445130, German), "2.445.130");
}

TEST(FormatsTest, SeparatorsOfSeveralBytes)
{
    EXPECT_EQ(GroupedCount(1234567, French), "1\u202f234\u202f567");
    EXPECT_EQ(RateText(5, 2, French), "2,5");
    // 1234567 / 2 is 617283.5; dividing by the exact 2.5 seconds would give 493826.8. Rates stay
    // ungrouped, so no narrow space appears.
    EXPECT_EQ(RunRateText(1234567, 2, 2.5, French), "617283,5");
    EXPECT_EQ(ShareText(1, 3, French), "33,3");
}

TEST(FormatsTest, RunRate)
{
    // The arguments are the tries, the whole seconds and the exact seconds. 10 / 3 gives 3.333,
    // where the exact 3.2 would give 3.125: once a whole second has passed, the exact time is not
    // used.
    EXPECT_EQ(RunRateText(10, 3, 3.2), "3.333");
    // No tries in no time: 0 / 0 must read as "0".
    EXPECT_EQ(RunRateText(0, 0, 0), "0");
    // Under a second the rate comes from the exact time.
    EXPECT_EQ(RunRateText(1000, 0, 0.5), "2000");
    EXPECT_EQ(RunRateText(1, 0, 0.4, German), "2,5");
    // The whole seconds give the rate, exactly, however large the count.
    EXPECT_EQ(RunRateText(TwoTo53 + 1, 2, 2.9, German), "4503599627370496,5");
    // 3108339712 / 86400 is 35976.154; the exact 86400.5 seconds would give 35975.946, so the row
    // tells the two divisors apart even after a full day.
    EXPECT_EQ(RunRateText(3108339712, 86400, 86400.5, German), "35976,154");
}

TEST(FormatsTest, ListEntryTexts)
{
    // Zeros pad the number to six digits; a longer one is shown whole, not cut.
    EXPECT_EQ(PlayNumberText(1), "000001");
    EXPECT_EQ(PlayNumberText(999999), "999999");
    EXPECT_EQ(PlayNumberText(1234567), "1234567");
}

TEST(FormatsTest, Odometer)
{
    // Slots count from 1 to 13. The first and last are given values of their own, so that an index
    // off by one at either end changes the text.
    MoveSlotArray slots;
    slots.fill(1);
    slots[1] = 2;
    slots[13] = 36;
    // Both bounds are included: 1 to 7 gives seven numbers and 8 to 13 the other six. Each takes
    // two digits, and slot 1, which ReferenceOdometer advances first, stands at the left.
    EXPECT_EQ(SlotsText(slots, 1, 7), "02,01,01,01,01,01,01");
    EXPECT_EQ(SlotsText(slots, 8, 13), "01,01,01,01,01,36");
}

} // namespace
} // namespace vantrel

