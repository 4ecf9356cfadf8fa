// The list of plays as a model over a window's play log: its texts, its four orders,
// and new plays arriving in batches whatever the order, watched by Qt's model tester.

// ui
#include "ui/playlistmodel.h"

// board
#include "board/playlog.h"

// Qt
#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QTest>

// Std
#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

using namespace vantrel;
using vantrel::ui::PlayListModel;

namespace {

// Appends plays that leave the pegs given, numbered on from the last, as RecordPlay does.
void recordPlays(PlayLog &log, const std::vector<int> &pegs)
{
    for (const int p : pegs) {
        PlayRecord &record = log.grow();
        record.StartHole = 1;
        record.PegsLeft = p;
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
};

QTEST_MAIN(PlayListModelTest)
#include "playlistmodel_test.moc"
