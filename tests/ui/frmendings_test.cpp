// The table of where one peg ends, as a user works it: opened from the list's menu or its key,
// each cell the plays found of those there are, counted over every rotation of a play and
// against the census; a complete cell marked; brought up to date as the search goes on; a click
// or Enter on a cell filters the list to its plays; and every cell and header read out by
// assistive technology.

// own
#include "referenceplays.h"
#include "uitesting.h"

// ui
#include "frmendings.h"
#include "frmfilter.h"
#include "frmmainr.h"
#include "lastpegtablemodel.h"
#include "playlistactions.h"
#include "playlistmodel.h"

// board
#include "board/lastpegcensus.h"
#include "board/rotations.h"

// text
#include "text/playexport.h"

// Qt
#include <QAccessible>
#include <QAction>
#include <QFont>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>

// Std
#include <map>
#include <memory>
#include <vector>

using namespace vantrel;
using namespace vantrel::uitest;
using vantrel::ui::LastPegTableModel;
using vantrel::ui::PlayFilter;

namespace {

constexpr std::uint32_t Seed = 21;

using Cells = std::map<std::pair<Hole, Hole>, std::uint64_t>;

// Each announced play that leaves one peg, in the cell of each of its rotations, turned and replayed.
Cells expectedCells(const PlayLog &log, std::int32_t announced)
{
    Cells cells;
    for (std::int32_t n = 1; n <= announced; ++n) {
        if (log[n].PegsLeft != 1)
            continue;
        for (int q = 0; q <= RotationCount; ++q) {
            const PlayRecord turned = RotatedPlay(q, log[n]);
            ++cells[{turned.StartHole, LastPegHole(turned)}];
        }
    }
    return cells;
}

// Every play from start that leaves one peg, by the hole of that peg.
void onePegPlays(const JumpList &jumps, Board board, PlayRecord &play, int move,
                 std::map<Hole, std::vector<PlayRecord>> &byLastPeg)
{
    bool dead = true;
    for (int j = 1; j <= JumpCount; ++j) {
        if (!IsLegalJump(jumps, board, j))
            continue;
        dead = false;
        Board next = board;
        ApplyJump(jumps, next, j);
        play.Moves[move] = j;
        onePegPlays(jumps, next, play, move + 1, byLastPeg);
        play.Moves[move] = 0;
    }
    if (dead && CountPegs(board) == 1) {
        play.EndBits = board.bits();
        byLastPeg[LastPegHole(play)].push_back(play);
    }
}

} // namespace

class EndingsTest : public QObject {
    Q_OBJECT

    // A random window stopped with some thousands of plays, a few dozen of them leaving one peg.
    static std::unique_ptr<ui::frmMainR> recordedWindow(std::int32_t plays = 6000)
    {
        auto window = std::make_unique<ui::frmMainR>(std::optional<std::uint32_t>(Seed), 0);
        const bool ran = runUntil(*window, [&] {
            const Recording &recording = window->search().recording();
            return recording.PlayCount() >= plays && recording.tally[PegsLeftBand::OneLeft] >= 20;
        });
        return ran ? std::move(window) : nullptr;
    }

    static QString cellFault(const ui::frmMainR &window, const LastPegTableModel &table)
    {
        const LastPegCensus census(window.search().jumpList());
        const Cells expected =
            expectedCells(window.search().recording().log, window.playListModel()->announcedCount());
        for (Hole start = 1; start <= HoleCount; ++start) {
            for (Hole last = 1; last <= HoleCount; ++last) {
                const auto at = expected.find({start, last});
                const std::uint64_t found = at == expected.end() ? 0 : at->second;
                if (table.found(start, last) != found || table.possible(start, last) != census(start, last))
                    return QStringLiteral("from %1 to %2: %3/%4, not %5/%6")
                        .arg(start)
                        .arg(last)
                        .arg(table.found(start, last))
                        .arg(table.possible(start, last))
                        .arg(found)
                        .arg(census(start, last));
            }
        }
        return {};
    }

private slots:
    void initTestCase() { initWindowTest(); }

    void theKeyAndTheMenuOpenTheTable()
    {
        const std::unique_ptr<ui::frmMainR> window = recordedWindow();
        QVERIFY(window);
        ui::frmEndings *endings = window->endingsWindow();
        QVERIFY(!endings->isVisible());
        QTest::keySequence(window.get(), QKeySequence(Qt::CTRL | Qt::Key_E));
        QTRY_VERIFY(endings->isVisible());
        QVERIFY(!endings->isModal());
        QCOMPARE(endings->focusWidget(), endings->tblEndings);
        endings->hide();
        QVERIFY(window->playListActions()->menu()->actions().contains(endings->openAction()));
        endings->openAction()->trigger();
        QVERIFY(endings->isVisible());
    }

    // Each cell: the plays of the list that have a rotation from its start hole to its last peg,
    // of those the census has; all the cells together hold every one-peg play three times.
    // More plays come in as the search goes on, and the next refresh has them.
    void theCellsCountEveryRotationAgainstTheCensus()
    {
        const std::unique_ptr<ui::frmMainR> window = recordedWindow();
        QVERIFY(window);
        ui::frmEndings *endings = window->endingsWindow();
        endings->open();
        const LastPegTableModel &table = *endings->tableModel();
        QString fault = cellFault(*window, table);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        std::uint64_t all = 0, possible = 0;
        for (Hole start = 1; start <= HoleCount; ++start)
            for (Hole last = 1; last <= HoleCount; ++last) {
                all += table.found(start, last);
                possible += table.possible(start, last);
            }
        QCOMPARE(all, 3 * window->search().recording().tally[PegsLeftBand::OneLeft]);
        QCOMPARE(possible, std::uint64_t{3 * 146'328});
        // The symmetry of the board: a cell and the cells of its turned holes hold the same.
        for (Hole start = 1; start <= HoleCount; ++start)
            for (Hole last = 1; last <= HoleCount; ++last)
                QCOMPARE(table.found(RotatedHole(1, start), RotatedHole(1, last)), table.found(start, last));

        const std::uint64_t before = all;
        const std::int32_t plays = window->search().recording().PlayCount();
        QVERIFY(runUntil(*window, [&] { return window->search().recording().PlayCount() >= plays + 6000; }));
        window->bringUpToDate();
        endings->refresh();
        fault = cellFault(*window, table);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        all = 0;
        for (Hole start = 1; start <= HoleCount; ++start)
            for (Hole last = 1; last <= HoleCount; ++last)
                all += table.found(start, last);
        QVERIFY(all > before);
    }

    // A click on a cell, or Enter on one, sets the list's filter to its plays: one peg, that
    // start hole, that last peg; the list then shows as many as the cell found.
    void aCellSetsTheFilter()
    {
        const std::unique_ptr<ui::frmMainR> window = recordedWindow();
        QVERIFY(window);
        ui::frmEndings *endings = window->endingsWindow();
        endings->open();
        const LastPegTableModel &table = *endings->tableModel();
        // The cell with the most plays found, and one with none.
        QModelIndex most, none;
        for (int row = 0; row < HoleCount; ++row)
            for (int column = 0; column < HoleCount; ++column) {
                const QModelIndex cell = table.index(row, column);
                const std::uint64_t found = table.found(row + 1, column + 1);
                if (!most.isValid() || found > table.found(most.row() + 1, most.column() + 1))
                    most = cell;
                if (found == 0 && table.possible(row + 1, column + 1) != 0 && !none.isValid())
                    none = cell;
            }
        QVERIFY(table.found(most.row() + 1, most.column() + 1) > 0);
        QTableView *view = endings->tblEndings;
        view->scrollTo(most);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(most).center());
        QCOMPARE(window->filterWindow()->filter(), (PlayFilter{PlayFilter::Pegs::One, most.row() + 1, most.column() + 1}));
        QCOMPARE(static_cast<std::uint64_t>(window->lsvPlays->model()->rowCount()),
                 table.found(most.row() + 1, most.column() + 1));

        QVERIFY(none.isValid());
        view->setCurrentIndex(none);
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(window->filterWindow()->filter(), (PlayFilter{PlayFilter::Pegs::One, none.row() + 1, none.column() + 1}));
        QCOMPARE(window->lsvPlays->model()->rowCount(), 0);
    }

    // A screen reader hears each cell as a sentence with its holes and counts, and each header
    // as the hole it stands for.
    void everyCellIsReadOut()
    {
        const std::unique_ptr<ui::frmMainR> window = recordedWindow();
        QVERIFY(window);
        ui::frmEndings *endings = window->endingsWindow();
        endings->open();
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(endings->tblEndings);
        QVERIFY(table && table->tableInterface());
        QCOMPARE(table->tableInterface()->rowCount(), HoleCount);
        QCOMPARE(table->tableInterface()->columnCount(), HoleCount);
        const LastPegTableModel &model = *endings->tableModel();
        const QLocale locale;
        for (const auto &[row, column] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{4, 8}, std::pair{14, 10}}) {
            QAccessibleInterface *cell = table->tableInterface()->cellAt(row, column);
            QVERIFY(cell);
            const QString name = cell->text(QAccessible::Name);
            const std::uint64_t found = model.found(row + 1, column + 1);
            const std::uint64_t possible = model.possible(row + 1, column + 1);
            QVERIFY2(name.contains(QString::number(row + 1)) && name.contains(QString::number(column + 1)), qPrintable(name));
            if (possible != 0)
                QVERIFY2(name.contains(locale.toString(static_cast<qulonglong>(found))) &&
                             name.contains(locale.toString(static_cast<qulonglong>(possible))),
                         qPrintable(name));
            QCOMPARE(name, model.index(row, column).data(Qt::AccessibleTextRole).toString());
        }
        QCOMPARE(model.headerData(4, Qt::Vertical, Qt::AccessibleTextRole).toString(),
                 QCoreApplication::translate("vantrel::ui::frmEndings", "Start hole %1").arg(5));
        QCOMPARE(model.headerData(12, Qt::Horizontal, Qt::AccessibleTextRole).toString(),
                 QCoreApplication::translate("vantrel::ui::frmEndings", "Last peg in hole %1").arg(13));
    }

    // A cell whose every play is in the log is marked complete, in its text, its weight and what
    // a screen reader hears; one play short, it is not. Its turned cells hold the same plays.
    void aCompleteCellIsMarked()
    {
        const testing::BuiltTables tables;
        std::map<Hole, std::vector<PlayRecord>> byLastPeg;
        PlayRecord play;
        play.StartHole = 1;
        play.PegsLeft = 1;
        Board board;
        SetStartPosition(board, 1);
        onePegPlays(tables.jumps, board, play, 1, byLastPeg);
        // The last peg with the fewest plays from hole 1.
        Hole last = 0;
        for (const auto &[hole, plays] : byLastPeg)
            if (last == 0 || plays.size() < byLastPeg[last].size())
                last = hole;
        const std::vector<PlayRecord> &all = byLastPeg[last];
        QVERIFY(all.size() >= 2);
        PlayLog log;
        // Each in a rotation of its own choosing: the table counts them in every one.
        for (std::size_t i = 0; i + 1 < all.size(); ++i)
            log.grow() = RotatedPlay(static_cast<int>(i % 3), all[i]);
        ui::PlayListModel plays(log);
        plays.announce();
        LastPegTableModel table(plays, tables.jumps);
        table.refresh();
        const QModelIndex cell = table.index(0, last - 1);
        QCOMPARE(table.possible(1, last), static_cast<std::uint64_t>(all.size()));
        QCOMPARE(table.found(1, last), static_cast<std::uint64_t>(all.size() - 1));
        QVERIFY(!table.isComplete(1, last));
        QVERIFY(!cell.data().toString().contains(QChar(0x2713)));

        log.grow() = all.back();
        plays.announce();
        table.refresh();
        QVERIFY(table.isComplete(1, last));
        for (int q = 1; q <= RotationCount; ++q)
            QVERIFY(table.isComplete(RotatedHole(q, 1), RotatedHole(q, last)));
        QVERIFY(cell.data().toString().startsWith(QChar(0x2713)));
        QVERIFY(cell.data(Qt::FontRole).value<QFont>().bold());
        QCOMPARE(cell.data(Qt::AccessibleTextRole).toString(),
                 QCoreApplication::translate("vantrel::ui::frmEndings",
                                             "From hole %1, last peg in hole %2: all %3 plays found, complete")
                     .arg(1)
                     .arg(last)
                     .arg(QLocale().toString(static_cast<qulonglong>(all.size()))));
        // A cell no play has says so.
        QCOMPARE(table.possible(1, 2), 0u);
        QCOMPARE(table.index(0, 1).data().toString(), QStringLiteral("\u2013"));
    }
};

QTEST_MAIN(EndingsTest)
#include "frmendings_test.moc"
