// The list of plays as a model over a window's play log: its texts, its four orders,
// and new plays arriving in batches whatever the order, watched by Qt's model tester; a play
// found by its number, and the list's view going to the play whose number is typed.

// own
#include "matchingrotation.h"
#include "playchecks.h"
#include "referenceplays.h"

// ui
#include "playlistmodel.h"
#include "playlistview.h"

// board
#include "board/playlog.h"
#include "board/rotations.h"

// text
#include "text/playexport.h"

// Qt
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QTest>

// Std
#include <algorithm>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

using namespace vantrel;
using vantrel::ui::PlayFilter;
using vantrel::ui::PlayListModel;
using vantrel::uitest::matchingRotation;

Q_DECLARE_METATYPE(vantrel::ui::PlayFilter)
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

// Appends plays that leave the pegs given, numbered on from the last, as RecordPlay does.
void recordPlays(PlayLog &log, const std::vector<int> &pegs)
{
    for (const int p : pegs) {
        PlayRecord &record = log.grow();
        record.StartHole = 1;
        record.PegsLeft = static_cast<std::int16_t>(p);
    }
}

// Each row as the list shows it: "Play # / Pegs Left".
QStringList shownRows(const PlayListModel &model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows << model.index(row, 0).data().toString() + QLatin1Char('/') + model.index(row, 1).data().toString();
    return rows;
}

// The play numbers in the order asked, worked out from the log alone.
std::vector<std::int32_t> expectedOrder(const PlayLog &log, int key, Qt::SortOrder order)
{
    std::vector<std::int32_t> plays(static_cast<std::size_t>(log.PlayCount()));
    std::iota(plays.begin(), plays.end(), 1);
    if (key == 1)
        std::stable_sort(plays.begin(), plays.end(),
                         [&log](std::int32_t a, std::int32_t b) { return log[a].PegsLeft < log[b].PegsLeft; });
    if (order == Qt::DescendingOrder)
        std::reverse(plays.begin(), plays.end());
    return plays;
}

// Random plays of the search's own steps, numbered on from the last: real moves, so that a play
// that leaves one peg has the hole of that peg.
void recordRandomPlays(PlayLog &log, std::uint64_t seed, int count)
{
    static const testing::BuiltTables tables;
    for (int i = 0; i < count; ++i) {
        testing::UnitDraws draws(seed, static_cast<std::uint64_t>(log.PlayCount()));
        Board board;
        log.grow() = testing::ReferencePlay(tables.jumps, draws, board);
    }
}

// Records of drawn start holes and pegs left, numbered on from the last, and no moves: many of
// them at once, where only what the list orders and filters by matters.
void recordDrawnPlays(PlayLog &log, std::minstd_rand &draws, int count)
{
    std::uniform_int_distribution<int> hole(1, HoleCount);
    std::uniform_int_distribution<int> pegsLeft(1, 13);
    for (int i = 0; i < count; ++i) {
        PlayRecord &record = log.grow();
        record.StartHole = hole(draws);
        record.PegsLeft = static_cast<std::int16_t>(pegsLeft(draws));
    }
}

// The plays a filter shows in the order asked, worked out from the log alone.
std::vector<std::int32_t> expectedOrder(const PlayLog &log, const PlayFilter &filter, int key, Qt::SortOrder order)
{
    std::vector<std::int32_t> plays;
    for (const std::int32_t n : expectedOrder(log, key, order))
        if (matchingRotation(filter, log[n]) >= 0)
            plays.push_back(n);
    return plays;
}

// A play from start that leaves one peg in lastPeg: the first one a search in jump order finds.
bool findOnePegPlay(const JumpList &jumps, Board board, int move, Hole lastPeg, PlayRecord &play)
{
    if (IsDead(jumps, board))
        return CountPegs(board) == 1 && board.hasPeg(lastPeg);
    for (int j = 1; j <= JumpCount; ++j) {
        if (!IsLegalJump(jumps, board, j))
            continue;
        Board next = board;
        ApplyJump(jumps, next, j);
        play.Moves[move] = j;
        if (findOnePegPlay(jumps, next, move + 1, lastPeg, play))
            return true;
        play.Moves[move] = 0;
    }
    return false;
}

PlayRecord onePegPlay(Hole start, Hole lastPeg)
{
    static const testing::BuiltTables tables;
    PlayRecord play;
    play.StartHole = start;
    play.PegsLeft = 1;
    Board board;
    SetStartPosition(board, start);
    findOnePegPlay(tables.jumps, board, 1, lastPeg, play);
    return testing::withEnd(play);
}

std::vector<std::int32_t> shownOrder(const PlayListModel &model)
{
    std::vector<std::int32_t> plays;
    for (int row = 0; row < model.rowCount(); ++row)
        plays.push_back(model.index(row, 0).data().toString().toInt());
    return plays;
}

} // namespace

class PlayListModelTest : public QObject {
    Q_OBJECT

private slots:
    void columnsAndHeaders()
    {
        PlayLog log;
        PlayListModel model(log);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.columnCount(), 2);
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Play #"));
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Pegs Left"));
        QCOMPARE(model.sortKey(), 0);
        QCOMPARE(model.sortOrder(), Qt::AscendingOrder);

        recordPlays(log, {8});
        model.announce();
        const Qt::ItemFlags flags = model.flags(model.index(0, 0));
        QVERIFY(flags.testFlag(Qt::ItemIsSelectable));
        QVERIFY(flags.testFlag(Qt::ItemIsEnabled));
        QVERIFY(!flags.testFlag(Qt::ItemIsEditable));
        QCOMPARE(shownRows(model), QStringList({QStringLiteral("000001/8")}));
    }

    void ordersOfAFewPlays_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::SortOrder>("order");
        QTest::addColumn<QStringList>("rows");
        // Plays 1 to 7 leave 8, 2, 10, 2, 1, 13 and 4 pegs.
        QTest::newRow("Play #, ascending")
            << 0 << Qt::AscendingOrder
            << QStringList{"000001/8", "000002/2", "000003/10", "000004/2", "000005/1", "000006/13", "000007/4"};
        QTest::newRow("Play #, descending")
            << 0 << Qt::DescendingOrder
            << QStringList{"000007/4", "000006/13", "000005/1", "000004/2", "000003/10", "000002/2", "000001/8"};
        // Numbers, not texts: "10" and "13" come after "2", ties in play order.
        QTest::newRow("Pegs Left, ascending")
            << 1 << Qt::AscendingOrder
            << QStringList{"000005/1", "000002/2", "000004/2", "000007/4", "000001/8", "000003/10", "000006/13"};
        QTest::newRow("Pegs Left, descending: the ascending order reversed")
            << 1 << Qt::DescendingOrder
            << QStringList{"000006/13", "000003/10", "000001/8", "000007/4", "000004/2", "000002/2", "000005/1"};
    }
    void ordersOfAFewPlays()
    {
        QFETCH(int, key);
        QFETCH(Qt::SortOrder, order);
        QFETCH(QStringList, rows);
        PlayLog log;
        recordPlays(log, {8, 2, 10, 2, 1, 13, 4});
        PlayListModel model(log);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.announce();
        model.setSort(key, order);
        QCOMPARE(shownRows(model), rows);
        for (int row = 0; row < model.rowCount(); ++row)
            QCOMPARE(model.rowOf(model.playAt(row)), row);
    }

    // Plays arrive in batches of every size while the list is in one order, then in
    // another: every row lands where that order puts it, and nothing else moves.
    void rowsArriveInBatchesInEveryOrder_data()
    {
        QTest::addColumn<int>("firstKey");
        QTest::addColumn<Qt::SortOrder>("firstOrder");
        QTest::addColumn<int>("thenKey");
        QTest::addColumn<Qt::SortOrder>("thenOrder");
        QTest::newRow("Play # up, then Pegs Left up") << 0 << Qt::AscendingOrder << 1 << Qt::AscendingOrder;
        QTest::newRow("Play # down, then Pegs Left down") << 0 << Qt::DescendingOrder << 1 << Qt::DescendingOrder;
        QTest::newRow("Pegs Left up, then Play # down") << 1 << Qt::AscendingOrder << 0 << Qt::DescendingOrder;
        QTest::newRow("Pegs Left down, then Play # up") << 1 << Qt::DescendingOrder << 0 << Qt::AscendingOrder;
    }
    void rowsArriveInBatchesInEveryOrder()
    {
        QFETCH(int, firstKey);
        QFETCH(Qt::SortOrder, firstOrder);
        QFETCH(int, thenKey);
        QFETCH(Qt::SortOrder, thenOrder);
        PlayLog log;
        PlayListModel model(log);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        model.setSort(firstKey, firstOrder);

        std::minstd_rand draws(11);
        std::uniform_int_distribution<int> pegsLeft(1, 13);
        const std::vector<int> batchSizes{1, 2, 5, 13, 1, 40, 3, 100, 1};
        for (std::size_t batch = 0; batch < batchSizes.size(); ++batch) {
            if (batch == batchSizes.size() / 2)
                model.setSort(thenKey, thenOrder);
            std::vector<int> pegs;
            for (int i = 0; i < batchSizes[batch]; ++i)
                pegs.push_back(pegsLeft(draws));
            recordPlays(log, pegs);
            model.announce();

            QCOMPARE(model.rowCount(), log.PlayCount());
            QCOMPARE(shownOrder(model), expectedOrder(log, model.sortKey(), model.sortOrder()));
            for (int row = 0; row < model.rowCount(); ++row)
                QCOMPARE(model.index(row, 1).data().toString(), QString::number(log[model.playAt(row)].PegsLeft));
        }
        int announced = 0;
        for (const QList<QVariant> &signal : inserted)
            announced += signal.at(2).toInt() - signal.at(1).toInt() + 1;
        QCOMPARE(announced, log.PlayCount());

        // Nothing new: nothing announced.
        const qsizetype batches = inserted.size();
        model.announce();
        QCOMPARE(inserted.size(), batches);
    }

    // The view keeps its selection through a reorder: a persistent index stays on its play.
    void persistentIndexesFollowTheirPlays()
    {
        PlayLog log;
        recordPlays(log, {5, 3, 9, 3, 1, 12, 4, 4, 2, 7});
        PlayListModel model(log);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.announce();
        const QPersistentModelIndex play7(model.index(model.rowOf(7), 1));
        const std::vector<std::pair<int, Qt::SortOrder>> orders{
            {1, Qt::AscendingOrder}, {1, Qt::DescendingOrder}, {0, Qt::DescendingOrder}, {0, Qt::AscendingOrder}};
        for (const auto &[key, order] : orders) {
            model.setSort(key, order);
            QCOMPARE(play7.row(), model.rowOf(7));
            QCOMPARE(play7.column(), 1);
            QCOMPARE(model.index(play7.row(), 0).data().toString(), QStringLiteral("000007"));
        }
    }

    // An exact search for a play number in "Play #" finds its one row in every order; any
    // other search is Qt's, through the rows' texts.
    void findsAPlayByItsNumber_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::SortOrder>("order");
        QTest::newRow("Play #, up") << 0 << Qt::AscendingOrder;
        QTest::newRow("Play #, down") << 0 << Qt::DescendingOrder;
        QTest::newRow("Pegs Left, up") << 1 << Qt::AscendingOrder;
        QTest::newRow("Pegs Left, down") << 1 << Qt::DescendingOrder;
    }
    void findsAPlayByItsNumber()
    {
        QFETCH(int, key);
        QFETCH(Qt::SortOrder, order);
        PlayLog log;
        recordPlays(log, {5, 3, 9, 3, 1, 12, 4, 4, 2, 7, 1, 3});
        PlayListModel model(log);
        model.announce();
        model.setSort(key, order);
        const QModelIndex first = model.index(0, 0);
        for (std::int32_t play = 1; play <= log.PlayCount(); ++play) {
            for (const QVariant &number : {QVariant(play), QVariant(qlonglong{play}), QVariant(qulonglong(play))}) {
                const QModelIndexList found = model.match(first, Qt::DisplayRole, number, 1, Qt::MatchExactly);
                QCOMPARE(found.size(), 1);
                QCOMPARE(found.first(), model.index(model.rowOf(play), 0));
                QCOMPARE(found.first().data().toString().toInt(), play);
            }
        }
        for (const qlonglong none : {qlonglong{0}, qlonglong{-3}, qlonglong{13}, qlonglong{1} << 40})
            QVERIFY(model.match(first, Qt::DisplayRole, none, 1, Qt::MatchExactly).isEmpty());
        // From a later row on, without wrapping, a row above is not found; with wrapping it is.
        const int rowOf1 = model.rowOf(1);
        const QModelIndex below = model.index(rowOf1 + 1 < model.rowCount() ? rowOf1 + 1 : rowOf1, 0);
        if (below.row() > rowOf1) {
            QVERIFY(model.match(below, Qt::DisplayRole, 1, 1, Qt::MatchExactly).isEmpty());
            QCOMPARE(model.match(below, Qt::DisplayRole, 1, 1, Qt::MatchExactly | Qt::MatchWrap).value(0).row(), rowOf1);
        }
        // Qt's own search: texts, and every hit.
        QCOMPARE(model.match(first, Qt::DisplayRole, QStringLiteral("000007"), 1, Qt::MatchExactly).value(0).row(),
                 model.rowOf(7));
        QCOMPARE(model.match(model.index(0, 1), Qt::DisplayRole, 3, -1, Qt::MatchExactly).size(), 3);
        QCOMPARE(model.match(first, Qt::DisplayRole, QStringLiteral("00001"), -1, Qt::MatchStartsWith).size(), 3);
    }

    // Digits typed on the list go to the play of that number, in the current order, whatever
    // the list's size and however many digits the number has; any other key ends the number.
    void typingAPlayNumberGoesToIt_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::SortOrder>("order");
        // Keys: digits and letters typed, or "v" for the Down arrow.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("play"); // 0: the current row stays where it was
        const std::pair<const char *, std::pair<int, Qt::SortOrder>> orders[] = {
            {"Play #, up", {0, Qt::AscendingOrder}},
            {"Play #, down", {0, Qt::DescendingOrder}},
            {"Pegs Left, up", {1, Qt::AscendingOrder}},
        };
        for (const auto &[name, sort] : orders) {
            const auto row = [&](const char *what, const char *typed, int play) {
                QTest::addRow("%s, %s", name, what) << sort.first << sort.second << QString::fromLatin1(typed) << play;
            };
            row("42", "42", 42);
            row("as the list shows it", "000042", 42);
            row("seven digits", "1000001", 1000001);
            row("the last play", "1200000", 1200000);
            row("past the last", "12000001", 1200000);
            row("0", "0", 0);
            row("a letter", "a", 0);
            row("a letter ends the number", "4a2", 2);
            row("an arrow ends the number", "4v7", 7);
        }
    }
    void typingAPlayNumberGoesToIt()
    {
        QFETCH(int, key);
        QFETCH(Qt::SortOrder, order);
        QFETCH(QString, typed);
        QFETCH(int, play);
        static PlayLog log;
        if (log.PlayCount() == 0) {
            std::vector<int> pegs(1200000);
            for (std::size_t i = 0; i < pegs.size(); ++i)
                pegs[i] = 1 + static_cast<int>((i * 7919) % 11);
            recordPlays(log, pegs);
        }
        // However long the test takes between keys, they are one number until another key.
        const int interval = QApplication::keyboardInputInterval();
        QApplication::setKeyboardInputInterval(std::numeric_limits<int>::max());
        PlayListModel model(log);
        model.announce();
        model.setSort(key, order);
        vantrel::ui::PlayListView view;
        view.setModel(&model);
        view.resize(313, 105);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.setFocus();
        const int startRow = model.rowCount() / 3;
        view.selectRow(startRow);
        for (const QChar c : typed) {
            if (c == QLatin1Char('v'))
                QTest::keyClick(&view, Qt::Key_Down);
            else
                QTest::keyClicks(&view, QString(c));
        }
        QApplication::setKeyboardInputInterval(interval);
        const int arrowRows = static_cast<int>(typed.count(QLatin1Char('v')));
        const int expectedRow = play == 0 ? startRow + arrowRows : model.rowOf(play);
        QCOMPARE(view.currentIndex().row(), expectedRow);
        const QModelIndexList selected = view.selectionModel()->selectedRows();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first().row(), expectedRow);
        if (play != 0) {
            QCOMPARE(model.playAt(expectedRow), play);
            // Shown, whole.
            QVERIFY(view.viewport()->rect().contains(view.visualRect(view.currentIndex())));
        }
    }

    static void filters()
    {
        QTest::addColumn<PlayFilter>("filter");
        using Pegs = PlayFilter::Pegs;
        QTest::newRow("one peg") << PlayFilter{Pegs::One, 0, 0};
        QTest::newRow("start hole 5") << PlayFilter{Pegs::Any, 5, 0};
        QTest::newRow("four or more from hole 3") << PlayFilter{Pegs::FourOrMore, 3, 0};
        QTest::newRow("two pegs from hole 14") << PlayFilter{Pegs::Two, 14, 0};
        QTest::newRow("the last peg in hole 13") << PlayFilter{Pegs::Any, 0, 13};
        QTest::newRow("one peg from hole 1, the last in hole 1") << PlayFilter{Pegs::One, 1, 1};
        QTest::newRow("three pegs") << PlayFilter{Pegs::Three, 0, 0};
        QTest::newRow("none: two pegs with a last peg") << PlayFilter{Pegs::Two, 0, 5};
        QTest::newRow("ends where it began") << PlayFilter{Pegs::Any, 0, PlayFilter::AtStart};
        QTest::newRow("one peg from hole 11, ends where it began") << PlayFilter{Pegs::One, 11, PlayFilter::AtStart};
        QTest::newRow("one peg from hole 4, the last in hole 13") << PlayFilter{Pegs::One, 4, 13};
    }

    // Plays whose rotations are known: a play from hole 1 that ends in hole 1, its turns to holes
    // 15 and 11, and one from hole 1 that ends in hole 13. A hole asked of them matches the
    // rotation that has it, and the play is shown in that rotation under its own number.
    void theHolesAreAskedOfEveryRotation_data()
    {
        QTest::addColumn<PlayFilter>("filter");
        // For plays 1 to 4: the rotation each is shown in, -1 where it is not shown.
        QTest::addColumn<std::vector<int>>("rotations");
        using Pegs = PlayFilter::Pegs;
        const Hole none = 0;
        QTest::newRow("nothing asked: each in its own") << PlayFilter{} << std::vector<int>{0, 0, 0, 0};
        QTest::newRow("one peg: each in its own") << PlayFilter{Pegs::One, none, none} << std::vector<int>{0, 0, 0, 0};
        QTest::newRow("start hole 1") << PlayFilter{Pegs::Any, 1, none} << std::vector<int>{0, 2, 1, 0};
        QTest::newRow("start hole 15") << PlayFilter{Pegs::One, 15, none} << std::vector<int>{1, 0, 2, 1};
        QTest::newRow("start hole 11") << PlayFilter{Pegs::One, 11, none} << std::vector<int>{2, 1, 0, 2};
        QTest::newRow("start hole 2: none") << PlayFilter{Pegs::Any, 2, none} << std::vector<int>{-1, -1, -1, -1};
        QTest::newRow("last peg in hole 15") << PlayFilter{Pegs::Any, none, 15} << std::vector<int>{1, 0, 2, -1};
        // The first turn carries hole 13 to 4, the second to 6.
        QTest::newRow("last peg in hole 4: only a turn of play 4") << PlayFilter{Pegs::Any, none, 4}
                                                                   << std::vector<int>{-1, -1, -1, 1};
        QTest::newRow("from hole 11, last peg in hole 6") << PlayFilter{Pegs::One, 11, 6} << std::vector<int>{-1, -1, -1, 2};
        QTest::newRow("from hole 15, last peg in hole 4") << PlayFilter{Pegs::One, 15, 4} << std::vector<int>{-1, -1, -1, 1};
        QTest::newRow("from hole 1, last peg in hole 6: none") << PlayFilter{Pegs::One, 1, 6}
                                                                << std::vector<int>{-1, -1, -1, -1};
        QTest::newRow("ends where it began: each in its own") << PlayFilter{Pegs::Any, none, PlayFilter::AtStart}
                                                              << std::vector<int>{0, 0, 0, -1};
        QTest::newRow("from hole 11, ends where it began") << PlayFilter{Pegs::One, 11, PlayFilter::AtStart}
                                                           << std::vector<int>{2, 1, 0, -1};
        QTest::newRow("two pegs from hole 1: none") << PlayFilter{Pegs::Two, 1, none} << std::vector<int>{-1, -1, -1, -1};
    }
    void theHolesAreAskedOfEveryRotation()
    {
        QFETCH(PlayFilter, filter);
        QFETCH(std::vector<int>, rotations);
        const PlayRecord home = onePegPlay(1, 1);
        const PlayRecord toThirteen = onePegPlay(1, 13);
        QCOMPARE(LastPegHole(home), 1);
        QCOMPARE(LastPegHole(toThirteen), 13);
        PlayLog log;
        log.grow() = home;
        log.grow() = RotatedPlay(1, home);
        log.grow() = RotatedPlay(2, home);
        log.grow() = toThirteen;
        QCOMPARE(log[2].StartHole, 15);
        QCOMPARE(log[3].StartHole, 11);
        PlayListModel model(log);
        model.announce();
        model.setFilter(filter);
        std::vector<std::int32_t> shown;
        for (std::int32_t n = 1; n <= 4; ++n) {
            const int rotation = rotations[static_cast<std::size_t>(n - 1)];
            QCOMPARE(model.rowOf(n) >= 0, rotation >= 0);
            if (rotation < 0)
                continue;
            shown.push_back(n);
            QCOMPARE(model.rotationOf(n), rotation);
            const PlayRecord turned = model.shownPlay(n);
            QVERIFY(turned == RotatedPlay(rotation, log[n]));
            QVERIFY(filter.matches(turned.PegsLeft, turned.StartHole, LastPegHole(turned)));
        }
        QCOMPARE(model.shownPlays(), shown);
    }

    // A filter over plays that span several of the index's chunks: the list shows exactly the
    // matching plays in each of its orders, says where each one is, and an empty filter shows
    // every play again.
    void aFilterShowsTheMatchingPlaysInEveryOrder_data() { filters(); }
    void aFilterShowsTheMatchingPlaysInEveryOrder()
    {
        QFETCH(PlayFilter, filter);
        PlayLog log;
        recordRandomPlays(log, 21, 5000);
        PlayListModel model(log);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.announce();
        model.setFilter(filter);
        QVERIFY(model.isFiltered());
        const std::vector<std::pair<int, Qt::SortOrder>> orders{
            {0, Qt::AscendingOrder}, {1, Qt::AscendingOrder}, {1, Qt::DescendingOrder}, {0, Qt::DescendingOrder}};
        for (const auto &[key, order] : orders) {
            model.setSort(key, order);
            const std::vector<std::int32_t> expected = expectedOrder(log, filter, key, order);
            QCOMPARE(model.rowCount(), static_cast<int>(expected.size()));
            QCOMPARE(shownOrder(model), expected);
            for (int row = 0; row < model.rowCount(); ++row)
                QCOMPARE(model.rowOf(model.playAt(row)), row);
        }
        std::vector<std::int32_t> inPlayOrder = expectedOrder(log, filter, 0, Qt::AscendingOrder);
        QCOMPARE(model.shownPlays(), inPlayOrder);
        // Each shown play in the rotation that matches, its own where that does.
        const std::vector<std::uint8_t> rotations = model.rotationsOf(inPlayOrder);
        QVERIFY(rotations.empty() || rotations.size() == inPlayOrder.size());
        for (std::size_t i = 0; i < inPlayOrder.size(); ++i) {
            const std::int32_t n = inPlayOrder[i];
            const int expected = matchingRotation(filter, log[n]);
            QCOMPARE(model.rotationOf(n), expected);
            QCOMPARE(rotations.empty() ? 0 : int{rotations[i]}, expected);
            QVERIFY(model.shownPlay(n) == RotatedPlay(expected, log[n]));
        }
        for (std::int32_t n = 1; n <= log.PlayCount(); ++n)
            if (!std::binary_search(inPlayOrder.begin(), inPlayOrder.end(), n))
                QCOMPARE(model.rowOf(n), -1);
        model.setFilter({});
        QVERIFY(!model.isFiltered());
        QCOMPARE(shownOrder(model), expectedOrder(log, model.sortKey(), model.sortOrder()));
    }

    // Plays arrive in batches while a filter is set, in each order: the matching ones get
    // their rows where the order puts them; the others come back when the filter goes.
    void matchingPlaysArriveWhileFiltered_data() { filters(); }
    void matchingPlaysArriveWhileFiltered()
    {
        QFETCH(PlayFilter, filter);
        PlayLog log;
        PlayListModel model(log);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        model.setFilter(filter);
        const std::vector<std::pair<int, Qt::SortOrder>> orders{
            {1, Qt::AscendingOrder}, {0, Qt::DescendingOrder}, {1, Qt::DescendingOrder}, {0, Qt::AscendingOrder}};
        const std::vector<int> batchSizes{1, 3, 700, 1, 1500, 20, 900, 2};
        for (std::size_t batch = 0; batch < batchSizes.size(); ++batch) {
            const auto &[key, order] = orders[batch % orders.size()];
            model.setSort(key, order);
            const qsizetype signalsBefore = inserted.size();
            const int rowsBefore = model.rowCount();
            recordRandomPlays(log, 33, batchSizes[batch]);
            model.announce();
            const std::vector<std::int32_t> expected = expectedOrder(log, filter, key, order);
            QCOMPARE(shownOrder(model), expected);
            int announced = 0;
            for (qsizetype i = signalsBefore; i < inserted.size(); ++i)
                announced += inserted[i].at(2).toInt() - inserted[i].at(1).toInt() + 1;
            QCOMPARE(announced, model.rowCount() - rowsBefore);
        }
        QCOMPARE(model.announcedCount(), log.PlayCount());
        model.setFilter({});
        QCOMPARE(shownOrder(model), expectedOrder(log, model.sortKey(), model.sortOrder()));
    }

    // The selection's persistent index: on its play while the filter shows it, invalid while
    // the filter hides it, and a play the filter keeps keeps its index through the change.
    void persistentIndexesFollowTheirPlaysThroughAFilter()
    {
        PlayLog log;
        recordRandomPlays(log, 44, 3000);
        PlayListModel model(log);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.announce();
        model.setSort(1, Qt::DescendingOrder);
        std::int32_t onePeg = 0;
        for (std::int32_t n = log.PlayCount(); n >= 1 && onePeg == 0; --n)
            if (log[n].PegsLeft == 1)
                onePeg = n;
        QVERIFY(onePeg > 0);
        const QPersistentModelIndex kept(model.index(model.rowOf(onePeg), 0));
        const QPersistentModelIndex hidden(model.index(model.rowOf(log[onePeg].StartHole == 1 ? 2 : 1), 1));
        const PlayFilter filter{PlayFilter::Pegs::One, log[onePeg].StartHole, 0};
        const std::int32_t hiddenPlay = model.playAt(hidden.row());
        QVERIFY(matchingRotation(filter, log[hiddenPlay]) < 0);
        model.setFilter(filter);
        QVERIFY(kept.isValid());
        QCOMPARE(model.playAt(kept.row()), onePeg);
        QVERIFY(!hidden.isValid());
        model.setFilter({});
        QCOMPARE(model.playAt(kept.row()), onePeg);
        QCOMPARE(kept.row(), model.rowOf(onePeg));
    }

    // Hundreds of thousands of plays, more than the list's stores hold in one of their chunks
    // (each pegs left's plays, each play's kind, each kind's count by chunk), added in parts of
    // a few rows as a running search's refresh adds them: every play lands in the row the
    // order puts it in, as when added at once, filtered or not, and stays there through a
    // reorder and a filter changed afterwards.
    void manyPlaysAddedInParts_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::SortOrder>("order");
        QTest::addColumn<PlayFilter>("filter");
        QTest::addColumn<int>("part");
        QTest::newRow("Play # up, a thousand at a time") << 0 << Qt::AscendingOrder << PlayFilter{} << 1000;
        QTest::newRow("Play # down, 4096 at a time") << 0 << Qt::DescendingOrder << PlayFilter{} << 4096;
        QTest::newRow("Pegs Left up, a thousand at a time") << 1 << Qt::AscendingOrder << PlayFilter{} << 1000;
        QTest::newRow("Pegs Left down, 7777 at a time") << 1 << Qt::DescendingOrder << PlayFilter{} << 7777;
        QTest::newRow("one peg left, by pegs left") << 1 << Qt::AscendingOrder
                                                    << PlayFilter{PlayFilter::Pegs::One, 0, 0} << 1000;
        QTest::newRow("from hole 5, Play # down") << 0 << Qt::DescendingOrder << PlayFilter{PlayFilter::Pegs::Any, 5, 0}
                                                  << 2500;
    }
    void manyPlaysAddedInParts()
    {
        QFETCH(int, key);
        QFETCH(Qt::SortOrder, order);
        QFETCH(PlayFilter, filter);
        QFETCH(int, part);
        PlayLog log;
        PlayListModel model(log);
        model.setSort(key, order);
        model.setFilter(filter);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        const auto check = [&] {
            const std::vector<std::int32_t> expected = expectedOrder(log, model.filter(), model.sortKey(), model.sortOrder());
            std::vector<std::int32_t> plays(static_cast<std::size_t>(model.rowCount()));
            for (int row = 0; row < model.rowCount(); ++row)
                plays[static_cast<std::size_t>(row)] = model.playAt(row);
            QCOMPARE(plays, expected);
            std::vector<int> rows(expected.size());
            std::vector<int> expectedRows(expected.size());
            for (std::size_t row = 0; row < expected.size(); ++row) {
                rows[row] = model.rowOf(expected[row]);
                expectedRows[row] = static_cast<int>(row);
            }
            QCOMPARE(rows, expectedRows);
        };
        std::minstd_rand draws(19);
        // Batches that end inside a part, and a part that ends inside a batch.
        for (const int batch : {150000, 1, 150003}) {
            recordDrawnPlays(log, draws, batch);
            const std::int32_t before = model.announcedCount();
            int parts = 1;
            while (model.announceSome(part))
                ++parts;
            QCOMPARE(model.announcedCount(), log.PlayCount());
            QCOMPARE(parts, (log.PlayCount() - before + part - 1) / part);
            check();
        }
        int announced = 0;
        for (const QList<QVariant> &signal : inserted)
            announced += signal.at(2).toInt() - signal.at(1).toInt() + 1;
        QCOMPARE(announced, model.shownCount());
        QVERIFY(!model.announceSome(part));

        model.setSort(1 - key, order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
        check();
        model.setFilter(filter.isActive() ? PlayFilter{} : PlayFilter{PlayFilter::Pegs::Two, 3, 0});
        check();
    }
};

QTEST_MAIN(PlayListModelTest)
#include "playlistmodel_test.moc"
