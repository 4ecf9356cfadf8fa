#pragma once

// Std
#include <cstdint>

namespace vantrel {

// Recorded plays by pegs left; the four always add up to PlayCount.
struct PegTally {
    std::int32_t OneLeft = 0;
    std::int32_t TwoLeft = 0;
    std::int32_t ThreeLeft = 0;
    std::int32_t FourOrMoreLeft = 0;

    // Counts one more play that left pegsLeft pegs.
    void count(int pegsLeft)
    {
        switch (pegsLeft) {
        case 1:
            ++OneLeft;
            break;
        case 2:
            ++TwoLeft;
            break;
        case 3:
            ++ThreeLeft;
            break;
        default:
            ++FourOrMoreLeft;
            break;
        }
    }

    std::int64_t total() const
    {
        return std::int64_t{OneLeft} + TwoLeft + ThreeLeft + FourOrMoreLeft;
    }
    friend bool operator==(const PegTally &, const PegTally &) = default;
};

} // namespace vantrel
