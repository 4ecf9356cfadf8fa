#pragma once

// board
#include "board/jumplist.h"
#include "board/playlog.h"

// search
#include "search/pegtally.h"

// Std
#include <initializer_list>
#include <string>

namespace vantrel::testing {

// Empty when the play replays legally from its start hole, ends dead, has its moves
// first and moves + PegsLeft = 14; otherwise what is wrong.
std::string playFault(const JumpList &jumps, const PlayRecord &play);
// Empty when every record is sound and the tally adds up to PlayCount.
std::string logFault(const JumpList &jumps, const PlayLog &log, const PegTally &tally);

// Move slots (or an odometer setting): low in slots 1, 2, ..., every other slot rest.
MoveSlotArray slotsOf(std::initializer_list<int> low, int rest = 0);
// A play from its start hole, its moves in order and its pegs left.
PlayRecord playOf(Hole start, std::initializer_list<int> moves, std::int32_t pegsLeft);
// The play with the end its moves reach from its start, as a recording keeps it; no end for a
// start that is no hole.
PlayRecord withEnd(PlayRecord play);

} // namespace vantrel::testing
