#pragma once

// board
#include "board/jumplist.h"
#include "board/playrecord.h"

// Std
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// What is wrong with a line of a CSV of plays, read back as the file comes from outside:
// every row is played through on the board before it is taken.
enum class PlaysCsvFault {
    Empty,            // no header line at all
    NotOurHeader,     // the first line is not the header the program writes
    TooLong,          // a line longer than any row the program writes
    Truncated,        // the last line has no line end: the file was cut short
    ColumnCount,      // not as many fields as the header has
    NotANumber,       // a number column holds something other than plain digits
    PlayNumberOrder,  // the play number is not above the one of the row before
    StartHole,        // not a hole 1 to 15
    JumpNumber,       // a move that is not 0 to 36
    MoveAfterEnd,     // a move after a 0
    IllegalMove,      // the jump is not possible at that point of the play
    JumpLeft,         // the moves end where a jump is still possible
    PegsLeft,         // pegs_left is not what the moves leave
    MoveHoles,        // a move_N_holes column is not that move's holes
    LastPegHole,      // last_peg_hole is not where the moves leave the last peg
};

// A fault and where: the 1-based column (0 for the line as a whole), and for a move its slot.
struct PlaysCsvProblem {
    PlaysCsvFault fault = PlaysCsvFault::Empty;
    int column = 0;
    int move = 0;
    // IllegalMove: the jump; PegsLeft: the pegs the moves leave.
    std::int32_t value = 0;
};

// A row that passed: the play as the window records it, with the position it ends in, and
// its number in the file.
struct PlaysCsvRow {
    std::int32_t number = 0;
    PlayRecord play;
};

// Reads a CSV of plays as the program saves them (PlaysCsvHeader): every play the header
// and the rows of earlier versions too (the first sixteen columns alone). Lines end in "\n",
// or in "\r\n" as a spreadsheet may write them. Each row is checked against the puzzle
// itself: each move a legal jump, none left at the end, the pegs left and the hole columns
// agreeing with the moves, the play numbers ascending. Nothing is kept but one row and the
// last play number, so any file reads in bounded memory.
class PlaysCsvReader {
public:
    // The longest line taken: well above the longest row the program writes.
    static constexpr std::size_t MaxLineBytes = 1024;

    explicit PlaysCsvReader(const JumpList &jumps) : jumps_(jumps) {}

    // The header line (without its line end).
    std::optional<PlaysCsvProblem> readHeader(std::string_view line);
    // A row (without its line end), checked; on success out holds it.
    std::optional<PlaysCsvProblem> readRow(std::string_view line, PlaysCsvRow &out);
    // The columns the header names.
    int columns() const { return columns_; }

private:
    const JumpList &jumps_;
    int columns_ = 0;
    std::int32_t lastNumber_ = 0;
};

// Cuts a file, as it comes in pieces, into lines of at most PlaysCsvReader::MaxLineBytes.
class CsvLines {
public:
    // The next piece of the file; the lines it ends come from next().
    void feed(std::string_view piece) { piece_ = piece; }
    // The next whole line of the pieces fed (without its "\n" or "\r\n"); nothing once the
    // piece is used up, its tail kept for the next one, or once a line is past the bound
    // (tooLong(), and nothing more after it).
    std::optional<std::string_view> next();
    // At the end of the file: what follows the last line end, when anything does.
    std::optional<std::string_view> rest() const;
    bool tooLong() const { return tooLong_; }
    // The 1-based number of the last line given, or of the one too long.
    std::int64_t lineNumber() const { return lineNumber_; }

private:
    std::string_view piece_;
    std::string held_; // a line begun in an earlier piece, at most MaxLineBytes
    std::string line_;
    std::int64_t lineNumber_ = 0;
    bool tooLong_ = false;
};

} // namespace vantrel
