#pragma once

// own
#include "hole.h"
#include "onebasedarray.h"

// Std
#include <bit>
#include <cstdint>

namespace vantrel {

inline constexpr int MoveSlotCount = 13;

// Move slots 1 to 13; each holds a jump number 1 to 36, or 0 for no move.
using MoveSlotArray = OneBasedArray<std::int32_t, MoveSlotCount>;

// A finished play: slots 1 to k hold its k moves in order, the rest 0.
struct PlayRecord {
    Hole StartHole = 0;
    MoveSlotArray Moves;
    std::int16_t PegsLeft = 0;
    // The position it ended in (a bit a hole, as Board::bits()), kept from where the play was
    // made so that the list and the files never replay the moves to learn where it ended.
    // It shares with PegsLeft the four bytes PegsLeft once had alone: a record still costs 60 bytes.
    std::uint16_t EndBits = 0;

    // Number of moves: the nonzero slots come first.
    int moveCount() const
    {
        int k = 0;
        while (k < MoveSlotCount && Moves[k + 1] != 0)
            ++k;
        return k;
    }

    // The end follows from the start and the moves: it tells no two plays apart.
    friend bool operator==(const PlayRecord &a, const PlayRecord &b)
    {
        return a.StartHole == b.StartHole && a.Moves == b.Moves && a.PegsLeft == b.PegsLeft;
    }
};

// The hole of the one peg a play leaves; 0 when it leaves more, and for the blank record.
inline Hole LastPegHole(const PlayRecord &play)
{
    return std::popcount(play.EndBits) == 1 ? std::countr_zero(play.EndBits) + 1 : 0;
}

} // namespace vantrel
