#pragma once

// own
#include "hole.h"

// Std
#include <cassert>
#include <cstdint>

namespace vantrel {

// Peg flags of the 15 holes, one bit a hole (bit h-1 for hole h).
class Board {
public:
    bool hasPeg(Hole h) const
    {
        assert(h >= 1 && h <= HoleCount);
        return (pegs_ >> (h - 1)) & 1u;
    }
    void setPeg(Hole h, bool peg)
    {
        assert(h >= 1 && h <= HoleCount);
        const auto bit = static_cast<std::uint16_t>(1u << (h - 1));
        pegs_ = peg ? static_cast<std::uint16_t>(pegs_ | bit) : static_cast<std::uint16_t>(pegs_ & ~bit);
    }

    std::uint16_t bits() const { return pegs_; }
    static Board fromBits(std::uint16_t bits)
    {
        Board b;
        b.pegs_ = static_cast<std::uint16_t>(bits & FullBits);
        return b;
    }

    static constexpr std::uint16_t FullBits = (1u << HoleCount) - 1;

    friend bool operator==(const Board &, const Board &) = default;

private:
    std::uint16_t pegs_ = 0;
};

} // namespace vantrel
