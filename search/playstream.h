#pragma once

// Std
#include <cassert>
#include <cstdint>

namespace vantrel {

// The draws of one play of the random search, fixed by the search's seed and the
// play's number alone, so that any thread can make any play and the plays still
// form one sequence. Draw k of play i is a hash of the counter i * DrawsPerPlay + k
// (the wyrand mix on a Weyl sequence): every draw of every play has a counter of its
// own, so no two plays share draws. One multiply a draw, off the chain of dependent
// steps, where the LCG has its multiply on it.
class PlayStream {
public:
    // More than a play ever draws: one for the start hole, then at most 36 for each
    // of at most 13 moves and 36 for the dead end, 505 in all.
    static constexpr std::uint64_t DrawsPerPlay = 512;

    PlayStream(std::uint64_t seed, std::uint64_t play)
        : state_(base(seed) + play * DrawsPerPlay * Gamma), first_(state_)
    {
    }

    // A uniform 32-bit draw; x in [0, 1) is next() / 2^32.
    std::uint32_t next()
    {
        assert(drawn() < DrawsPerPlay);
        state_ += Gamma;
        return static_cast<std::uint32_t>(mix(state_) >> 32);
    }
    // The same as n calls of next().
    void discard(std::uint32_t n)
    {
        state_ += n * Gamma;
        assert(drawn() <= DrawsPerPlay);
    }
    // Draws made so far.
    std::uint64_t drawn() const { return (state_ - first_) * GammaInverse; }

    static constexpr std::uint64_t Gamma = 0xa0761d6478bd642fULL;

    // The stream of each seed starts at its own place on the counter.
    static constexpr std::uint64_t base(std::uint64_t seed)
    {
        std::uint64_t z = seed + 0x9e3779b97f4a7c15ULL;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

private:
    static constexpr std::uint64_t Mix = 0xe7037ed1a0b428dbULL;
    static constexpr std::uint64_t GammaInverse = [] {
        // Newton's iteration for the inverse of an odd number modulo 2^64.
        std::uint64_t x = Gamma;
        for (int i = 0; i < 5; ++i)
            x *= 2 - Gamma * x;
        return x;
    }();

    // The high and low halves of the 128-bit product, folded.
    static std::uint64_t mix(std::uint64_t s)
    {
        __extension__ using Wide = unsigned __int128;
        const Wide product = Wide{s ^ Mix} * s;
        return static_cast<std::uint64_t>(product >> 64) ^ static_cast<std::uint64_t>(product);
    }

    std::uint64_t state_;
    std::uint64_t first_;
};

} // namespace vantrel
