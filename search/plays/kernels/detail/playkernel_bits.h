#pragma once

// Counting a word's bits, for the paths and the ranking of plays alike. Internal
// linkage, as the paths (see playkernel_scalar.h).

// Std
#include <cstdint>

namespace vantrel::playkernels {
namespace {

enum class Bits { Plain, Popcnt };

template <Bits B>
[[gnu::always_inline]] inline std::uint64_t countBits(std::uint64_t x)
{
#if defined(__x86_64__)
    if constexpr (B == Bits::Plain) {
        // By halves: the processor may lack popcnt, and the builtin would call out of this file.
        x -= (x >> 1) & 0x5555555555555555ULL;
        x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
        x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0fULL;
        return (x * 0x0101010101010101ULL) >> 56;
    } else {
        return static_cast<std::uint64_t>(__builtin_popcountll(x));
    }
#else
    // Elsewhere (arm64) the base instruction set counts bits itself.
    return static_cast<std::uint64_t>(__builtin_popcountll(x));
#endif
}

} // namespace
} // namespace vantrel::playkernels
