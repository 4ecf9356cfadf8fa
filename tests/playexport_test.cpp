// search
#include "text/playexport.h"

// tests
#include "playchecks.h"

// Std
#include <algorithm>
#include <clocale>
#include <gtest/gtest.h>
#include <initializer_list>
#include <limits>
#include <locale>
#include <stdexcept>
#include <string>

namespace vantrel {
namespace {

using testing::playOf;

// One play and the two texts it must give. The same table row feeds both parameterized tests, so a
// play added to the suite needs both expected strings.
struct ExportCase {
    std::int32_t number;
    PlayRecord play;
    const char *line;
    // Ends with the newline that closes the row, while the sentence in line has none.
    const char *csvRow;
};

class PlayExportTest : public ::testing::TestWithParam<ExportCase> {
protected:
    // Builds a new table at each call and returns it by value, so no test can alter the one
    // another test sees. PlayLine needs it to turn a jump number into its three holes, as 6 into
    // 4-2-1.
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
    // The row function appends to what the string already holds, so it must start empty for an
    // exact comparison. It takes no jump table, because a row carries bare jump numbers.
    std::string row;
    AppendPlaysCsvRow(row, GetParam().number, GetParam().play);
    EXPECT_EQ(row, GetParam().csvRow);
}

// The records follow one rule: each jump removes a peg from the 14 at the start, so 13, 4 and 2
// moves leave 1, 10 and 12 pegs.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayExportTest,
    ::testing::Values(
        // Thirteen moves, one peg left: no slot is 0.
        ExportCase{1, playOf(1, {6, 4, 24, 5, 1, 27, 11, 25, 17, 27, 31, 14, 16}, 1),
                   "Play 1: start 1; jumps 6 (4-2-1) 4 (11-7-4) 24 (9-8-7) 5 (7-4-2) 1 (1-2-4) 27 (3-5-8) "
                   "11 (10-6-3) 25 (12-8-5) 17 (14-13-12) 27 (3-5-8) 31 (4-8-13) 14 (12-13-14) 16 (15-14-13); "
                   "pegs left 1",
                   "1,1,6,4,24,5,1,27,11,25,17,27,31,14,16,1\n"},
        // Seven digits, never grouped; the slots past the last move are 0.
        ExportCase{1234567, playOf(5, {35, 33, 25, 36}, 10),
                   "Play 1234567: start 5; jumps 35 (14-9-5) 33 (2-5-9) 25 (12-8-5) 36 (9-5-2); pegs left 10",
                   "1234567,5,35,33,25,36,0,0,0,0,0,0,0,0,0,10\n"},
        ExportCase{std::numeric_limits<std::int32_t>::max(), playOf(15, {10, 9}, 12),
                   "Play 2147483647: start 15; jumps 10 (15-10-6) 9 (6-10-15); pegs left 12",
                   "2147483647,15,10,9,0,0,0,0,0,0,0,0,0,0,0,12\n"}));

TEST(PlaysCsvHeader, NamesTheSixteenColumnsOfARow)
{
    const std::string header(PlaysCsvHeader());
    EXPECT_EQ(header, "play,start_hole,move_1,move_2,move_3,move_4,move_5,move_6,move_7,move_8,move_9,move_10,"
                      "move_11,move_12,move_13,pegs_left\n");
    std::string row;
    // One move leaves twelve slots to be filled with 0. Both texts then hold 15 commas for 16
    // columns: number, start hole, 13 moves and pegs left.
    AppendPlaysCsvRow(row, 1, playOf(1, {6}, 13));
    EXPECT_EQ(std::count(header.begin(), header.end(), ','), std::count(row.begin(), row.end(), ','));
}

TEST(PlaysCsvRows, WritesTheLogsRowsInPlayOrder)
{
    PlayLog log;
    // Each grow() adds a record at the end of the log and gives access to it, so the order of
    // these three lines sets the play numbers 1 to 3.
    log.grow() = playOf(1, {6, 4, 24, 5, 1, 27, 11, 25, 17, 27, 31, 14, 16}, 1);
    log.grow() = playOf(5, {35, 33, 25, 36}, 10);
    log.grow() = playOf(15, {10, 9}, 12);
    std::string rows;
    // Both bounds are play numbers counted from 1, and both ends are included: 2 and 3 give two
    // rows, and the 13-move play stays out.
    AppendPlaysCsvRows(rows, log, 2, 3);
    EXPECT_EQ(rows, "2,5,35,33,25,36,0,0,0,0,0,0,0,0,0,10\n"
                    "3,15,10,9,0,0,0,0,0,0,0,0,0,0,0,12\n");
}

// A German locale groups 1234567 as "1.234.567" in streams and in printf's grouping: neither
// the line nor the row may change with it.
TEST(PlayExportLocale, TheSameTextUnderAGermanLocale)
{
    std::locale german;
    try {
        // The constructor throws when the system lacks the named locale. This comes before any
        // global state is changed, so skipping leaves nothing to restore.
        german = std::locale("de_DE.UTF-8");
    } catch (const std::runtime_error &) {
        GTEST_SKIP() << "no de_DE.UTF-8 locale on this system";
    }
    JumpList jumps;
    BuildJumpList(jumps);
    const PlayRecord play = playOf(5, {35, 33, 25, 36}, 10);
    const std::locale previous = std::locale::global(german);
    // Copied into a string because a later setlocale call may overwrite the buffer that the
    // returned pointer refers to.
    const std::string cPrevious = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    const std::string line = PlayLine(1234567, play, jumps);
    std::string row;
    AppendPlaysCsvRow(row, 1234567, play);
    std::setlocale(LC_ALL, cPrevious.c_str());
    // Stays after the setlocale call: installing a named C++ locale also sets the C locale, so
    // this last step decides both.
    std::locale::global(previous);
    // Compared only once the locales are back, so a failure message is not printed under the
    // German one.
    EXPECT_EQ(line, "Play 1234567: start 5; jumps 35 (14-9-5) 33 (2-5-9) 25 (12-8-5) 36 (9-5-2); pegs left 10");
    EXPECT_EQ(row, "1234567,5,35,33,25,36,0,0,0,0,0,0,0,0,0,10\n");
}

} // namespace
} // namespace vantrel
