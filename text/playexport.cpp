// own
#include "playexport.h"

// Std
#include <algorithm>
#include <array>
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

// The board's jumps are fixed, so the CSV reads them, and each one's holes as text, from one
// table built on first use: a row writes thirteen such texts.
struct BoardJumps {
    BoardJumps()
    {
        BuildJumpList(jumps);
        for (int j = 1; j <= JumpCount; ++j)
            appendHoles(holes[static_cast<std::size_t>(j)], jumps[j]);
    }
    JumpList jumps;
    std::array<std::string, JumpCount + 1> holes;
};

const BoardJumps &boardJumps()
{
    static const BoardJumps table;
    return table;
}

// The longest row: sixteen numbers of up to eleven characters, thirteen moves of eight, the
// last peg's two and the commas.
constexpr std::size_t RowBytes = 16 * 11 + 13 * 8 + 2 + 31 + 1;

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
    // The row is made in a buffer and appended at once: seventy small appends to the string
    // would each check its room.
    char row[RowBytes];
    char *at = row;
    // An int32 takes at most eleven characters.
    const auto put = [&at](std::int32_t n) { at = std::to_chars(at, at + 11, n).ptr; };
    put(number);
    *at++ = ',';
    put(play.StartHole);
    for (const std::int32_t move : play.Moves) {
        *at++ = ',';
        put(move);
    }
    *at++ = ',';
    put(play.PegsLeft);
    const BoardJumps &jumps = boardJumps();
    for (const std::int32_t move : play.Moves) {
        *at++ = ',';
        if (move >= 1 && move <= JumpCount) {
            const std::string &holes = jumps.holes[static_cast<std::size_t>(move)];
            at = std::copy(holes.begin(), holes.end(), at);
        }
    }
    *at++ = ',';
    if (const Hole last = LastPegHole(play); last != 0)
        put(last);
    *at++ = '\n';
    out.append(row, at);
}

void AppendPlaysCsvRows(std::string &out, const PlayLog &log, std::int32_t first, std::int32_t last)
{
    for (std::int32_t n = first; n <= last; ++n)
        AppendPlaysCsvRow(out, n, log[n]);
}

} // namespace vantrel
