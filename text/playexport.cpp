// own
#include "playexport.h"

// Std
#include <bit>
#include <charconv>

namespace vantrel {

namespace {

// std::to_chars writes the C locale's digits whatever the user's locale is.
void appendNumber(std::string &out, std::int32_t n)
{
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, n);
    out.append(digits, result.ptr);
}

void appendHoles(std::string &out, const Jump &jump)
{
    appendNumber(out, jump.From);
    out += '-';
    appendNumber(out, jump.Over);
    out += '-';
    appendNumber(out, jump.To);
}

// The board's jumps are fixed, so the CSV reads them from one table built on first use.
const JumpList &boardJumps()
{
    static const JumpList jumps = [] {
        JumpList list;
        BuildJumpList(list);
        return list;
    }();
    return jumps;
}

} // namespace

std::string PlayLine(std::int32_t number, const PlayRecord &play, const JumpList &jumps)
{
    std::string line = "Play ";
    appendNumber(line, number);
    line += ": start ";
    appendNumber(line, play.StartHole);
    line += "; jumps";
    for (int slot = 1; slot <= MoveSlotCount && play.Moves[slot] != 0; ++slot) {
        const Jump &jump = jumps[play.Moves[slot]];
        line += ' ';
        appendNumber(line, play.Moves[slot]);
        line += " (";
        appendHoles(line, jump);
        line += ')';
    }
    line += "; pegs left ";
    appendNumber(line, play.PegsLeft);
    return line;
}

std::string_view PlaysCsvHeader()
{
    return "play,start_hole,move_1,move_2,move_3,move_4,move_5,move_6,move_7,move_8,move_9,move_10,"
           "move_11,move_12,move_13,pegs_left,move_1_holes,move_2_holes,move_3_holes,move_4_holes,move_5_holes,"
           "move_6_holes,move_7_holes,move_8_holes,move_9_holes,move_10_holes,move_11_holes,move_12_holes,"
           "move_13_holes,last_peg_hole\n";
}

void AppendPlaysCsvRow(std::string &out, std::int32_t number, const PlayRecord &play)
{
    appendNumber(out, number);
    out += ',';
    appendNumber(out, play.StartHole);
    for (const std::int32_t move : play.Moves) {
        out += ',';
        appendNumber(out, move);
    }
    out += ',';
    appendNumber(out, play.PegsLeft);
    const JumpList &jumps = boardJumps();
    for (const std::int32_t move : play.Moves) {
        out += ',';
        if (move >= 1 && move <= JumpCount)
            appendHoles(out, jumps[move]);
    }
    out += ',';
    if (const Hole last = LastPegHole(play); last != 0)
        appendNumber(out, last);
    out += '\n';
}

Hole LastPegHole(const PlayRecord &play)
{
    if (play.StartHole < 1 || play.StartHole > HoleCount)
        return 0;
    const JumpList &jumps = boardJumps();
    Board board;
    SetStartPosition(board, play.StartHole);
    for (const std::int32_t move : play.Moves)
        if (move >= 1 && move <= JumpCount)
            jumps.apply(board, move);
    return CountPegs(board) == 1 ? std::countr_zero(board.bits()) + 1 : 0;
}

void AppendPlaysCsvRows(std::string &out, const PlayLog &log, std::int32_t first, std::int32_t last)
{
    for (std::int32_t n = first; n <= last; ++n)
        AppendPlaysCsvRow(out, n, log[n]);
}

} // namespace vantrel
