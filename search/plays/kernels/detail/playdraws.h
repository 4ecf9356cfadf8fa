#pragma once

// Std
#include <cstdint>

namespace vantrel {

// The random search's draws: Knuth's MMIX linear congruential generator, one multiply-add
// a draw, of which the high 32 bits of the state are used; and where play i of a seed
// starts on it. The reference draws and every path read these. Always inlined, so that
// no out-of-line copy built for a newer processor can stand in for the portable code's at
// link time.
struct PlayDraws {
    static constexpr std::uint64_t A = 6364136223846793005ULL;
    static constexpr std::uint64_t C = 1442695040888963407ULL;

    // The generator's state before the play's first draw: the seed and the play's number
    // hashed together (splitmix64 on the counter), so that neighbouring plays start far
    // apart on the generator's cycle.
    [[gnu::always_inline]] static constexpr std::uint64_t start(std::uint64_t seed, std::uint64_t play)
    {
        std::uint64_t z = seed * 0xd1342543de82ef95ULL + (play + 1) * 0x9e3779b97f4a7c15ULL;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    // n draws in one: x -> a x + c composed n times, by squaring.
    struct Steps {
        std::uint64_t a = 1;
        std::uint64_t c = 0;
        [[gnu::always_inline]] constexpr std::uint64_t after(std::uint64_t state) const { return state * a + c; }
    };
    [[gnu::always_inline]] static constexpr Steps steps(std::uint64_t n)
    {
        Steps power{A, C}; // 2^b draws
        Steps made;
        for (; n != 0; n >>= 1) {
            if (n & 1)
                made = {made.a * power.a, made.c * power.a + power.c};
            power = {power.a * power.a, power.c * power.a + power.c};
        }
        return made;
    }
};

} // namespace vantrel
