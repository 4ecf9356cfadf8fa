#pragma once

// board
#include "board/playrecord.h"

// Std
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

} // namespace vantrel
