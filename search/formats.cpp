// own
#include "formats.h"

// Std
#include <charconv>
#include <cmath>
#include <cstdio>

namespace vantrel {

// Turns numbers into the texts shown for plays, counts, rates and times. DecimalText is the base
// of the padded, keyed and time texts, while GroupedCount and RateText print doubles through
// snprintf. PlayNumberFromText goes the other way and reads a play number back. Nothing here keeps
// state between calls.
std::string DecimalText(std::int64_t n)
{
    // A 64-bit number takes at most 20 characters with its sign, so to_chars cannot run out of
    // room.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, n);
    return std::string(buffer, result.ptr);
}

std::string ZeroPadded(std::int64_t n, int width)
{
    std::string digits = DecimalText(n);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return digits;
}

std::string PlayNumberText(std::int32_t n) { return ZeroPadded(n, 6); }

std::string PlayKey(std::int32_t n) { return "play" + PlayNumberText(n); }

std::int32_t PlayNumberFromText(const std::string &text)
{
    std::int32_t n = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), n);
    // The whole text must be one number from 1 up: "000012" gives 12, while an empty text, "12x"
    // or an overflowing number gives 0.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || n < 1)
        return 0;
    return n;
}

CountTexts MakeCountTexts(std::int32_t playCount, const PegTally &tally)
{
    return {
        "Number tried: " + DecimalText(playCount),
        "1 left: " + DecimalText(tally.OneLeft),
        "2 left: " + DecimalText(tally.TwoLeft),
        "3 left: " + DecimalText(tally.ThreeLeft),
        "4 or more left: " + DecimalText(tally.FourOrMoreLeft),
    };
}

std::string SlotsText(const MoveSlotArray &slots, int first, int last)
{
    std::string text;
    for (int i = first; i <= last; ++i) {
        if (i > first)
            text += ',';
        text += ZeroPadded(slots[i], 2);
    }
    return text;
}

std::string GroupedCount(double count)
{
    char buffer[64];
    // Sign and fraction are dropped first, so 0.9 counts as 0 and gives the empty text below.
    const int length = std::snprintf(buffer, sizeof buffer, "%.0f", std::floor(std::fabs(count)));
    const std::string digits(buffer, static_cast<std::size_t>(length));
    if (digits == "0")
        return {};
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when a multiple of three digits is left, itself included:
        // 1234567 breaks at 6 and 3 left, giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += ',';
        text += digits[i];
    }
    return text;
}

std::string RateText(double rate)
{
    char buffer[64];
    if (!std::isfinite(rate))
        return "0";
    if (rate == std::floor(rate)) {
        const int length = std::snprintf(buffer, sizeof buffer, "%.0f", rate);
        return std::string(buffer, static_cast<std::size_t>(length));
    }
    // Three decimals, then the zeros (and a point) that the rounding left bare go.
    const int length = std::snprintf(buffer, sizeof buffer, "%.3f", rate);
    std::string text(buffer, static_cast<std::size_t>(length));
    // The point stops this loop, so zeros of the whole part stay: 10.0001 is printed as 10.000 and
    // ends as 10, and 2.500 as 2.5.
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    // A tiny negative rate such as -0.0001 is printed as -0.000 and trimmed to this.
    if (text == "-0")
        text = "0";
    return text;
}

std::string ElapsedTimeText(std::int64_t seconds)
{
    if (seconds < 0)
        seconds = 0;
    const std::int64_t s = seconds % 60;
    const std::int64_t m = seconds / 60 % 60;
    // Hours wrap at 24 because whole days are split off: 90061 seconds give "1 day(s) 1:01:01".
    const std::int64_t h = seconds / 3600 % 24;
    const std::int64_t d = seconds / 86400;
    if (d != 0)
        return DecimalText(d) + " day(s) " + DecimalText(h) + ":" + ZeroPadded(m, 2) + ":" + ZeroPadded(s, 2);
    if (h != 0)
        return DecimalText(h) + ":" + ZeroPadded(m, 2) + ":" + ZeroPadded(s, 2);
    if (m != 0)
        return DecimalText(m) + ":" + ZeroPadded(s, 2);
    return DecimalText(s) + " second(s)";
}

RunStatisticsTexts MakeRunStatistics(double tries, std::int64_t elapsedSeconds, double exactSeconds)
{
    // Under a second the whole seconds give no rate; the exact time does.
    double rate = 0;
    // When neither time is above zero the rate stays 0, so nothing is divided by zero.
    if (elapsedSeconds > 0)
        rate = tries / static_cast<double>(elapsedSeconds);
    else if (exactSeconds > 0)
        rate = tries / exactSeconds;
    return {GroupedCount(tries) + " tries", RateText(rate) + " tries/sec", ElapsedTimeText(elapsedSeconds)};
}

} // namespace vantrel
