// Reading back a CSV of plays as a file from outside: what the program writes reads back as
// the same plays, in pieces of any size, and each kind of fault is found at its column.

// text
#include "text/playexport.h"
#include "text/playimport.h"

// tests
#include "playchecks.h"

// Std
#include <bit>
#include <cctype>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace vantrel {
namespace {

using testing::playOf;

// Exercises the two halves of the import: CsvLines cuts the bytes fed to it into lines, and
// PlaysCsvReader checks one line at a time, the header first and then the rows. Both reading calls
// return an empty optional on success, so the tests assert false where a line must be accepted. A
// reader remembers the last play number it took, which is why cases that must not affect each
// other each make their own. The jump list is built once, at the first call, and shared by the
// tests and their readers.
const JumpList &jumps()
{
    static const JumpList list = [] {
        JumpList built;
        BuildJumpList(built);
        return built;
    }();
    return list;
}

// From hole 15, always the lowest legal jump, to the end.
PlayRecord lowestJumpsFrom15()
{
    // Slot 0 of Moves stays unused: the first jump goes into slot 1.
    PlayRecord play;
    play.StartHole = 15;
    Board board;
    SetStartPosition(board, 15);
    // Bit n of legalJumps stands for jump n, so the count of trailing zeros is the lowest legal
    // jump itself. The loop condition also keeps countr_zero from a mask of 0, where it would
    // return the width of the type instead of a jump.
    for (int slot = 1; jumps().legalJumps(board) != 0; ++slot) {
        const int jump = std::countr_zero(jumps().legalJumps(board));
        jumps().apply(board, jump);
        play.Moves[slot] = jump;
    }
    // Both values come from the board actually reached, because the tests compare whole records,
    // end position included.
    play.PegsLeft = static_cast<std::int16_t>(CountPegs(board));
    play.EndBits = board.bits();
    return play;
}

// Every jump removes one of the 14 pegs: 13 jumps leave 1, and the 4 jumps from hole 5 leave 10.
// The second play is also the one goodRow spells out, so the two must change together.
std::vector<PlayRecord> somePlays()
{
    return {playOf(1, {6, 4, 24, 5, 1, 27, 11, 25, 17, 27, 31, 14, 16}, 1), playOf(5, {35, 33, 25, 36}, 10),
            lowestJumpsFrom15()};
}

std::string header() { return std::string(PlaysCsvHeader()); }
// Drops the newline, since readHeader takes a line as CsvLines hands it out, without its end.
std::string headerWithoutEnd() { return header().substr(0, header().size() - 1); }

// The file the program writes, read in pieces of every size from 1 byte: the same plays,
// numbers and end positions, every line counted.
TEST(PlaysCsvReaderTest, ReadsBackWhatIsWrittenInPiecesOfAnySize)
{
    const std::vector<PlayRecord> plays = somePlays();
    std::string file = header();
    // Numbers the plays 1, 3, 5: a reader that merely counted rows would fail here.
    for (std::size_t i = 0; i < plays.size(); ++i)
        AppendPlaysCsvRow(file, static_cast<std::int32_t>(2 * i + 1), plays[i]);
    // Tries 1 to 16 bytes one by one, then 53, 90 and so on in steps of 37.
    for (std::size_t pieceSize = 1; pieceSize <= file.size(); pieceSize += pieceSize < 16 ? 1 : 37) {
        CsvLines lines;
        PlaysCsvReader reader(jumps());
        std::vector<PlaysCsvRow> rows;
        for (std::size_t at = 0; at < file.size(); at += pieceSize) {
            lines.feed(std::string_view(file).substr(at, pieceSize));
            // A piece may complete no line or several, so the lines are drained before the next
            // piece is fed.
            while (const std::optional<std::string_view> line = lines.next()) {
                if (lines.lineNumber() == 1) {
                    ASSERT_FALSE(reader.readHeader(*line)) << pieceSize;
                    continue;
                }
                PlaysCsvRow row;
                const std::optional<PlaysCsvProblem> problem = reader.readRow(*line, row);
                // The message is built only when the assertion fails, and then problem has a
                // value.
                ASSERT_FALSE(problem) << "line " << lines.lineNumber() << ", pieces of " << pieceSize << ": "
                                      << static_cast<int>(problem->fault) << " at " << problem->column;
                rows.push_back(row);
            }
        }
        ASSERT_FALSE(lines.tooLong());
        EXPECT_FALSE(lines.rest());
        // One header and three rows.
        EXPECT_EQ(lines.lineNumber(), 4);
        ASSERT_EQ(rows.size(), plays.size());
        for (std::size_t i = 0; i < plays.size(); ++i) {
            EXPECT_EQ(rows[i].number, static_cast<std::int32_t>(2 * i + 1));
            EXPECT_EQ(rows[i].play, plays[i]);
            // The file has no column for the end position, so the reader has to work it out from
            // the moves.
            EXPECT_EQ(CountPegs(Board::fromBits(rows[i].play.EndBits)), plays[i].PegsLeft);
        }
    }
}

TEST(PlaysCsvReaderTest, TakesTheHeaderOfEarlierVersionsAndNoOther)
{
    // The first sixteen columns alone, as earlier versions wrote them.
    const std::string programColumns = headerWithoutEnd().substr(0, headerWithoutEnd().find(",move_1_holes"));
    PlaysCsvReader earlier(jumps());
    ASSERT_FALSE(earlier.readHeader(programColumns));
    // Play number, start hole, 13 moves and pegs left. The header sets how many columns the rows
    // that follow must have.
    EXPECT_EQ(earlier.columns(), 16);
    PlaysCsvRow row;
    EXPECT_FALSE(earlier.readRow("4,5,35,33,25,36,0,0,0,0,0,0,0,0,0,10", row));
    EXPECT_EQ(row.play, somePlays()[1]);

    for (const std::string &other : {std::string(), std::string("\xEF\xBB\xBF") + headerWithoutEnd(),
                                     headerWithoutEnd() + ",note", std::string("play,start_hole"),
                                     std::string("PK\x03\x04"), programColumns + ",move_1_holes"}) {
        PlaysCsvReader reader(jumps());
        const std::optional<PlaysCsvProblem> problem = reader.readHeader(other);
        ASSERT_TRUE(problem) << other;
        EXPECT_EQ(problem->fault, PlaysCsvFault::NotOurHeader) << other;
    }
}

// Columns count from 1; column 0 means the row as a whole is at fault.
struct BadRow {
    const char *name;
    std::string row;
    PlaysCsvFault fault;
    int column;
    // A detail some faults carry: for a wrong count of pegs the right one, 10 where the row says
    // 11, and for a wrong count of columns the number found. It stays 0 for the others.
    std::int32_t value = 0;
};

// Play 2 of somePlays(), as written: 5,35,33,25,36 then ten pegs left.
const std::string goodRow = "2,5,35,33,25,36,0,0,0,0,0,0,0,0,0,10,14-9-5,2-5-9,12-8-5,9-5-2,,,,,,,,,,";

std::string replaced(std::string row, const std::string &from, const std::string &to)
{
    // Changes the first occurrence only. The text must occur in the row: otherwise find returns
    // npos and replace throws std::out_of_range.
    row.replace(row.find(from), from.size(), to);
    return row;
}

class PlaysCsvBadRowTest : public ::testing::TestWithParam<BadRow> {};

TEST_P(PlaysCsvBadRowTest, IsFoundAtItsColumn)
{
    const BadRow &bad = GetParam();
    PlaysCsvReader reader(jumps());
    ASSERT_FALSE(reader.readHeader(headerWithoutEnd()));
    PlaysCsvRow row;
    const std::optional<PlaysCsvProblem> problem = reader.readRow(bad.row, row);
    ASSERT_TRUE(problem) << bad.row;
    EXPECT_EQ(problem->fault, bad.fault) << bad.row;
    EXPECT_EQ(problem->column, bad.column) << bad.row;
    EXPECT_EQ(problem->value, bad.value) << bad.row;
}

// Some rows break more than one rule, and the expected fault then also fixes which check wins.
// Without jump 36 the board has 11 pegs, not the 10 stated, yet the jump still open is what must
// be reported.
INSTANTIATE_TEST_SUITE_P(
    EveryFault, PlaysCsvBadRowTest,
    ::testing::Values(
        BadRow{"letter", replaced(goodRow, "2,5,35,33", "2,5,35,3x"), PlaysCsvFault::NotANumber, 4},
        BadRow{"sign", replaced(goodRow, "2,5,", "2,-5,"), PlaysCsvFault::NotANumber, 2},
        BadRow{"space", replaced(goodRow, "2,5,", "2, 5,"), PlaysCsvFault::NotANumber, 2},
        BadRow{"empty", replaced(goodRow, ",10,", ",,"), PlaysCsvFault::NotANumber, 16},
        BadRow{"past int32", replaced(goodRow, "2,5,", "2147483648,5,"), PlaysCsvFault::NotANumber, 1},
        BadRow{"play 0", replaced(goodRow, "2,5,", "0,5,"), PlaysCsvFault::PlayNumberOrder, 1},
        BadRow{"hole 16", replaced(goodRow, "2,5,", "2,16,"), PlaysCsvFault::StartHole, 2},
        BadRow{"jump 37", replaced(goodRow, "2,5,35,", "2,5,37,"), PlaysCsvFault::JumpNumber, 3},
        BadRow{"a move after the end", replaced(goodRow, "36,0,0,", "36,0,7,"), PlaysCsvFault::MoveAfterEnd, 8},
        // Jump 1 (1-2-4) lands in hole 4, which holds a peg at the start from hole 5.
        BadRow{"an illegal jump", replaced(goodRow, "2,5,35,", "2,5,1,"), PlaysCsvFault::IllegalMove, 3, 1},
        BadRow{"a jump left", replaced(goodRow, ",36,0,", ",0,0,"), PlaysCsvFault::JumpLeft, 16},
        BadRow{"pegs left", replaced(goodRow, ",10,", ",11,"), PlaysCsvFault::PegsLeft, 16, 10},
        BadRow{"a move's holes", replaced(goodRow, "14-9-5", "14-9-6"), PlaysCsvFault::MoveHoles, 17},
        BadRow{"holes past the end", replaced(goodRow, "9-5-2,,", "9-5-2,1-2-4,"), PlaysCsvFault::MoveHoles, 21},
        BadRow{"a last peg of ten", goodRow + "3", PlaysCsvFault::LastPegHole, 30},
        BadRow{"a column short", goodRow.substr(0, goodRow.size() - 1), PlaysCsvFault::ColumnCount, 0, 29},
        BadRow{"a column more", goodRow + ",", PlaysCsvFault::ColumnCount, 0, 31},
        BadRow{"an empty line", "", PlaysCsvFault::ColumnCount, 0, 1}),
    [](const ::testing::TestParamInfo<BadRow> &param) {
        std::string name = param.param.name;
        // GoogleTest accepts only letters, digits and underscores here, so "past int32" becomes
        // "past_int32". Names must still differ after this.
        for (char &c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(PlaysCsvReaderTest, PlayNumbersAscend)
{
    PlaysCsvReader reader(jumps());
    ASSERT_FALSE(reader.readHeader(headerWithoutEnd()));
    PlaysCsvRow row;
    ASSERT_FALSE(reader.readRow(replaced(goodRow, "2,5,", "7,5,"), row));
    // Play 2 after play 7: the fault's value is the earlier number, 7.
    const std::optional<PlaysCsvProblem> problem = reader.readRow(goodRow, row);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->fault, PlaysCsvFault::PlayNumberOrder);
    EXPECT_EQ(problem->value, 7);
}

// Rows changed at random, a byte or a few at a time, as a hand edit or a damaged file changes
// them: each is refused, or read as a play that is whole and legal, as the row says it.
TEST(PlaysCsvReaderTest, AChangedRowIsRefusedOrAWholePlay)
{
    // The fixed seed gives the same rows on every run, so a failure can be repeated.
    std::mt19937 draws(31);
    const std::string bytes = "0123456789,-\r x";
    int refused = 0;
    int taken = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string row = goodRow;
        // One to three changes, far fewer than the row has bytes, so it never becomes empty and
        // the modulo below never divides by zero.
        for (int changes = 1 + static_cast<int>(draws() % 3); changes > 0; --changes) {
            const std::size_t at = draws() % row.size();
            switch (draws() % 3) {
            case 0:
                // The byte drawn may equal the one already there, leaving the row as it was.
                row[at] = bytes[draws() % bytes.size()];
                break;
            case 1:
                row.erase(at, 1);
                break;
            default:
                row.insert(at, 1, bytes[draws() % bytes.size()]);
                break;
            }
        }
        // A new reader each round, or a high number taken earlier would get later rows refused for
        // their order.
        PlaysCsvReader reader(jumps());
        ASSERT_FALSE(reader.readHeader(headerWithoutEnd()));
        PlaysCsvRow read;
        if (reader.readRow(row, read)) {
            ++refused;
            continue;
        }
        ++taken;
        ASSERT_EQ(testing::playFault(jumps(), read.play), "") << row;
        // Writing the play back and comparing from the second comma on leaves out play number and
        // start hole. Moves stand twice in a row, as jump numbers and as holes, so a change to one
        // alone contradicts the other.
        std::string written;
        AppendPlaysCsvRow(written, read.number, read.play);
        // Only the digits of the number columns may be written otherwise (leading zeros).
        ASSERT_EQ(written.substr(written.find(',', written.find(',') + 1)),
                  std::string(goodRow.substr(goodRow.find(',', goodRow.find(',') + 1))) + "\n")
            << row;
    }
    // Both outcomes must occur, or one half of the test would check nothing.
    EXPECT_GT(refused, 15000);
    EXPECT_GT(taken, 0);
}

// Lines end in "\n" or "\r\n"; a line past the bound stops the reading, and what follows the
// last line end is the file cut short.
TEST(CsvLinesTest, CutsLinesAndBoundsThem)
{
    CsvLines lines;
    lines.feed("a\r\nbc\n\nd");
    EXPECT_EQ(lines.next(), "a");
    EXPECT_EQ(lines.next(), "bc");
    EXPECT_EQ(lines.next(), "");
    EXPECT_FALSE(lines.next());
    // The unfinished "d" is not counted until its line end arrives.
    EXPECT_EQ(lines.lineNumber(), 3);
    lines.feed("ef");
    EXPECT_FALSE(lines.next());
    EXPECT_EQ(lines.rest(), "def");

    const std::string longest(PlaysCsvReader::MaxLineBytes, 'x');
    const std::string longestEnded = longest + "\n";
    CsvLines bounded;
    // Splits a line of exactly the maximum length across two pieces: the bound applies to the
    // whole line, and its line end does not count towards it.
    bounded.feed(std::string_view(longest).substr(0, 100));
    EXPECT_FALSE(bounded.next());
    bounded.feed(std::string_view(longestEnded).substr(100));
    EXPECT_EQ(bounded.next(), longest);
    // At the bound without a line end this is not yet too long, as the end could still follow; the
    // one byte fed next decides it.
    bounded.feed(longest);
    EXPECT_FALSE(bounded.next());
    bounded.feed("x");
    EXPECT_FALSE(bounded.next());
    EXPECT_TRUE(bounded.tooLong());
    // Here the number is that of the overlong line itself, one after the line returned.
    EXPECT_EQ(bounded.lineNumber(), 2);
    // Neither the missing line end nor a short line after it starts the reading again.
    bounded.feed("\nshort\n");
    EXPECT_FALSE(bounded.next());
}

} // namespace
} // namespace vantrel
