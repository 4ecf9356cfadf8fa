#pragma once

// What every kernel shares of the draws, with internal linkage like the kernels (see
// playkernel_scalar.h): each file built for a processor has its own copy.

// own
#include "playkernels.h"

// Std
#include <cstdint>

namespace vantrel::playkernels {
namespace {

// The draws of one play as PlayStream makes them: the state before the first draw, and
// one multiply-add a draw.
constexpr std::uint64_t DrawA = 6364136223846793005ULL;
constexpr std::uint64_t DrawC = 1442695040888963407ULL;

inline std::uint64_t streamStart(std::uint64_t seed, std::uint64_t play)
{
    std::uint64_t z = seed * 0xd1342543de82ef95ULL + (play + 1) * 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

} // namespace
} // namespace vantrel::playkernels
