#pragma once

// own
#include "pegtally.h"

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

// The count labels, as the recording leaves them.
struct CountTexts {
    std::string numTried;
    std::string oneLeft;
    std::string twoLeft;
    std::string threeLeft;
    std::string fourOrMoreLeft;
    friend bool operator==(const CountTexts &, const CountTexts &) = default;
};
CountTexts MakeCountTexts(std::int32_t playCount, const PegTally &tally);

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
// "S second(s)", "M:SS", "H:MM:SS" or "D day(s) H:MM:SS".
std::string ElapsedTimeText(std::int64_t seconds);

struct RunStatisticsTexts {
    std::string tries;   // lblTries
    std::string perSec;  // lblPerSec
    std::string timeRun; // lblTimeRun
};
// elapsedSeconds is the whole seconds run; exactSeconds the same time with its
// fraction, used for the rate only when less than a whole second has passed.
RunStatisticsTexts MakeRunStatistics(std::uint64_t tries, std::int64_t elapsedSeconds, double exactSeconds,
                                     const NumberSeparators &separators = {});

} // namespace vantrel
