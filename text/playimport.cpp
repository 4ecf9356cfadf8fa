// own
#include "playimport.h"
#include "playexport.h"

// Std
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <limits>

namespace vantrel {

namespace {

// The columns programs read: play, start_hole, move_1 to move_13, pegs_left.
constexpr int ProgramColumns = 2 + MoveSlotCount + 1;
// Those and, for a person, each move's holes and the last peg's hole.
constexpr int AllColumns = ProgramColumns + MoveSlotCount + 1;

// The header without its line end, or its first sixteen names alone.
std::string_view headerLine(bool all)
{
    std::string_view header = PlaysCsvHeader();
    header.remove_suffix(1);
    if (all)
        return header;
    std::size_t at = 0;
    // Sixteen passes leave at just past the comma after pegs_left, so at - 1 cuts the short header
    // there without that comma.
    for (int comma = 0; comma < ProgramColumns; ++comma)
        at = header.find(',', at) + 1;
    return header.substr(0, at - 1);
}

// Plain digits, as the program writes them, up to the largest int32.
std::optional<std::int32_t> plainNumber(std::string_view field)
{
    // Ten characters at most keep the sum well inside int64, so the limit can be tested
    // afterwards: 2147483648 has ten digits and is refused below.
    if (field.empty() || field.size() > 10)
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : field) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// Must give the same text as appendHoles in the export, since readRow compares the two character
// by character.
std::string holesOf(const Jump &jump)
{
    std::string text = std::to_string(jump.From);
    text += '-';
    text += std::to_string(jump.Over);
    text += '-';
    text += std::to_string(jump.To);
    return text;
}

PlaysCsvProblem problem(PlaysCsvFault fault, int column = 0, int move = 0, std::int32_t value = 0)
{
    return {fault, column, move, value};
}

} // namespace

// Sets the column count that readRow holds every row to, so it must succeed first: while columns_
// is 0, readRow refuses any line with ColumnCount.
std::optional<PlaysCsvProblem> PlaysCsvReader::readHeader(std::string_view line)
{
    if (line == headerLine(true))
        columns_ = AllColumns;
    else if (line == headerLine(false))
        columns_ = ProgramColumns;
    else
        return problem(PlaysCsvFault::NotOurHeader);
    return std::nullopt;
}

// Checks run from the cheap to the costly, and each relies on those before it. Only a row that
// passes them all changes out and lastNumber_.
std::optional<PlaysCsvProblem> PlaysCsvReader::readRow(std::string_view line, PlaysCsvRow &out)
{
    std::array<std::string_view, AllColumns> fields;
    int count = 0;
    for (std::size_t at = 0;;) {
        const std::size_t comma = line.find(',', at);
        // Tested before the store, so count never runs past the end of fields. The value reported
        // is the line's full field count, its commas plus one.
        if (count == columns_)
            return problem(PlaysCsvFault::ColumnCount, 0, 0,
                           static_cast<std::int32_t>(std::count(line.begin(), line.end(), ',') + 1));
        fields[static_cast<std::size_t>(count++)] = line.substr(at, comma == std::string_view::npos ? comma : comma - at);
        if (comma == std::string_view::npos)
            break;
        at = comma + 1;
    }
    if (count != columns_)
        return problem(PlaysCsvFault::ColumnCount, 0, 0, count);

    std::array<std::int32_t, ProgramColumns> numbers{};
    for (int c = 0; c < ProgramColumns; ++c) {
        const std::optional<std::int32_t> n = plainNumber(fields[static_cast<std::size_t>(c)]);
        if (!n)
            return problem(PlaysCsvFault::NotANumber, c + 1);
        numbers[static_cast<std::size_t>(c)] = *n;
    }
    const std::int32_t number = numbers[0];
    // Gaps are allowed, repeats are not: after 3, a 7 passes and a second 7 is refused. As
    // lastNumber_ starts at 0, the first number must be at least 1.
    if (number <= lastNumber_)
        return problem(PlaysCsvFault::PlayNumberOrder, 1, 0, lastNumber_);
    const std::int32_t start = numbers[1];
    if (start < 1 || start > HoleCount)
        return problem(PlaysCsvFault::StartHole, 2);

    PlayRecord play;
    play.StartHole = start;
    Board board;
    SetStartPosition(board, start);
    bool ended = false;
    for (int slot = 1; slot <= MoveSlotCount; ++slot) {
        const int column = 2 + slot;
        const std::int32_t move = numbers[static_cast<std::size_t>(column - 1)];
        if (move < 0 || move > JumpCount)
            return problem(PlaysCsvFault::JumpNumber, column, slot);
        if (move == 0) {
            ended = true;
            // Goes on instead of leaving the loop, so that a move in a later slot is still found.
            continue;
        }
        if (ended)
            return problem(PlaysCsvFault::MoveAfterEnd, column, slot);
        // The board holds the position after the earlier moves, so each jump must be tested before
        // it is applied, in slot order.
        if (!jumps_.isLegal(board, move))
            return problem(PlaysCsvFault::IllegalMove, column, slot, move);
        jumps_.apply(board, move);
        play.Moves[slot] = move;
    }
    if (jumps_.legalJumps(board) != 0)
        return problem(PlaysCsvFault::JumpLeft, ProgramColumns);
    const int pegs = CountPegs(board);
    if (numbers[ProgramColumns - 1] != pegs)
        return problem(PlaysCsvFault::PegsLeft, ProgramColumns, 0, pegs);
    play.PegsLeft = static_cast<std::int16_t>(pegs);
    // The file has no column for the end position; it comes from the replay.
    play.EndBits = board.bits();

    if (columns_ == AllColumns) {
        for (int slot = 1; slot <= MoveSlotCount; ++slot) {
            const int column = ProgramColumns + slot;
            const std::string_view field = fields[static_cast<std::size_t>(column - 1)];
            const bool agrees =
                play.Moves[slot] == 0 ? field.empty() : field == holesOf(jumps_[play.Moves[slot]]);
            if (!agrees)
                return problem(PlaysCsvFault::MoveHoles, column, slot);
        }
        const std::string_view last = fields[AllColumns - 1];
        // Bit 0 stands for hole 1: a single peg at bit 3 gives "4". With more pegs left the field
        // must be empty.
        const std::string expected = pegs == 1 ? std::to_string(std::countr_zero(board.bits()) + 1) : std::string();
        if (last != expected)
            return problem(PlaysCsvFault::LastPegHole, AllColumns);
    }
    lastNumber_ = number;
    out.number = number;
    out.play = play;
    return std::nullopt;
}

// The view returned points into the fed piece or into line_, so use it before the next call and
// while the piece's memory lives.
std::optional<std::string_view> CsvLines::next()
{
    if (tooLong_)
        return std::nullopt;
    const std::size_t end = piece_.find('\n');
    if (end == std::string_view::npos) {
        // Measured before appending, so held_ stays within the bound: 1000 bytes held and 30 more
        // without a line end make 1030, over 1024.
        if (held_.size() + piece_.size() > PlaysCsvReader::MaxLineBytes) {
            tooLong_ = true;
            ++lineNumber_;
            return std::nullopt;
        }
        held_.append(piece_);
        piece_ = {};
        return std::nullopt;
    }
    if (held_.size() + end > PlaysCsvReader::MaxLineBytes) {
        tooLong_ = true;
        ++lineNumber_;
        return std::nullopt;
    }
    std::string_view line = piece_.substr(0, end);
    // Joined in line_ so that held_ can be emptied while the returned view stays valid.
    if (!held_.empty()) {
        line_.assign(held_);
        line_.append(line);
        held_.clear();
        line = line_;
    }
    piece_.remove_prefix(end + 1);
    // Done after the joining, so a "\r\n" split between two pieces is still removed whole.
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    ++lineNumber_;
    return line;
}

// Looks only at held_, so call it once next() has used up the last piece.
std::optional<std::string_view> CsvLines::rest() const
{
    if (held_.empty())
        return std::nullopt;
    return std::string_view(held_);
}

} // namespace vantrel
