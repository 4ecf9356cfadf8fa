// A solver window's refresh in parts, on a host that notes what each part shows: the parts in
// order, a count shown only once every label shows it, the labels skipped when the count has
// not changed, and a refresh cut short or overtaken by a whole one.

// ui
#include "partedrefresh.h"
#include "texts.h"

// Qt
#include <QStringList>
#include <QTest>

using namespace vantrel;

namespace {

class NotingHost : public ui::PartedRefresh::Host {
public:
    QStringList shown;
    int rowBatchesLeft = 0;

    void showCaption() override { shown << QStringLiteral("caption"); }
    void showNumTried(const QString &text) override { shown << QStringLiteral("tried ") + text; }
    void showPegsLeft(PegsLeftBand pegsLeft, const QString &text) override
    {
        shown << QStringLiteral("left%1 ").arg(static_cast<int>(pegsLeft)) + text;
    }
    void showSearchTexts() override { shown << QStringLiteral("texts"); }
    bool announceRows(std::int32_t rows) override
    {
        shown << QStringLiteral("rows %1").arg(rows);
        return rowBatchesLeft-- > 0;
    }
};

void recordPlays(Recording &recording, std::initializer_list<int> pegs)
{
    for (const int p : pegs) {
        PlayRecord &record = recording.log.grow();
        record.StartHole = 1;
        record.PegsLeft = static_cast<std::int16_t>(p);
        recording.tally.count(p);
    }
}

// What a whole refresh shows of the recording, with the list's rows in batches more batches.
QStringList wholeRefresh(const Recording &recording, int batches, bool labels = true)
{
    QStringList shown{QStringLiteral("caption")};
    if (labels) {
        const ui::Texts::CountTexts texts = ui::Texts::countLabels(recording.PlayCount(), recording.tally);
        shown << QStringLiteral("tried ") + texts.numTried;
        for (const PegsLeftBand c : PegsLeftBands)
            shown << QStringLiteral("left%1 ").arg(static_cast<int>(c)) + texts.pegsLeft[c];
    }
    shown << QStringLiteral("texts");
    for (int n = 0; n <= batches; ++n)
        shown << QStringLiteral("rows %1").arg(ui::PartedRefresh::RowsPerPart);
    return shown;
}

} // namespace

class PartedRefreshTest : public QObject {
    Q_OBJECT

private slots:
    void partsComeInOrderAndTheCountOnceEveryLabelShowsIt()
    {
        Recording recording;
        recording.reset();
        recordPlays(recording, {1, 2, 2, 5, 3});
        NotingHost host;
        host.rowBatchesLeft = 2;
        ui::PartedRefresh refresh(host, recording);
        int parts = 1;
        while (refresh.bringPartUpToDate()) {
            // The caption with the count of plays, then the labels: shown at the last of them.
            QCOMPARE(refresh.shownCount(), parts < 5 ? 0 : 5);
            ++parts;
        }
        QCOMPARE(host.shown, wholeRefresh(recording, 2));
        QCOMPARE(parts, 9);
        QCOMPARE(refresh.shownCount(), 5);

        // The count as it was: the labels are left alone.
        host.shown.clear();
        while (refresh.bringPartUpToDate()) {
        }
        QCOMPARE(host.shown, wholeRefresh(recording, 0, false));
        host.shown.clear();
        refresh.bringUpToDate();
        QCOMPARE(host.shown, wholeRefresh(recording, 0, false));
    }

    // Cut short (by the program's end) after the first count label, the next refresh starts from
    // the caption with the count it finds, and the count is not taken as shown before.
    void aRefreshCutShortLeavesTheCountUnshown()
    {
        Recording recording;
        recording.reset();
        recordPlays(recording, {1, 4});
        NotingHost host;
        ui::PartedRefresh refresh(host, recording);
        QVERIFY(refresh.bringPartUpToDate());
        QVERIFY(refresh.bringPartUpToDate());
        QCOMPARE(host.shown.size(), 3);
        QCOMPARE(refresh.shownCount(), 0);
        recordPlays(recording, {9});
        host.shown.clear();
        refresh.bringUpToDate();
        QCOMPARE(host.shown, wholeRefresh(recording, 0));
        QCOMPARE(refresh.shownCount(), 3);
    }

    // Whole refreshes between two parts end the refresh in parts: its next part shows nothing,
    // and the one after it starts a refresh of every part.
    void wholeRefreshesBetweenTwoPartsEndThem_data()
    {
        QTest::addColumn<int>("wholeRefreshes");
        QTest::newRow("one") << 1;
        QTest::newRow("three") << 3;
    }
    void wholeRefreshesBetweenTwoPartsEndThem()
    {
        QFETCH(int, wholeRefreshes);
        Recording recording;
        recording.reset();
        recordPlays(recording, {2});
        NotingHost host;
        ui::PartedRefresh refresh(host, recording);
        QVERIFY(refresh.bringPartUpToDate());
        for (int n = 0; n < wholeRefreshes; ++n)
            refresh.bringUpToDate();
        recordPlays(recording, {3});
        host.shown.clear();
        QVERIFY(!refresh.bringPartUpToDate());
        QVERIFY(host.shown.isEmpty());
        while (refresh.bringPartUpToDate()) {
        }
        QCOMPARE(host.shown, wholeRefresh(recording, 0));
        QCOMPARE(refresh.shownCount(), 2);
    }
};

QTEST_GUILESS_MAIN(PartedRefreshTest)
#include "partedrefresh_test.moc"
