// GCC 12 warns wrongly about std::string's operator+ once inlined (its bug 105651).
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

// own
#include "solverchecks.h"
#include "playchecks.h"
#include "solverwindows.h"

// ui
#include "controls.h"
#include "frmmainr.h"
#include "frmmains.h"
#include "holeindicator.h"
#include "playlistmodel.h"
#include "playlistview.h"
#include "texts.h"

// text
#include "text/formats.h"

// Qt
#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

// Std
#include <utility>
#include <vector>

namespace vantrel::reliability {

namespace {

// Signed, because a setting's number minus the tries made can come out below zero when the
// odometer is wrong, and the message must still show by how much.
__extension__ typedef __int128 SignedIndex;

// JumpCount to the power MoveSlotCount, in whole numbers at compile time: how many slot settings
// one start hole has before the odometer moves to the next hole.
constexpr SettingIndex SettingsPerHole = [] {
    SettingIndex n = 1;
    for (int i = 0; i < MoveSlotCount; ++i)
        n *= JumpCount;
    return n;
}();

// A play and its two rotated copies as plain sequences; the smallest names its class.
std::array<int, 14> plainClassName(const PlayRecord &play, const StartRotationals &startRotationals,
                                   const Rotationals &rotationals)
{
    // Element 0 is the start hole and element m is move m. std::array compares from the front, so
    // the start hole decides first and then the earliest move that differs.
    std::array<int, 14> smallest{};
    smallest[0] = play.StartHole;
    for (int m = 1; m <= MoveSlotCount; ++m)
        smallest[static_cast<std::size_t>(m)] = play.Moves[m];
    for (int q = 1; q <= RotationCount; ++q) {
        std::array<int, 14> image{};
        image[0] = startRotationals(q, play.StartHole);
        // A 0 marks an unused slot, not a jump, so it stays 0 and is not looked up in the rotation
        // table.
        for (int m = 1; m <= MoveSlotCount; ++m)
            image[static_cast<std::size_t>(m)] = play.Moves[m] != 0 ? rotationals(q, play.Moves[m]) : 0;
        smallest = std::min(smallest, image);
    }
    // Plays that are rotations of each other produce the same set of sequences and so the same
    // smallest one. checkRecording relies on this to find repeats with a set.
    return smallest;
}

std::string str(const QString &text) { return '"' + text.toStdString() + '"'; }

// std::to_string has no overload for this type. Digits are taken from the right and put in front:
// 120 grows as "0", "20", "120". The do loop runs once even for 0, which gives "0".
std::string decimal(SignedIndex n)
{
    if (n < 0)
        return "-" + decimal(-n);
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(n % 10)));
        n /= 10;
    } while (n != 0);
    return digits;
}

// The texts are the program's own functions, which their tests check case by case; what is
// checked here is that the windows show the right ones at the right moments.
QString slotsText(const MoveSlotArray &settingSlots, int first, int last)
{
    return QString::fromStdString(SlotsText(settingSlots, first, last));
}

QString playNumberText(std::int32_t n) { return QString::fromStdString(PlayNumberText(n)); }

QString captionText(Caption::Text text) { return ui::Texts::caption(Caption::fixed(text)); }

// Hole 1 is bit 0, so hole 5 gives 16. checkReplay compares masks built this way with
// Board::bits(), so both must number the bits alike.
std::uint16_t holeBit(Hole h) { return static_cast<std::uint16_t>(1u << (h - 1)); }

} // namespace

// Numbers the settings from 1 in the order the odometer passes them. Slot 1 is the fastest digit,
// so the loop starts at the last slot. Hole 1 with all slots at 1 is 1, slot 1 at 2 makes it 2,
// slot 2 at 2 instead makes it JumpCount + 1, and hole 2 with all slots at 1 is SettingsPerHole +
// 1. Slots must lie in 1 to JumpCount for the numbers to be unique.
SettingIndex settingIndex(Hole emptyHole, const MoveSlotArray &settingSlots)
{
    SettingIndex within = 0;
    for (int i = MoveSlotCount; i >= 1; --i)
        within = within * JumpCount + static_cast<SettingIndex>(settingSlots[i] - 1);
    return static_cast<SettingIndex>(emptyHole - 1) * SettingsPerHole + within + 1;
}

// The inverse of settingIndex, for an index from 1 up. For SettingsPerHole + 2 the rest is
// SettingsPerHole + 1, which gives hole 2 and leaves 1; slot 1 then becomes 2 and the other slots
// 1.
std::pair<Hole, MoveSlotArray> settingAt(SettingIndex index)
{
    SettingIndex rest = index - 1;
    const auto hole = static_cast<Hole>(rest / SettingsPerHole) + 1;
    rest %= SettingsPerHole;
    MoveSlotArray settingSlots;
    for (int i = 1; i <= MoveSlotCount; ++i) {
        settingSlots[i] = static_cast<std::int32_t>(rest % JumpCount) + 1;
        rest /= JumpCount;
    }
    return {hole, settingSlots};
}

std::string settingText(Hole emptyHole, const MoveSlotArray &settingSlots)
{
    return "hole " + std::to_string(emptyHole) + " slots " +
           slotsText(settingSlots, 1, MoveSlotCount).toStdString();
}

// The checks tell the two kinds of search apart by which of sequential and random is not null. The
// jump and rotation tables are built here for the checker's own use, so that replaying a play does
// not depend on the window's state.
SolverChecker::SolverChecker(ui::SolverWindow &window, ui::frmMainS *sequential, ui::frmMainR *random)
    : window_(&window), sequential_(sequential), random_(random)
{
    BuildJumpList(jumps_);
    BuildStartRotationals(startRotationals_);
    BuildRotationals(rotationals_);
    modelTester_ =
        new QAbstractItemModelTester(window.playListModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
}

// check() may have deleted the tester already; it then set the pointer to null, which delete
// accepts.
SolverChecker::~SolverChecker() { delete modelTester_; }

// Must be told whenever a script places the odometer, before the next check(): every comparison of
// odometer and tries starts from firstTry_, and a stale value would look like skipped settings.
void SolverChecker::placedOdometerAt(Hole emptyHole, const MoveSlotArray &settingSlots)
{
    firstTry_ = settingIndex(emptyHole, settingSlots);
}

// Remembered until the next check() that finds no fault. A play of 0 stands for a click that named
// no play, from which checkReplay does not demand a loaded play.
void SolverChecker::listClicked(std::int32_t playInSelectedRow)
{
    listClicked_ = true;
    clickedPlay_ = playInSelectedRow;
}

// Header columns are counted from 1 here and from 0 in expectedSortColumn_. The same column again
// reverses the order, another one starts ascending: two clicks on column 2 give key 1 ascending,
// then descending.
void SolverChecker::headerClicked(int column)
{
    if (column - 1 == expectedSortColumn_) {
        expectedDescending_ = !expectedDescending_;
    } else {
        expectedSortColumn_ = column - 1;
        expectedDescending_ = false;
    }
}

// Returns the first fault found, or an empty text. The order matters: checkRecording makes sure
// that the list has one row for each play before checkList reads the rows. The state in last_ is
// replaced only when nothing was wrong, so each check compares with the last one that passed.
std::string SolverChecker::check()
{
    if (!window_)
        return "the window is gone";
    ++checks_;
    window_->bringUpToDate();
    std::string fault = checkRunControl();
    if (fault.empty())
        fault = checkRecording();
    if (fault.empty())
        fault = checkList(false);
    if (fault.empty())
        fault = checkReplay();
    if (fault.empty())
        fault = sequential_ ? checkSequential() : checkRandom();
    if (!fault.empty())
        return fault;

    // The list model tester walks every row at every change: keep it while the list is short.
    if (modelTester_ && window_->playListModel()->rowCount() > 1500) {
        // It is not created again, even if a later list is short.
        delete modelTester_;
        modelTester_ = nullptr;
    }
    // From here on the state is known to be good and becomes the base of the next check. Steps
    // such as Next or a Stop are recognized purely by comparing with it, so check() has to run
    // between one user action and the next.
    last_.valid = true;
    last_.active = SearchOf(*window_).isActive();
    last_.stopCaption = window_->cmdStopStart->text() == ui::Texts::stop();
    last_.minimized = window_->isMinimized();
    last_.playCount = SearchOf(*window_).recording().PlayCount();
    last_.progress = sequential_ ? sequential_->search().Tries() : random_->search().playsTaken();
    last_.selectedPlay = window_->SelectedPlay();
    last_.shownMove = window_->ShownMove();
    last_.greyed = 0;
    for (Hole h = 1; h <= HoleCount; ++h)
        if (!window_->optPyramid(h)->isEnabled())
            last_.greyed |= holeBit(h);
    // A click explains the changes of one check only; left set, it would excuse or demand a load
    // at the next one.
    listClicked_ = false;
    clickedPlay_ = 0;
    return {};
}

// Compares the whole log with the copies that earlier check() calls kept, then reads every row.
// Plays recorded since the last check() have no copy yet and are not compared. last_ is left
// alone, so this can be called between two checks.
std::string SolverChecker::fullCheck()
{
    if (!window_)
        return "the window is gone";
    window_->bringUpToDate();
    const PlayLog &log = SearchOf(*window_).recording().log;
    for (std::size_t i = 0; i < seen_.size(); ++i) {
        const auto n = static_cast<std::int32_t>(i + 1);
        if (!(log[n] == seen_[i]))
            return "play " + std::to_string(n) + " changed after it was recorded";
    }
    return checkList(true);
}

std::string SolverChecker::checkRunControl()
{
    const QString caption = window_->cmdStopStart->text();
    if (caption != ui::Texts::stop() && caption != ui::Texts::start())
        return "cmdStopStart reads " + str(caption);
    const bool stopCaption = caption == ui::Texts::stop();
    // The button offers Stop exactly while no stop is requested, so the two values must differ.
    if (SearchOf(*window_).stopRequested() == stopCaption)
        return std::string("cmdStopStart reads ") + str(caption) + " but StopRequested is " +
               (SearchOf(*window_).stopRequested() ? "true" : "false");
    if (!window_->cmdStopStart->isEnabled())
        return "cmdStopStart is disabled";

    const bool active = SearchOf(*window_).isActive();
    const bool runOut = sequential_ && sequential_->search().EmptyHole() > SequentialSearch::LastStartHole;
    // A search that is no longer active may still show Stop in two cases: the window has not
    // finished loading, or the odometer ran out by itself.
    if (!active && window_->isLoaded() && stopCaption && !runOut)
        return "the search returned although no Stop was asked for";

    const std::uint64_t progress = sequential_ ? sequential_->search().Tries() : random_->search().playsTaken();
    const char *const unit = sequential_ ? " tries" : " plays";
    auto count = [](std::uint64_t value) { return std::to_string(value); };

    if (last_.valid && !last_.stopCaption && stopCaption)
        pendingStop_.reset(); // a Start
    // The caption went from Stop to Start, which is how a Stop shows up here. If the search is
    // still active it has yet to return, and its progress is kept to measure how far it still
    // goes.
    if (last_.valid && last_.stopCaption && !stopCaption) {
        // A Stop since the last check: in frmMainS the statistics count every try made before
        // the one at whose end the Stop was handled.
        pendingStop_.reset();
        if (sequential_) {
            const QString expected = ui::Texts::tries(sequential_->search().Tries(), ui::userNumberSeparators());
            if (sequential_->lblTries->text() != expected)
                return "a Stop after " + count(progress) + " tries shows " + str(sequential_->lblTries->text());
        }
        if (active) {
            PendingStop pending;
            pending.progress = progress;
            if (sequential_) {
                const auto &search = sequential_->search();
                // The same measure as in checkSequential: 1 when the odometer stands at the next
                // setting to try, 2 inside a try. With firstTry_ 1 and 5 tries counted, standing
                // at setting 6 gives 1 and at setting 7 gives 2.
                const SignedIndex diff =
                    static_cast<SignedIndex>(settingIndex(search.EmptyHole(), search.MoveSlots())) -
                    static_cast<SignedIndex>(search.Tries()) - static_cast<SignedIndex>(firstTry_ - 1);
                pending.inSetUp = diff == 1 && !runOut;
                pending.afterRunOut = diff == 1 && runOut; // inside "No more plays!"
            }
            pendingStop_ = pending;
        }
    }
    if (pendingStop_) {
        const PendingStop &pending = *pendingStop_;
        // Still inside the run. The sequential search counts its current try only at the end, so
        // its number must not move at all; the random search may finish the one play it was
        // making.
        if (active) {
            if (sequential_ && progress != pending.progress)
                return "the search went on after a Stop: it was stopped at " + count(pending.progress) + unit +
                       " and is still running at " + count(progress);
            if (random_ && progress > pending.progress + 1)
                return "the search went on after a Stop: it was stopped at " + count(pending.progress) + unit +
                       " and has made " + count(progress);
        } else {
            if (sequential_) {
                // The try in which the Stop was handled is still completed and counted: stopped at
                // 41, the search returns with 42. After the run-out there is no such try, so the
                // number stays.
                const std::uint64_t expected = pending.afterRunOut ? pending.progress : pending.progress + 1;
                if (progress != expected)
                    return "a Stop at " + count(pending.progress) + unit + " returned after " + count(progress) +
                           " (expected " + count(expected) + ")";
            } else if (progress != pending.progress && progress != pending.progress + 1) {
                // The random search may have been between two plays or inside one, so both the old
                // number and one more are accepted.
                return "a Stop at " + count(pending.progress) + unit + " returned after " + count(progress);
            }
            // The search has returned and the Stop is settled; later progress belongs to another
            // run.
            pendingStop_.reset();
        }
    }
    // Both checks found the search at rest, so nothing may have moved between them. A run that
    // starts and returns between two checks is reported here too, so a script has to check while
    // the search is running.
    if (last_.valid && !last_.active && !active && progress != last_.progress)
        return "the search made " + count(progress - last_.progress) + unit + " while it was stopped";
    return {};
}

std::string SolverChecker::checkRecording()
{
    const Recording &recording = SearchOf(*window_).recording();
    const std::int32_t n = recording.PlayCount();
    const bool active = SearchOf(*window_).isActive();
    if (n < last_.playCount)
        return "PlayCount went down from " + std::to_string(last_.playCount) + " to " + std::to_string(n);
    if (last_.valid && !last_.active && !active && n != last_.playCount)
        return "plays were recorded while the search was stopped";
    if (recording.tally.total() != n)
        return "the tallies add up to " + std::to_string(recording.tally.total()) + ", PlayCount is " +
               std::to_string(n);
    // The log keeps one record even before the first play, hence the 1 for an empty recording.
    if (recording.log.recordCount() != std::max(1, n))
        return "the PlayLog holds " + std::to_string(recording.log.recordCount()) + " records for " +
               std::to_string(n) + " plays";
    const int rows = window_->playListModel()->rowCount();
    // Asks both the window's model and the one the view really uses, so a view attached to
    // something else shows up.
    if (rows != n || window_->lsvPlays->model()->rowCount() != n)
        return "the list has " + std::to_string(rows) + " rows for " + std::to_string(n) + " plays";

    const PegTally &tally = recording.tally;
    const ui::Texts::CountTexts counts = ui::Texts::countLabels(n, tally);
    // The texts expected come from the same PlayCount and tally, so a label that lags behind the
    // recording is a fault.
    std::vector<std::pair<const QLabel *, QString>> expectedLabels{{window_->lblNumTried, counts.numTried}};
    for (const PegsLeftBand c : PegsLeftBands)
        expectedLabels.emplace_back(window_->pegsLeftLabel(c), counts.pegsLeft[c]);
    for (const auto &[label, expected] : expectedLabels)
        if (label->text() != expected)
            return label->objectName().toStdString() + " reads " + str(label->text()) + ", expected " + str(expected);

    // Looks only at plays that came since the last check: with 3 seen and 5 recorded, plays 4 and
    // 5. This keeps frequent checks cheap on a long log.
    for (auto i = static_cast<std::int32_t>(seen_.size()) + 1; i <= n; ++i) {
        const PlayRecord &play = recording.log[i];
        const std::string fault = testing::playFault(jumps_, play);
        if (!fault.empty())
            return "play " + std::to_string(i) + ": " + fault;
        if (random_) {
            // insert() reports false when the class is already there, which means that the random
            // search recorded the same play twice, perhaps turned.
            if (!classes_.insert(plainClassName(play, startRotationals_, rotationals_)).second)
                return "play " + std::to_string(i) + " equals an earlier play up to rotation";
        }
        // The copy lets fullCheck notice a later change to the record, and the recount builds a
        // tally that owes nothing to the search's own.
        seen_.push_back(play);
        recount_.count(play.PegsLeft);
    }
    // Stronger than the total above: a play counted in the wrong band leaves the sum right but
    // makes the two tallies differ.
    if (!(recount_ == tally))
        return "the tallies do not count the records";
    return {};
}

// Checks that the order matches the header clicks, then the rows: all of them with everyRow,
// otherwise a small sample, since check() runs often. Both ways read the cells' text rather than
// the model's inner order.
std::string SolverChecker::checkList(bool everyRow)
{
    const ui::PlayListModel *model = window_->playListModel();
    const Qt::SortOrder expectedOrder = expectedDescending_ ? Qt::DescendingOrder : Qt::AscendingOrder;
    if (window_->SortColumn() != expectedSortColumn_)
        return "SortColumn is " + std::to_string(window_->SortColumn()) + " after the header clicks, expected " +
               std::to_string(expectedSortColumn_);
    if (model->sortKey() != expectedSortColumn_ || model->sortOrder() != expectedOrder)
        return "the list is ordered by column " + std::to_string(model->sortKey()) +
               (model->sortOrder() == Qt::DescendingOrder ? " descending" : " ascending") + ", expected column " +
               std::to_string(expectedSortColumn_) + (expectedDescending_ ? " descending" : " ascending");
    const QHeaderView *header = window_->lsvPlays->header();
    // The arrow in the header is set apart from the model's order, so the two are compared on
    // their own.
    if (header->sortIndicatorSection() != model->sortKey() || header->sortIndicatorOrder() != model->sortOrder())
        return "the header's sort indicator does not show the list's order";

    const PlayLog &log = SearchOf(*window_).recording().log;
    const std::int32_t n = SearchOf(*window_).recording().PlayCount();
    const int rows = model->rowCount();
    // Without rows there is nothing to read, and the sampling below would divide by zero.
    if (rows == 0)
        return {};
    // The play a row shows, as the user reads it, or 0 with fault set.
    std::string fault;
    auto playInRow = [&](int row) -> std::int32_t {
        const QString numberText = model->index(row, 0).data().toString();
        bool ok = false;
        const int play = numberText.toInt(&ok);
        // The range is tested before the play is looked up in the log. Comparing the text again
        // catches a number written in another form that toInt still accepts, such as one with
        // extra spaces.
        if (!ok || play < 1 || play > n || numberText != playNumberText(play)) {
            fault = "row " + std::to_string(row) + " reads " + str(numberText);
            return 0;
        }
        const QString pegsText = model->index(row, 1).data().toString();
        if (pegsText != QString::number(log[play].PegsLeft)) {
            fault = "row " + std::to_string(row) + " shows " + str(pegsText) + " pegs for play " +
                    std::to_string(play) + ", which left " + std::to_string(log[play].PegsLeft);
            return 0;
        }
        return play;
    };
    // Whether play a may stand directly above play b.
    auto inOrder = [&](std::int32_t a, std::int32_t b) {
        // Ordered by number, neighbours must differ by exactly 1, so a missing play shows as well
        // as a wrong order.
        if (model->sortKey() == 0)
            return expectedDescending_ ? b == a - 1 : b == a + 1;
        // Plays that left equally many pegs are ordered by number, and descending reverses that
        // too. If plays 3 and 8 both left 2 pegs, 3 stands above 8 ascending and below it
        // descending.
        const auto key = [&](std::int32_t p) { return std::pair(log[p].PegsLeft, p); };
        return expectedDescending_ ? key(b) < key(a) : key(a) < key(b);
    };

    if (everyRow) {
        // Indexed by play number, with element 0 unused. As checkRecording found n rows, n
        // different numbers from 1 to n mean that every play is listed once.
        std::vector<bool> listed(static_cast<std::size_t>(n) + 1, false);
        std::int32_t previous = 0;
        for (int row = 0; row < rows; ++row) {
            const std::int32_t play = playInRow(row);
            if (play == 0)
                return fault;
            if (listed[static_cast<std::size_t>(play)])
                return "play " + std::to_string(play) + " is listed twice";
            listed[static_cast<std::size_t>(play)] = true;
            if (previous != 0 && !inOrder(previous, play))
                return "rows " + std::to_string(row - 1) + " and " + std::to_string(row) + " (plays " +
                       std::to_string(previous) + ", " + std::to_string(play) + ") are out of order";
            previous = play;
        }
        return {};
    }
    // A few rows each time: the ends, and pairs that move on from check to check.
    const auto spread = static_cast<unsigned>(checks_) * 2654435761u;
    const int samples[] = {0, rows - 1, static_cast<int>(spread % static_cast<unsigned>(rows)),
                           static_cast<int>((spread >> 7) % static_cast<unsigned>(rows))};
    for (const int row : samples) {
        const std::int32_t play = playInRow(row);
        if (play == 0)
            return fault;
        // The last row has no row below it to compare with.
        if (row + 1 < rows) {
            const std::int32_t next = playInRow(row + 1);
            if (next == 0)
                return fault;
            if (!inOrder(play, next))
                return "rows " + std::to_string(row) + " and " + std::to_string(row + 1) + " (plays " +
                       std::to_string(play) + ", " + std::to_string(next) + ") are out of order";
        }
    }
    if (model->sortKey() == 0) {
        const std::int32_t top = playInRow(0);
        // The sampled pairs show only that neighbours follow each other; the top row ties the
        // sequence to its proper start.
        if (top != (expectedDescending_ ? n : 1))
            return "the top row shows play " + std::to_string(top) + " of " + std::to_string(n);
    }
    return {};
}

// Rebuilds what the replay must show from the record alone and compares it with the board, the
// buttons and the greyed holes. How the window got there is worked out from last_: a click on the
// list, one step either way, or no step.
std::string SolverChecker::checkReplay()
{
    const std::int32_t selected = window_->SelectedPlay();
    const std::int32_t shown = window_->ShownMove();
    const bool prevEnabled = window_->cmdPrev->isEnabled();
    const bool nextEnabled = window_->cmdNext->isEnabled();
    std::uint16_t on = 0;
    std::uint16_t greyed = 0;
    for (Hole h = 1; h <= HoleCount; ++h) {
        if (window_->optPyramid(h)->isChecked())
            on |= holeBit(h);
        if (!window_->optPyramid(h)->isEnabled())
            greyed |= holeBit(h);
    }
    const QString moveText = window_->lblMoveNum->text();
    if (moveText != ui::Texts::moveNumber(shown))
        return "lblMoveNum reads " + str(moveText) + " at move " + std::to_string(shown);

    // No play is loaded yet, so the board must still be empty, with no hole greyed and both
    // buttons disabled.
    if (selected == 0) {
        if (listClicked_ && clickedPlay_ != 0)
            return "a click on the row of play " + std::to_string(clickedPlay_) + " loaded nothing";
        if (shown != 0 || prevEnabled || nextEnabled || on != 0 || greyed != 0)
            return "before any play is loaded the board or the buttons changed";
        return {};
    }
    const Recording &recording = SearchOf(*window_).recording();
    if (selected > recording.PlayCount())
        return "SelectedPlay " + std::to_string(selected) + " is not a recorded play";
    const PlayRecord &play = recording.log[selected];
    const int moves = play.moveCount();
    if (shown < 0 || shown > moves)
        return "ShownMove " + std::to_string(shown) + " outside the " + std::to_string(moves) + " moves of play " +
               std::to_string(selected);

    // Starts from the play's start position and applies the first `shown` moves, so an error in
    // any earlier step of the window's replay shows up, not just one in the last.
    Board board;
    SetStartPosition(board, play.StartHole);
    for (int m = 1; m <= shown; ++m)
        ApplyJump(jumps_, board, play.Moves[m]);
    if (on != board.bits())
        return "the board does not show play " + std::to_string(selected) + " after " + std::to_string(shown) +
               " moves";
    // Prev needs a move to take back and Next one still to play; for a play of 5 moves both are
    // enabled from move 1 to move 4.
    if (prevEnabled != (shown > 0) || nextEnabled != (shown < moves))
        return std::string("at move ") + std::to_string(shown) + " of " + std::to_string(moves) + " Prev is " +
               (prevEnabled ? "enabled" : "disabled") + " and Next is " + (nextEnabled ? "enabled" : "disabled");

    // The holes a step greys: where the peg left and where it landed, without the hole jumped
    // over. From 1 to 4 gives bits 0 and 3, that is 9.
    auto moveHoles = [&](int m) {
        const Jump &jump = jumps_[play.Moves[m]];
        return static_cast<std::uint16_t>(holeBit(jump.From) | holeBit(jump.To));
    };
    // A click that names a play must load it at move 0 with nothing greyed, and must have stopped
    // the search. The step rules below do not apply, since the previous move number may belong to
    // another play.
    if (listClicked_ && clickedPlay_ != 0) {
        if (selected != clickedPlay_ || shown != 0)
            return "a click on the row of play " + std::to_string(clickedPlay_) + " shows play " +
                   std::to_string(selected) + " at move " + std::to_string(shown);
        if (greyed != 0)
            return "a freshly loaded play has greyed holes";
        if (window_->cmdStopStart->text() != ui::Texts::start())
            return "a click on the list left the search running";
        return {};
    }
    if (!last_.valid || last_.selectedPlay != selected)
        return "play " + std::to_string(selected) + " was loaded without a click on the list";
    if (shown == last_.shownMove + 1) {
        if (greyed != moveHoles(shown))
            return "after Next to move " + std::to_string(shown) + " the greyed holes are not its From and To";
    } else if (shown == last_.shownMove - 1) {
        // The move taken back is the one after the move now shown: Prev from move 5 to 4 greys the
        // holes of move 5.
        if (greyed != moveHoles(shown + 1))
            return "after Prev to move " + std::to_string(shown) +
                   " the greyed holes are not From and To of the move taken back";
    } else if (shown == last_.shownMove) {
        // Without a step the greyed holes stay as they were. The exception is a click that named
        // no play: at move 0 it may have cleared them.
        if (greyed != last_.greyed && !(listClicked_ && shown == 0 && greyed == 0))
            return "the greyed holes changed without a step";
    } else {
        // Two steps between checks end up here as well, so a script must check after each one.
        return "the replay jumped from move " + std::to_string(last_.shownMove) + " to " + std::to_string(shown);
    }
    return {};
}

std::string SolverChecker::checkSequential()
{
    const SequentialSearch &search = sequential_->search();
    const MoveSlotArray &settingSlots = search.MoveSlots();
    // Done first, as settingIndex gives meaningful numbers only for slots within this range.
    for (int i = 1; i <= MoveSlotCount; ++i)
        if (settingSlots[i] < 1 || settingSlots[i] > JumpCount)
            return "move slot " + std::to_string(i) + " holds " + std::to_string(settingSlots[i]);
    const Hole hole = search.EmptyHole();
    // One past the last start hole is allowed: there the odometer stands once every setting has
    // been used.
    if (hole < 1 || hole > SequentialSearch::LastStartHole + 1)
        return "EmptyHole is " + std::to_string(hole);
    if (sequential_->lblEmpty->text() != QString::number(hole))
        return "lblEmpty reads " + str(sequential_->lblEmpty->text()) + " for start hole " + std::to_string(hole);

    // The odometer against the tries: never a setting skipped or tried twice. Inside the
    // pump of a try the odometer has already moved on and the try is not yet counted.
    const bool active = sequential_->search().isActive();
    const SettingIndex at = settingIndex(hole, settingSlots);
    const SequentialSearch::TryCount tries = search.Tries();
    // With at as the setting's number, a correct odometer gives 1 at rest and 2 inside the pump of
    // a try. More means that settings were skipped, less that some were repeated.
    const SignedIndex diff =
        static_cast<SignedIndex>(at) - static_cast<SignedIndex>(tries) - static_cast<SignedIndex>(firstTry_ - 1);
    const bool runOut = hole > SequentialSearch::LastStartHole;
    bool inSetUp = false;
    if (active && diff == 2) {
        // Remembered for good: once a try has pumped, an active search standing at 1 can no longer
        // be explained by the set-up.
        sawTryPump_ = true;
    } else if (active && diff == 1 && !runOut) {
        // Acceptable only before the first try. An active search that has run out also gives 1,
        // but takes neither this branch nor the next.
        inSetUp = true;
        if (tries != 0 || sawTryPump_)
            return "inside a try the odometer stands at " + settingText(hole, settingSlots) + " after " +
                   decimal(static_cast<SignedIndex>(tries)) + " tries: the try is not counted";
    } else if (diff != 1) {
        // The surplus over the expected 2 or 1 is the number skipped: active, with firstTry_ 1, 5
        // tries and the odometer at setting 9, the difference is 4 and 2 were skipped.
        return std::string(active ? "inside a try" : "stopped,") + " the odometer stands at " +
               settingText(hole, settingSlots) + " after " + decimal(static_cast<SignedIndex>(tries)) +
               " tries: " + decimal(diff - (active ? 2 : 1)) + " settings skipped";
    }

    // lblSet17 and lblSet813 show the setting of the try after the last one counted.
    QString expected17;
    QString expected813;
    // Before the first counted try both labels are expected to be empty. Afterwards, with
    // firstTry_ 1 and 5 tries, they must show setting 6.
    if (tries > 0) {
        const auto shownSetting = settingAt(static_cast<SettingIndex>(tries) + firstTry_);
        expected17 = slotsText(shownSetting.second, 1, 7);
        expected813 = slotsText(shownSetting.second, 8, MoveSlotCount);
    }
    if (sequential_->lblSet17->text() != expected17 || sequential_->lblSet813->text() != expected813)
        return "the odometer labels read " + str(sequential_->lblSet17->text()) + " " +
               str(sequential_->lblSet813->text()) + " after " + decimal(static_cast<SignedIndex>(tries)) +
               " tries, expected " + str(expected17) + " " + str(expected813);

    // The caption flips at every carry out of slot 2 while the search runs; a search that has
    // returned shows the plain title.
    const QString title = sequential_->windowTitle();
    // The caption of the set-up may still be there, or already be replaced by the plain title; a
    // window that is not loaded is treated alike.
    if (inSetUp || (!sequential_->isLoaded())) {
        if (title != captionText(Caption::Text::Title) && title != captionText(Caption::Text::InitializingJumpList))
            return "during the set-up the caption reads " + str(title);
        return {};
    }
    // Slots 1 and 2 wrap together every JumpCount * JumpCount settings. Each division gives the
    // block a setting lies in, so the difference counts the borders crossed, not the tries made.
    // Placed on the last setting of a block, the odometer has flipped once after a single step.
    const SettingIndex flips = (at - 1) / (JumpCount * JumpCount) - (firstTry_ - 1) / (JumpCount * JumpCount);
    const bool marked = active && flips % 2 == 1;
    const QString expectedTitle = captionText(marked ? Caption::Text::TitleMarked : Caption::Text::Title);
    if (title != expectedTitle)
        return "the caption reads " + str(title) + " at " + settingText(hole, settingSlots) + ", expected " +
               str(expectedTitle);
    return {};
}

// The caption is fully determined only when plays were added and the window's minimized state
// stayed the same. Otherwise it may date from an earlier moment, and each caption that could have
// been left standing is accepted.
std::string SolverChecker::checkRandom()
{
    const QString title = random_->windowTitle();
    const std::int32_t n = random_->search().recording().PlayCount();
    const bool minimized = random_->isMinimized();
    // If the state changed in between, the new plays may have been recorded before or after the
    // change, so neither form of the caption can be demanded.
    if (last_.valid && n > last_.playCount && minimized == last_.minimized) {
        const QString expected = ui::Texts::caption(minimized ? Caption::counted(n) : Caption());
        if (title != expected)
            return "after play " + std::to_string(n) + " was recorded " + (minimized ? "minimized" : "not minimized") +
                   " the caption reads " + str(title);
        return {};
    }
    for (const Caption::Text text : {Caption::Text::Title, Caption::Text::InitializingStartRotationals,
                                     Caption::Text::InitializingRotationals, Caption::Text::InitializingJumpList})
        if (title == captionText(text))
            return {};
    // A count from an earlier recording, kept while the window was restored.
    QString digits = title;
    // Takes the count out of the title and then builds the caption again from it, so that wrong
    // words around a right number still fail. With 60 plays recorded, an old count of 57 passes
    // and 61 does not; a title without digits leaves ok false.
    digits.remove(QRegularExpression(QStringLiteral("\\D")));
    bool ok = false;
    const int count = digits.toInt(&ok);
    if (ok && count >= 1 && count <= n && title == ui::Texts::caption(Caption::counted(count)))
        return {};
    return "the caption reads " + str(title);
}

} // namespace vantrel::reliability
