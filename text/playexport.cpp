// own
#include "playexport.h"

// Std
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
        appendNumber(line, jump.From);
        line += '-';
        appendNumber(line, jump.Over);
        line += '-';
        appendNumber(line, jump.To);
        line += ')';
    }
    line += "; pegs left ";
    appendNumber(line, play.PegsLeft);
    return line;
}

std::string_view PlaysCsvHeader()
{
    return "play,start_hole,move_1,move_2,move_3,move_4,move_5,move_6,move_7,move_8,move_9,move_10,"
           "move_11,move_12,move_13,pegs_left\n";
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
    out += '\n';
}

void AppendPlaysCsvRows(std::string &out, const PlayLog &log, std::int32_t first, std::int32_t last)
{
    for (std::int32_t n = first; n <= last; ++n)
        AppendPlaysCsvRow(out, n, log[n]);
}

} // namespace vantrel
