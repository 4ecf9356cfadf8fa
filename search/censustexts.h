#pragma once

// own
#include "formats.h"
#include "pegtally.h"
#include "playcensus.h"

// Std
#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel {

// How far the random search has come in each tally class and in all: the tool tips of
// its count labels, such as "57,155 of 146,328 plays that leave one peg (39.1 %)", or
// "All 146,328 plays that leave one peg found" once the class is complete.
struct CensusTexts {
    std::string numTried;
    std::string oneLeft;
    std::string twoLeft;
    std::string threeLeft;
    std::string fourOrMoreLeft;
    friend bool operator==(const CensusTexts &, const CensusTexts &) = default;
};

// found of total plays named by what; the share with one decimal, rounded half up, and
// never 100.0 % before the last one is found.
std::string CensusText(std::uint64_t found, std::uint64_t total, std::string_view what,
                       const NumberSeparators &separators = {});

CensusTexts MakeCensusTexts(const PegTally &found, const PlayCensus &census, const NumberSeparators &separators = {});

} // namespace vantrel
