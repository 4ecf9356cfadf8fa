#pragma once

// board
#include "board/jumplist.h"
#include "board/playlog.h"
#include "board/playrecord.h"

// Std
#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel {

// A play as one line that a person reads and a program parses, the same in every locale:
//     Play 42: start 1; jumps 6 (4-2-1) 12 (6-3-1); pegs left 12
// Plain digits throughout; each jump is its number with its From-Over-To holes, in the
// order played.
std::string PlayLine(std::int32_t number, const PlayRecord &play, const JumpList &jumps);

// The plays as CSV, the same bytes in every locale: this header line, then one line a play.
// Lines end in "\n".
std::string_view PlaysCsvHeader();
// "number,start hole,move 1,...,move 13,pegs left", the moves past the last as 0 (the columns
// programs read), then for a person each move as the holes it uses, "4-2-1" as in the line
// above, empty past the last move, and the hole of the last peg, empty where more are left;
// and "\n".
void AppendPlaysCsvRow(std::string &out, std::int32_t number, const PlayRecord &play);
// Rows first to last (1-based, inclusive) of the log.
void AppendPlaysCsvRows(std::string &out, const PlayLog &log, std::int32_t first, std::int32_t last);

} // namespace vantrel
