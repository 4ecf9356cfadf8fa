#pragma once

// Std
#include <cstdint>

namespace vantrel {

// A position 1 to count from one draw x in [0, 1): the integer part of x * count, plus 1.
// x is a 32-bit draw over 2^32, so floor(x * count) is exact in integers.
constexpr int positionFrom(std::uint32_t bits, int count)
{
    return static_cast<int>((std::uint64_t{bits} * static_cast<std::uint32_t>(count)) >> 32) + 1;
}

} // namespace vantrel
