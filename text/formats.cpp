// own
#include "formats.h"

// Std
#include <charconv>
#include <cmath>
#include <string_view>

namespace vantrel {

namespace {

// 128 bits leave room for any 64-bit count times 2000, which stays below 2^75. __extension__ keeps
// the compiler from warning about the non-standard type.
__extension__ typedef unsigned __int128 Wide;

// Digits come out last first, so the buffer is filled from its end. The loop runs at least once,
// which makes zero "0".
std::string WideDigits(Wide n)
{
    // The largest 128-bit number has 39 digits.
    char buffer[40];
    char *const end = buffer + sizeof buffer;
    char *p = end;
    do {
        *--p = static_cast<char>('0' + static_cast<int>(n % 10));
        n /= 10;
    } while (n != 0);
    return std::string(p, end);
}

// A rate counted in thousandths as "0.###": the zeros (and the separator) that the
// rounding left bare go.
std::string ThousandthsText(Wide thousandths, const NumberSeparators &separators)
{
    std::string text = WideDigits(thousandths / 1000);
    const auto fraction = static_cast<int>(thousandths % 1000);
    if (fraction == 0)
        return text;
    // 154 becomes "154" and 62 becomes "062": the leading zeros must stay, as they carry the place
    // value.
    std::string digits{static_cast<char>('0' + fraction / 100), static_cast<char>('0' + fraction / 10 % 10),
                       static_cast<char>('0' + fraction % 10)};
    // Ends before the text is empty, since a fraction of zero has returned above: 500 leaves "5".
    while (digits.back() == '0')
        digits.pop_back();
    return text + separators.decimal + digits;
}

} // namespace

std::string DecimalText(std::int64_t n)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, n);
    return std::string(buffer, result.ptr);
}

// The width is a minimum: a longer number keeps all its digits.
std::string ZeroPadded(std::int64_t n, int width)
{
    std::string digits = DecimalText(n);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return digits;
}

std::string PlayNumberText(std::int32_t n) { return ZeroPadded(n, 6); }

// Both ends are included: slots 3 and 12 give "03,12". With last below first the text is empty.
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

// Zero gives an empty text; CensusCountText() is for callers that need the digit.
std::string GroupedCount(std::uint64_t count, const NumberSeparators &separators)
{
    if (count == 0)
        return {};
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, count);
    const std::string_view digits(buffer, static_cast<std::size_t>(result.ptr - buffer));
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes where the digits still to come are a multiple of three: in 1234567
        // before the 2 and before the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += separators.group;
        text += digits[i];
    }
    return text;
}

std::string RateText(double rate, const NumberSeparators &separators)
{
    if (!std::isfinite(rate))
        return "0";
    const double magnitude = std::fabs(rate);
    std::string text;
    if (magnitude >= 0x1p53) {
        // Every double this large is a whole number.
        char buffer[320];
        // The largest double has 309 digits before the point, so the buffer holds any of them.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, 0);
        text.assign(buffer, result.ptr);
    } else {
        // magnitude = m / 2^shift exactly; round m * 1000 / 2^shift, a half upwards.
        int exponent = 0;
        // The fraction is 0 or in [0.5, 1), so 53 bits take it whole: 2.5 is 0.625 * 2^2, giving m
        // = 0.625 * 2^53 and shift 51.
        const double fraction = std::frexp(magnitude, &exponent);
        const auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
        const int shift = 53 - exponent;
        const Wide scaled = Wide{m} * 1000;
        Wide thousandths = 0;
        // Shift 0 needs its own case, as shift - 1 would be negative. Beyond 127 the rate is far
        // below half a thousandth and stays 0. In between, one extra bit is kept for rounding:
        // 0.0625 gives 125, then 126 >> 1 = 63, so "0.063".
        if (shift <= 0)
            thousandths = scaled << -shift;
        else if (shift <= 127)
            thousandths = ((scaled >> (shift - 1)) + 1) >> 1;
        text = ThousandthsText(thousandths, separators);
    }
    // A negative rate that rounds to zero gets no sign.
    if (rate < 0 && text != "0")
        text = "-" + text;
    return text;
}

// 10 tries in 3 seconds: (20000 + 3) / 6 = 3333 thousandths, so "3.333".
std::string RateText(std::uint64_t tries, std::uint64_t seconds, const NumberSeparators &separators)
{
    if (seconds == 0)
        return "0";
    // tries * 1000 / seconds, a half rounded upwards, in integers: no double holds every count.
    const Wide thousandths = (Wide{tries} * 2000 + seconds) / (Wide{seconds} * 2);
    return ThousandthsText(thousandths, separators);
}

// The largest unit that isn't zero picks the shape, and the clock's first number isn't padded.
// 90061 gives 1 day and "1:01:01"; the days stay a number apart from the clock. Negative time
// counts as zero.
ElapsedTime SplitElapsedTime(std::int64_t seconds)
{
    if (seconds < 0)
        seconds = 0;
    const std::int64_t s = seconds % 60;
    const std::int64_t m = seconds / 60 % 60;
    const std::int64_t h = seconds / 3600 % 24;
    const std::int64_t d = seconds / 86400;
    if (d != 0)
        return {ElapsedTime::Shape::DaysAndClock, d, DecimalText(h) + ":" + ZeroPadded(m, 2) + ":" + ZeroPadded(s, 2)};
    if (h != 0)
        return {ElapsedTime::Shape::Clock, 0, DecimalText(h) + ":" + ZeroPadded(m, 2) + ":" + ZeroPadded(s, 2)};
    if (m != 0)
        return {ElapsedTime::Shape::Clock, 0, DecimalText(m) + ":" + ZeroPadded(s, 2)};
    return {ElapsedTime::Shape::Seconds, 0, DecimalText(s)};
}

std::string RunRateText(std::uint64_t tries, std::int64_t elapsedSeconds, double exactSeconds,
                        const NumberSeparators &separators)
{
    // Under a second the whole seconds give no rate; the exact time does.
    if (elapsedSeconds > 0)
        return RateText(tries, static_cast<std::uint64_t>(elapsedSeconds), separators);
    // Without any time there is nothing to divide by, and the rate is "0".
    if (exactSeconds > 0)
        return RateText(static_cast<double>(tries) / exactSeconds, separators);
    return "0";
}

std::string CensusCountText(std::uint64_t n, const NumberSeparators &separators)
{
    return n == 0 ? std::string("0") : GroupedCount(n, separators);
}

// An empty total counts as complete, which also avoids dividing by zero.
std::string ShareText(std::uint64_t found, std::uint64_t total, const NumberSeparators &separators)
{
    if (total == 0 || found >= total)
        return "100" + separators.decimal + "0";
    // Tenths of a per cent, exactly; found is far below 2^64 / 2000.
    std::uint64_t tenths = (2000 * found + total) / (2 * total);
    // 146327 of 146328 rounds to 1000 tenths; the cap keeps 100.0 for a complete class.
    if (tenths >= 1000)
        tenths = 999;
    return DecimalText(static_cast<std::int64_t>(tenths / 10)) + separators.decimal +
           DecimalText(static_cast<std::int64_t>(tenths % 10));
}

} // namespace vantrel
