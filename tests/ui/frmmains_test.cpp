// The sequential solver window: its first load and first try, the first record at its
// try, Stop and Start with the run statistics, and the end of the odometer.

// own
#include "uitesting.h"

// ui
#include "ui/frmmains.h"

// search
#include "search/sequentialsearch.h"

// Qt
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>

// Std
#include <algorithm>
#include <vector>

using namespace vantrel;
using namespace vantrel::uitest;

namespace {

// The try, counted from the first load, whose setting 12, 30, 21, 23, 31, 1, 1, ... is
// the first to end dead from start hole 1.
constexpr double FirstRecordTry = 1 + 11 + 29 * 36.0 + 20 * 36.0 * 36 + 22 * 36.0 * 36 * 36 + 30 * 36.0 * 36 * 36 * 36;

// A sequential window whose search also hands over to Qt at exactly the tries named,
// so that a test sees the window at those tries; otherwise as often as ever.
class SequentialWindowSeenAt : public ui::frmMainS {
public:
    explicit SequentialWindowSeenAt(std::vector<double> tries) : tries_(std::move(tries))
    {
        std::sort(tries_.begin(), tries_.end());
    }

    // The try whose pump is running: the search counts a try after its pump.
    double tryInPump() const { return engine_->Tries() + 1; }

protected:
    std::uint32_t pumpBatch() const override
    {
        double batch = frmMainS::pumpBatch();
        for (const double t : tries_) {
            if (t > tryInPump()) {
                batch = std::min(batch, t - tryInPump());
                break;
            }
        }
        return static_cast<std::uint32_t>(batch);
    }

private:
    const SequentialSearch *engine_ = &search();
    std::vector<double> tries_;
};

double triesShown(const QString &text)
{
    return QString(text).remove(QStringLiteral(" tries")).remove(QLatin1Char(',')).toDouble();
}

bool matches(const QString &pattern, const QString &text)
{
    return QRegularExpression(pattern).match(text).hasMatch();
}

const QString GroupedTries = QStringLiteral("^\\d{1,3}(,\\d{3})* tries$");
const QString Rate = QStringLiteral("^\\d+(\\.\\d{1,3})? tries/sec$");
const QString Seconds = QStringLiteral("^\\d+ second\\(s\\)$");

struct Snapshot {
    double tryNumber = 0;
    QString caption;
    QString numTried;
    QString fourOrMore;
    QString set17;
    QString set813;
    QString tries;
    QStringList firstRow;
    int rows = 0;
};

Snapshot snapshot(SequentialWindowSeenAt &window)
{
    Snapshot s;
    s.tryNumber = window.tryInPump();
    s.caption = window.cmdStopStart->text();
    s.numTried = window.lblNumTried->text();
    s.fourOrMore = window.lbl4->text();
    s.set17 = window.lblSet17->text();
    s.set813 = window.lblSet813->text();
    s.tries = window.lblTries->text();
    s.rows = window.lsvPlays->model()->rowCount();
    if (s.rows > 0)
        s.firstRow = QStringList{rowText(window, 0), window.lsvPlays->model()->index(0, 1).data().toString()};
    return s;
}

} // namespace

class FrmMainSTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        ui::SolverWindow::setHandoverInterval(std::chrono::microseconds(0));
    }

    void freshWindowShowsHoleOneAndBlankProgress()
    {
        ui::frmMainS window;
        const QList<std::pair<QString, QLabel *>> labels{
            {QStringLiteral("lblEmpty"), window.lblEmpty},     {QStringLiteral("lblSet17"), window.lblSet17},
            {QStringLiteral("lblSet813"), window.lblSet813},   {QStringLiteral("lblTimeRun"), window.lblTimeRun},
            {QStringLiteral("lblTries"), window.lblTries},     {QStringLiteral("lblPerSec"), window.lblPerSec},
        };
        for (const auto &[name, label] : labels) {
            QCOMPARE(window.findChild<QLabel *>(name), label);
            QCOMPARE(label->text(), label == window.lblEmpty ? QStringLiteral("1") : QString());
        }
        // The odometer's columns line up.
        QVERIFY(QFontInfo(window.lblSet17->font()).fixedPitch());
        QVERIFY(QFontInfo(window.lblSet813->font()).fixedPitch());
    }

    // A Stop during the set-up still lets the search make its first try: jump 1 is not
    // legal with hole 1 empty, nothing is recorded, and slot 1 moves on to 2.
    void stopDuringTheFirstLoadEndsAfterTheFirstTry()
    {
        ui::frmMainS window;
        QStringList titles;
        QString set17AtFirstHandOver = QStringLiteral("<not seen>");
        QWidget *focusAtFirstHandOver = nullptr;
        bool visibleAtFirstHandOver = false;
        DuringEvents watch(
            [&] {
                titles << window.windowTitle();
                if (titles.size() == 1) {
                    visibleAtFirstHandOver = window.isVisible();
                    focusAtFirstHandOver = window.focusWidget();
                    set17AtFirstHandOver = window.lblSet17->text();
                    clickStop(window);
                }
                return false;
            },
            [&] { clickStop(window); }, 10);
        window.showFromChooser();
        QVERIFY(!watch.gaveUp());

        QVERIFY(visibleAtFirstHandOver);
        QCOMPARE(focusAtFirstHandOver, window.cmdStopStart);
        QVERIFY(set17AtFirstHandOver.isEmpty());
        QVERIFY(titles.size() >= 2);
        QCOMPARE(titles.mid(0, 2), QStringList({QStringLiteral("Initializing jump list..."), QStringLiteral("Vantrel")}));

        QCOMPARE(window.search().Tries(), 1.0);
        QCOMPARE(window.windowTitle(), QStringLiteral("Vantrel"));
        QCOMPARE(window.lblSet17->text(), QStringLiteral("02,01,01,01,01,01,01"));
        QCOMPARE(window.lblSet813->text(), QStringLiteral("01,01,01,01,01,01"));
        QCOMPARE(window.lblEmpty->text(), QStringLiteral("1"));
        QCOMPARE(window.lsvPlays->model()->rowCount(), 0);
        QCOMPARE(window.lblNumTried->text(), QStringLiteral("Number tried: 0"));
        // The statistics count the tries before the one that saw the click: none.
        QCOMPARE(window.lblTries->text(), QStringLiteral(" tries"));
        QCOMPARE(window.lblPerSec->text(), QStringLiteral("0 tries/sec"));
        QVERIFY(matches(Seconds, window.lblTimeRun->text()));
        QCOMPARE(window.cmdStopStart->text(), StartCaption);
    }

    void firstRecordComesAtItsTry()
    {
        SequentialWindowSeenAt window({FirstRecordTry - 1, FirstRecordTry});
        std::vector<Snapshot> seen;
        DuringEvents watch(
            [&] {
                if (window.tryInPump() == FirstRecordTry - 1 || window.tryInPump() == FirstRecordTry)
                    seen.push_back(snapshot(window));
                if (window.tryInPump() < FirstRecordTry)
                    return false;
                clickStop(window);
                return true;
            },
            [&] { clickStop(window); });
        window.showFromChooser();
        QVERIFY(watch.done());
        QCOMPARE(seen.size(), std::size_t{2});

        // The try before: nothing recorded yet.
        QCOMPARE(seen[0].tryNumber, FirstRecordTry - 1);
        QCOMPARE(seen[0].rows, 0);
        QCOMPARE(seen[0].numTried, QStringLiteral("Number tried: 0"));

        // Its own try, with the setting it plays still shown: play 1, eight pegs left.
        QCOMPARE(seen[1].tryNumber, FirstRecordTry);
        QCOMPARE(seen[1].set17, QStringLiteral("12,30,21,23,31,01,01"));
        QCOMPARE(seen[1].set813, QStringLiteral("01,01,01,01,01,01"));
        QCOMPARE(seen[1].rows, 1);
        QCOMPARE(seen[1].firstRow, QStringList({QStringLiteral("000001"), QStringLiteral("8")}));
        QCOMPARE(seen[1].numTried, QStringLiteral("Number tried: 1"));
        QCOMPARE(seen[1].fourOrMore, QStringLiteral("4 or more left: 1"));

        const PlayRecord &record = window.search().recording().log[1];
        QCOMPARE(record.StartHole, 1);
        QCOMPARE(record.PegsLeft, 8);
        const std::vector<int> moves(record.Moves.begin(), record.Moves.end());
        QCOMPARE(moves, (std::vector<int>{12, 30, 21, 23, 31, 1, 0, 0, 0, 0, 0, 0, 0}));
        QCOMPARE(window.lbl1->text(), QStringLiteral("1 left: 0"));
        QCOMPARE(window.lbl2->text(), QStringLiteral("2 left: 0"));
        QCOMPARE(window.lbl3->text(), QStringLiteral("3 left: 0"));

        // Stopped at the end of that try: the statistics count the tries before it,
        // and the labels show the next setting.
        QCOMPARE(window.lblTries->text(), QStringLiteral("51,441,887 tries"));
        QCOMPARE(window.search().Tries(), FirstRecordTry);
        QCOMPARE(window.lblSet17->text(), QStringLiteral("13,30,21,23,31,01,01"));
        QCOMPARE(window.cmdStopStart->text(), StartCaption);
    }

    void stopAndStartCarryOnCounting()
    {
        SequentialWindowSeenAt window({FirstRecordTry, FirstRecordTry + 1});
        QVERIFY(runUntil(window, [&] { return window.tryInPump() == FirstRecordTry; }));
        QCOMPARE(window.cmdStopStart->text(), StartCaption);
        QVERIFY2(matches(GroupedTries, window.lblTries->text()), qPrintable(window.lblTries->text()));
        QVERIFY2(matches(Rate, window.lblPerSec->text()), qPrintable(window.lblPerSec->text()));
        QVERIFY2(matches(Seconds, window.lblTimeRun->text()), qPrintable(window.lblTimeRun->text()));
        const QString triesAtFirstStop = window.lblTries->text();
        const QString shownAtStop = window.lblSet17->text();
        const std::string startTime = window.search().StartTime();

        std::vector<Snapshot> firstAfterStart;
        DuringEvents watch(
            [&] {
                if (firstAfterStart.empty())
                    firstAfterStart.push_back(snapshot(window));
                if (window.search().recording().PlayCount() < 3)
                    return false;
                clickStop(window);
                return true;
            },
            [&] { clickStop(window); });
        QTest::mouseClick(window.cmdStopStart, Qt::LeftButton); // Start
        QVERIFY(watch.done());

        // Running again from the setting shown at the Stop, with nothing reset.
        QCOMPARE(firstAfterStart.size(), std::size_t{1});
        QCOMPARE(firstAfterStart[0].caption, StopCaption);
        QCOMPARE(firstAfterStart[0].tryNumber, FirstRecordTry + 1);
        QCOMPARE(firstAfterStart[0].set17, shownAtStop);
        QCOMPARE(firstAfterStart[0].rows, 1);
        QCOMPARE(firstAfterStart[0].tries, triesAtFirstStop);

        // Stopped again: the list, the counts and the tries went on from where they were.
        QCOMPARE(window.cmdStopStart->text(), StartCaption);
        QCOMPARE(window.search().recording().PlayCount(), 3);
        QCOMPARE(columnTexts(window, 0), QStringList({QStringLiteral("000001"), QStringLiteral("000002"),
                                                      QStringLiteral("000003")}));
        QCOMPARE(window.lsvPlays->model()->index(0, 1).data().toString(), QStringLiteral("8"));
        QCOMPARE(window.lblNumTried->text(), QStringLiteral("Number tried: 3"));
        const PegTally &tally = window.search().recording().tally;
        QCOMPARE(window.lbl1->text(), QStringLiteral("1 left: %1").arg(tally.OneLeft));
        QCOMPARE(window.lbl2->text(), QStringLiteral("2 left: %1").arg(tally.TwoLeft));
        QCOMPARE(window.lbl3->text(), QStringLiteral("3 left: %1").arg(tally.ThreeLeft));
        QCOMPARE(window.lbl4->text(), QStringLiteral("4 or more left: %1").arg(tally.FourOrMoreLeft));
        QCOMPARE(tally.total(), 3);
        QVERIFY2(matches(GroupedTries, window.lblTries->text()), qPrintable(window.lblTries->text()));
        QVERIFY(triesShown(window.lblTries->text()) > triesShown(triesAtFirstStop));
        QCOMPARE(window.search().StartTime(), startTime);
        QCOMPARE(window.lblEmpty->text(), QStringLiteral("1"));
    }

    // After the last setting for hole 5: "No more plays!", and the caption stays "&Stop".
    void theEndOfTheOdometerShowsNoMorePlays()
    {
        ui::frmMainS window;
        QVERIFY(runUntil(window, [] { return true; }));
        QCOMPARE(window.search().Tries(), 1.0);
        MoveSlotArray lastSettings;
        lastSettings.fill(36);
        lastSettings[1] = 30;
        window.search().setOdometer(5, lastSettings);

        QStringList messages;
        const auto acknowledge = [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return false;
            messages << box->text();
            if (box->standardButtons() != QMessageBox::Ok)
                messages << QStringLiteral("<not an OK box>");
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            return true;
        };
        {
            DuringEvents answer(acknowledge, [&] { clickStop(window); }, 1000);
            QTest::mouseClick(window.cmdStopStart, Qt::LeftButton); // Start
            QVERIFY(answer.done());
        }
        QCOMPARE(messages, QStringList({QStringLiteral("No more plays!")}));
        QCOMPARE(window.cmdStopStart->text(), StopCaption);
        QCOMPARE(window.lblEmpty->text(), QStringLiteral("6"));
        QCOMPARE(window.lblSet17->text(), QStringLiteral("01,01,01,01,01,01,01"));
        QCOMPARE(window.search().Tries(), 8.0);

        // A Stop shows the statistics; the next Start shows the message at once.
        QTest::mouseClick(window.cmdStopStart, Qt::LeftButton);
        QCOMPARE(window.cmdStopStart->text(), StartCaption);
        QCOMPARE(window.lblTries->text(), QStringLiteral("8 tries"));
        {
            DuringEvents answer(acknowledge, [] {}, 1000);
            QTest::mouseClick(window.cmdStopStart, Qt::LeftButton);
            QVERIFY(answer.done());
        }
        QCOMPARE(messages.size(), 2);
        QCOMPARE(window.cmdStopStart->text(), StopCaption);
        QCOMPARE(window.search().Tries(), 8.0);
    }
};

QTEST_MAIN(FrmMainSTest)
#include "frmmains_test.moc"
