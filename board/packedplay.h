#pragma once

// own
#include "playrecord.h"

// Std
#include <bit>
#include <cstdint>

namespace vantrel {

// A finished play as the random search's workers make it: its start hole, its moves in
// order (0 after the last) and the position it ended in.
struct PackedPlay {
    std::uint8_t startHole = 0;
    std::uint8_t moves[MoveSlotCount] = {};
    std::uint16_t endBits = 0;

    friend bool operator==(const PackedPlay &, const PackedPlay &) = default;
};

// The record of a packed play: its fields, and the pegs left in the position it ended in.
inline PlayRecord RecordOf(const PackedPlay &play)
{
    PlayRecord record;
    record.StartHole = play.startHole;
    for (int i = 1; i <= MoveSlotCount; ++i)
        record.Moves[i] = play.moves[i - 1];
    record.PegsLeft = static_cast<std::int16_t>(std::popcount(play.endBits));
    record.EndBits = play.endBits;
    return record;
}

// The packed form of a record whose start hole and moves are those of a play (1 to 15, 0 to 36).
inline PackedPlay PackedOf(const PlayRecord &record)
{
    PackedPlay play;
    play.startHole = static_cast<std::uint8_t>(record.StartHole);
    for (int i = 1; i <= MoveSlotCount; ++i)
        play.moves[i - 1] = static_cast<std::uint8_t>(record.Moves[i]);
    play.endBits = record.EndBits;
    return play;
}

} // namespace vantrel
