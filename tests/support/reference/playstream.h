#pragma once

// own
#include "drawsource.h"

// Std
#include <cstdint>

namespace vantrel {

// The draws of one play of the random search, fixed by the search's seed and the
// play's number alone, so that any thread can make any play and the plays still form
// one sequence. Each play runs DrawSource's generator (one multiply-add a draw, as
// one thread draws today) from a state of its own, PlayDraws::start: the seed and the
// play's number hashed together. Skipping n draws is a jump ahead, not n steps.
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
    void discard(std::uint32_t n) { state_ = PlayDraws::steps(n).after(state_); }

    // The generator's state before the play's first draw.
    static constexpr std::uint64_t startOf(std::uint64_t seed, std::uint64_t play) { return PlayDraws::start(seed, play); }

    friend bool operator==(const PlayStream &, const PlayStream &) = default;

private:
    static constexpr std::uint64_t A = PlayDraws::A;
    static constexpr std::uint64_t C = PlayDraws::C;

    std::uint64_t state_;
};

} // namespace vantrel
