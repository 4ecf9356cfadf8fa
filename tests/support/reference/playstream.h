#pragma once

// own
#include "drawsource.h"

// Std
#include <cstdint>

namespace vantrel {

// The draws of one play of the random search, fixed by the search's seed and the
// play's number alone, so that any thread can make any play and the plays still form
// one sequence. Each play runs DrawSource's generator (one multiply-add a draw, as
// one thread draws today) from a state of its own: the seed and the play's number
// hashed together (splitmix64 on the counter), so that neighbouring plays start far
// apart on the generator's cycle. Skipping n draws is a jump ahead, not n steps.
class PlayStream {
public:
    PlayStream(std::uint64_t seed, std::uint64_t play) : state_(startOf(seed, play)) {}

    // A uniform 32-bit draw, as DrawSource::next(); x in [0, 1) is next() / 2^32.
    std::uint32_t next()
    {
        state_ = state_ * A + C;
        return static_cast<std::uint32_t>(state_ >> 32);
    }
    // The same as n calls of next().
    void discard(std::uint32_t n)
    {
        // n steps of x -> A x + C, composed by squaring: (a, c) is 2^b steps.
        std::uint64_t a = A;
        std::uint64_t c = C;
        std::uint64_t stepA = 1;
        std::uint64_t stepC = 0;
        for (; n != 0; n >>= 1) {
            if (n & 1) {
                stepA *= a;
                stepC = stepC * a + c;
            }
            c = c * a + c;
            a *= a;
        }
        state_ = state_ * stepA + stepC;
    }

    // The generator's state before the play's first draw.
    static constexpr std::uint64_t startOf(std::uint64_t seed, std::uint64_t play)
    {
        std::uint64_t z = seed * 0xd1342543de82ef95ULL + (play + 1) * 0x9e3779b97f4a7c15ULL;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    friend bool operator==(const PlayStream &, const PlayStream &) = default;

private:
    static constexpr std::uint64_t A = DrawSource::Engine::multiplier;
    static constexpr std::uint64_t C = DrawSource::Engine::increment;

    std::uint64_t state_;
};

} // namespace vantrel
