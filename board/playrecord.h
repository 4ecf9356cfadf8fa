#pragma once

// own
#include "hole.h"
#include "onebasedarray.h"

// Std
#include <cstdint>

namespace vantrel {

inline constexpr int MoveSlotCount = 13;

// Move slots 1 to 13; each holds a jump number 1 to 36, or 0 for no move.
using MoveSlotArray = OneBasedArray<std::int32_t, MoveSlotCount>;

// A finished play: slots 1 to k hold its k moves in order, the rest 0.
struct PlayRecord {
    Hole StartHole = 0;
    MoveSlotArray Moves;
    std::int32_t PegsLeft = 0;

    // Number of moves: the nonzero slots come first.
    int moveCount() const
    {
        int k = 0;
        while (k < MoveSlotCount && Moves[k + 1] != 0)
            ++k;
        return k;
    }

    friend bool operator==(const PlayRecord &, const PlayRecord &) = default;
};

} // namespace vantrel
