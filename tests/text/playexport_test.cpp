// text
#include "text/playexport.h"

// tests
#include "playchecks.h"
#include "referenceplays.h"

// Std
#include <algorithm>
#include <clocale>
#include <gtest/gtest.h>
#include <initializer_list>
#include <limits>
#include <locale>
#include <stdexcept>
#include <sstream>
#include <string>
#include <vector>

namespace vantrel {
namespace {

using testing::playOf;

struct ExportCase {
    std::int32_t number;
    PlayRecord play;
    // Without a line end, whereas csvRow includes its "\n".
    const char *line;
    const char *csvRow;
};

class PlayExportTest : public ::testing::TestWithParam<ExportCase> {
protected:
    // Only PlayLine is handed a jump list; AppendPlaysCsvRow names the holes without being given
    // one.
    static JumpList jumps()
    {
        JumpList list;
        BuildJumpList(list);
        return list;
    }
};

TEST_P(PlayExportTest, LineNamesEveryJumpWithItsHoles)
{
    EXPECT_EQ(PlayLine(GetParam().number, GetParam().play, jumps()), GetParam().line);
}

TEST_P(PlayExportTest, CsvRowHasAllThirteenSlotsInPlainDigits)
{
    // Starts empty because AppendPlaysCsvRow adds to the string it is given, which lets a header
    // and many rows share one string.
    std::string row;
    AppendPlaysCsvRow(row, GetParam().number, GetParam().play);
    EXPECT_EQ(row, GetParam().csvRow);
}

// Pegs left is 14 less the moves made: 13 moves leave 1, 4 leave 10, 2 leave 12. In a CSV row the
// hole triples follow that number, then the last peg's hole. The first play ends with jump 16
// (15-14-13), so its last field is 13. With more pegs left that field is empty: after four moves,
// nine unused triples and the last field make the ten commas at the end.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayExportTest,
    ::testing::Values(
        // Thirteen moves, one peg left: no slot is 0.
        ExportCase{1, playOf(1, {6, 4, 24, 5, 1, 27, 11, 25, 17, 27, 31, 14, 16}, 1),
                   "Play 1: start 1; jumps 6 (4-2-1) 4 (11-7-4) 24 (9-8-7) 5 (7-4-2) 1 (1-2-4) 27 (3-5-8) "
                   "11 (10-6-3) 25 (12-8-5) 17 (14-13-12) 27 (3-5-8) 31 (4-8-13) 14 (12-13-14) 16 (15-14-13); "
                   "pegs left 1",
                   "1,1,6,4,24,5,1,27,11,25,17,27,31,14,16,1,4-2-1,11-7-4,9-8-7,7-4-2,1-2-4,3-5-8,10-6-3,"
                   "12-8-5,14-13-12,3-5-8,4-8-13,12-13-14,15-14-13,13\n"},
        // Seven digits, never grouped; the slots past the last move are 0.
        ExportCase{1234567, playOf(5, {35, 33, 25, 36}, 10),
                   "Play 1234567: start 5; jumps 35 (14-9-5) 33 (2-5-9) 25 (12-8-5) 36 (9-5-2); pegs left 10",
                   "1234567,5,35,33,25,36,0,0,0,0,0,0,0,0,0,10,14-9-5,2-5-9,12-8-5,9-5-2,,,,,,,,,,\n"},
        ExportCase{std::numeric_limits<std::int32_t>::max(), playOf(15, {10, 9}, 12),
                   "Play 2147483647: start 15; jumps 10 (15-10-6) 9 (6-10-15); pegs left 12",
                   "2147483647,15,10,9,0,0,0,0,0,0,0,0,0,0,0,12,15-10-6,6-10-15,,,,,,,,,,,,\n"}));

TEST(PlaysCsvHeader, NamesTheColumnsOfARow)
{
    const std::string header(PlaysCsvHeader());
    // The sixteen columns that programs read come first, as they always have.
    EXPECT_EQ(header, "play,start_hole,move_1,move_2,move_3,move_4,move_5,move_6,move_7,move_8,move_9,move_10,"
                      "move_11,move_12,move_13,pegs_left,move_1_holes,move_2_holes,move_3_holes,move_4_holes,"
                      "move_5_holes,move_6_holes,move_7_holes,move_8_holes,move_9_holes,move_10_holes,"
                      "move_11_holes,move_12_holes,move_13_holes,last_peg_hole\n");
    // A play of one move leaves nearly all the hole columns empty, yet each must still bring its
    // comma. No field contains a comma itself, so equal counts mean equal numbers of columns.
    std::string row;
    AppendPlaysCsvRow(row, 1, playOf(1, {6}, 13));
    EXPECT_EQ(std::count(header.begin(), header.end(), ','), std::count(row.begin(), row.end(), ','));
}

// The range is 1-based and includes both ends: 2 to 3 leaves out the first play. Each row's number
// is the play's place in the log, not its place in the range.
TEST(PlaysCsvRows, WritesTheLogsRowsInPlayOrder)
{
    PlayLog log;
    log.grow() = playOf(1, {6, 4, 24, 5, 1, 27, 11, 25, 17, 27, 31, 14, 16}, 1);
    log.grow() = playOf(5, {35, 33, 25, 36}, 10);
    log.grow() = playOf(15, {10, 9}, 12);
    std::string rows;
    AppendPlaysCsvRows(rows, log, 2, 3);
    EXPECT_EQ(rows, "2,5,35,33,25,36,0,0,0,0,0,0,0,0,0,10,14-9-5,2-5-9,12-8-5,9-5-2,,,,,,,,,,\n"
                    "3,15,10,9,0,0,0,0,0,0,0,0,0,0,0,12,15-10-6,6-10-15,,,,,,,,,,,,\n");
}

std::vector<std::string> fieldsOf(const std::string &line)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, ','))
        fields.push_back(field);
    // getline yields nothing after a final comma, so "a,b," would give two fields instead of
    // three. Rows of plays that leave more than one peg end this way, and without this step they
    // would seem a column short.
    if (!line.empty() && line.back() == ',')
        fields.emplace_back();
    return fields;
}

// Random plays written and read back: the sixteen columns programs read give each play again,
// and the columns for a person name the holes of each move and where the last peg stands.
TEST(PlaysCsvRows, ReadBackTheyGiveThePlaysAndTheirHoles)
{
    const testing::BuiltTables tables;
    PlayLog log;
    std::vector<Board> ends;
    for (std::uint64_t i = 0; i < 3000; ++i) {
        // The seed and i alone fix the draws, so every run tests the same 3000 plays.
        testing::UnitDraws draws(4242, i);
        Board board;
        log.grow() = testing::ReferencePlay(tables.jumps, draws, board);
        // ReferencePlay leaves the play's final position in board; it is kept to check the last
        // peg's hole against a source other than the CSV code.
        ends.push_back(board);
    }
    std::string csv(PlaysCsvHeader());
    AppendPlaysCsvRows(csv, log, 1, log.PlayCount());

    std::istringstream lines(csv);
    std::string line;
    // Takes the header off the stream, so that the loop below starts at play 1.
    ASSERT_TRUE(std::getline(lines, line));
    const std::size_t columns = fieldsOf(line).size();
    // 30 columns for 13 slots: number and start hole, 13 moves, pegs left, 13 hole triples, last
    // peg.
    ASSERT_EQ(columns, 2u + 2 * MoveSlotCount + 2);
    std::int32_t n = 0;
    int onePegPlays = 0;
    while (std::getline(lines, line)) {
        ++n;
        const std::vector<std::string> fields = fieldsOf(line);
        // An ASSERT, since the indexing below would run past the end of a short row.
        ASSERT_EQ(fields.size(), columns) << line;
        PlayRecord read;
        EXPECT_EQ(std::stoi(fields[0]), n);
        read.StartHole = std::stoi(fields[1]);
        for (int slot = 1; slot <= MoveSlotCount; ++slot)
            read.Moves[slot] = std::stoi(fields[static_cast<std::size_t>(1 + slot)]);
        read.PegsLeft = static_cast<std::int16_t>(std::stoi(fields[2 + MoveSlotCount]));
        // Compares the play as rebuilt from the start hole, the moves and the pegs left; EndBits,
        // which ReferencePlay also sets, is not filled in read.
        ASSERT_EQ(read, log[n]) << line;
        for (int slot = 1; slot <= MoveSlotCount; ++slot) {
            // The triples begin right after pegs left, which is fields[15]: slot 1 is at 2 + 13 +
            // 1 = 16.
            const std::string &holes = fields[static_cast<std::size_t>(2 + MoveSlotCount + slot)];
            if (read.Moves[slot] == 0) {
                EXPECT_EQ(holes, "") << line;
                continue;
            }
            const Jump &jump = tables.jumps[read.Moves[slot]];
            EXPECT_EQ(holes, std::to_string(jump.From) + "-" + std::to_string(jump.Over) + "-" +
                                 std::to_string(jump.To))
                << line;
        }
        const std::string &last = fields.back();
        // Rows and log count from 1, ends from 0.
        const Board &end = ends[static_cast<std::size_t>(n - 1)];
        if (read.PegsLeft == 1) {
            ++onePegPlays;
            ASSERT_FALSE(last.empty()) << line;
            // Only one peg is on the board, so only its own hole can pass.
            EXPECT_TRUE(end.hasPeg(std::stoi(last))) << line;
        } else {
            EXPECT_EQ(last, "") << line;
        }
    }
    // The loop simply stops when the lines run out, so missing rows at the end are noticed only
    // here.
    EXPECT_EQ(n, log.PlayCount());
    EXPECT_GT(onePegPlays, 0) << "no play left one peg: the last column was never tested";
}

// A German locale groups 1234567 as "1.234.567" in streams and in printf's grouping: neither
// the line nor the row may change with it.
TEST(PlayExportLocale, TheSameTextUnderAGermanLocale)
{
    std::locale german;
    try {
        // The constructor throws when the system lacks this locale; the test is then skipped, not
        // failed.
        german = std::locale("de_DE.UTF-8");
    } catch (const std::runtime_error &) {
        GTEST_SKIP() << "no de_DE.UTF-8 locale on this system";
    }
    JumpList jumps;
    BuildJumpList(jumps);
    const PlayRecord play = playOf(5, {35, 33, 25, 36}, 10);
    const std::locale previous = std::locale::global(german);
    // Copied into a string because a later setlocale call may overwrite the text its pointer
    // refers to.
    const std::string cPrevious = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    // Both texts are made under the German locale but compared only after it is put back, so a
    // failure is not reported under it.
    const std::string line = PlayLine(1234567, play, jumps);
    std::string row;
    AppendPlaysCsvRow(row, 1234567, play);
    std::setlocale(LC_ALL, cPrevious.c_str());
    // Kept last: making a named locale global also sets the C library's locale, so this call
    // settles both for the tests that follow.
    std::locale::global(previous);
    EXPECT_EQ(line, "Play 1234567: start 5; jumps 35 (14-9-5) 33 (2-5-9) 25 (12-8-5) 36 (9-5-2); pegs left 10");
    EXPECT_EQ(row, "1234567,5,35,33,25,36,0,0,0,0,0,0,0,0,0,10,14-9-5,2-5-9,12-8-5,9-5-2,,,,,,,,,,\n");
}

} // namespace
} // namespace vantrel
