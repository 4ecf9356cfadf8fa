#pragma once

// search: the kernels' own draws, the one thing of theirs the yardstick shares, so that it
// draws exactly what they draw
#include "search/plays/kernels/detail/playdraws.h"

// Std
#include <cstdint>
#include <random>

namespace vantrel {

// Uniform 32-bit draws: a draw x in [0, 1) is next() / 2^32. The engine is <random>'s
// 64-bit linear congruential engine with Knuth's MMIX constants, of which only the high
// 32 bits of each state are used, the well-mixed ones. The random search makes over a
// hundred draws a play; std::mt19937_64 costs several times as much a draw here and
// finds no more distinct plays.
class DrawSource {
public:
    using Engine = std::linear_congruential_engine<std::uint64_t, PlayDraws::A, PlayDraws::C, 0>;

    explicit DrawSource(std::uint64_t seed = 1) : engine_(seed) {}

    void seed(std::uint64_t value) { engine_.seed(value); }
    std::uint32_t next() { return static_cast<std::uint32_t>(engine_() >> 32); }
    // The same as n calls of next().
    void discard(std::uint32_t n) { engine_.discard(n); }
    // x in [0, 1), for plain code and tests.
    double nextUnit() { return static_cast<double>(next()) / 4294967296.0; }

    friend bool operator==(const DrawSource &, const DrawSource &) = default;

private:
    Engine engine_;
};

} // namespace vantrel
