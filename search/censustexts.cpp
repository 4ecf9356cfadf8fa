// own
#include "censustexts.h"

namespace vantrel {

namespace {

// Words how far the search has come, setting the plays found against the census totals.
// MakeCensusTexts pairs each tally with its total, CensusText phrases the pair, and countText
// supplies the "0" that GroupedCount leaves out.
std::string countText(std::uint64_t n, const NumberSeparators &separators)
{
    return n == 0 ? std::string("0") : GroupedCount(n, separators);
}

} // namespace

std::string CensusText(std::uint64_t found, std::uint64_t total, std::string_view what,
                       const NumberSeparators &separators)
{
    const std::string whole = countText(total, separators) + " " + std::string(what);
    // This also catches a total of 0, so the division below has no zero divisor.
    if (found >= total)
        return "All " + whole + " found";
    // Tenths of a per cent, exactly; found is far below 2^64 / 2000.
    std::uint64_t tenths = (2000 * found + total) / (2 * total);
    // Rounding can reach 1000 too early: 1999 of 2000 gives (3998000 + 2000) / 4000 = 1000, which
    // is held at 99.9 %.
    if (tenths >= 1000)
        tenths = 999;
    return countText(found, separators) + " of " + whole + " (" + std::to_string(tenths / 10) + separators.decimal +
           std::to_string(tenths % 10) + " %)";
}

CensusTexts MakeCensusTexts(const PegTally &found, const PlayCensus &census, const NumberSeparators &separators)
{
    const auto count = [](std::int64_t n) { return static_cast<std::uint64_t>(n); };
    return {CensusText(count(found.total()), census.total(), "distinct plays", separators),
            CensusText(count(found.OneLeft), census.OneLeft, "plays that leave one peg", separators),
            CensusText(count(found.TwoLeft), census.TwoLeft, "plays that leave two pegs", separators),
            CensusText(count(found.ThreeLeft), census.ThreeLeft, "plays that leave three pegs", separators),
            CensusText(count(found.FourOrMoreLeft), census.FourOrMoreLeft, "plays that leave four or more pegs",
                       separators)};
}

} // namespace vantrel
