#pragma once

// board
#include "board/playrecord.h"

// Std
#include <cstdint>
#include <string>

namespace vantrel {

// Plain decimal text: digits only, no grouping.
std::string DecimalText(std::int64_t n);
// At least width digits, filled with leading zeros ("000000", "00"); longer numbers in full.
std::string ZeroPadded(std::int64_t n, int width);

// The text of play n in the list's "Play #" column.
std::string PlayNumberText(std::int32_t n);

// Slots first to last, each as two digits, joined by ",".
std::string SlotsText(const MoveSlotArray &slots, int first, int last);

// The user's grouping and decimal separators, as UTF-8 (a locale's may be several bytes,
// such as a narrow no-break space).
struct NumberSeparators {
    std::string group = ",";
    std::string decimal = ".";
};

// "###,###,###,###,###,###,###": digits grouped in threes, nothing at all for 0.
std::string GroupedCount(std::uint64_t count, const NumberSeparators &separators = {});
// "0.###" when the rate has a fraction, else its plain digits; never grouped. Rounds the
// exact value of the double, halves away from zero.
std::string RateText(double rate, const NumberSeparators &separators = {});
// tries / seconds as RateText shows it, worked out exactly.
std::string RateText(std::uint64_t tries, std::uint64_t seconds, const NumberSeparators &separators = {});
// The rate at a Stop. elapsedSeconds is the whole seconds run; exactSeconds the same time
// with its fraction, used only when less than a whole second has passed.
std::string RunRateText(std::uint64_t tries, std::int64_t elapsedSeconds, double exactSeconds,
                        const NumberSeparators &separators = {});

// The time run, split for the window's words: under a minute the plain seconds ("S"), under
// a day the clock ("M:SS" or "H:MM:SS"), from a day on the days and the rest as "H:MM:SS".
struct ElapsedTime {
    enum class Shape { Seconds, Clock, DaysAndClock };
    Shape shape = Shape::Seconds;
    std::int64_t days = 0;
    std::string clock;
    friend bool operator==(const ElapsedTime &, const ElapsedTime &) = default;
};
ElapsedTime SplitElapsedTime(std::int64_t seconds);

// A count in the census tips: grouped, and "0" for none.
std::string CensusCountText(std::uint64_t n, const NumberSeparators &separators = {});
// found of total as a per cent with one decimal ("39.1"), rounded half up, and never 100.0
// before the last one is found.
std::string ShareText(std::uint64_t found, std::uint64_t total, const NumberSeparators &separators = {});

} // namespace vantrel
