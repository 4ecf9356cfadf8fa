// The sequential solver window: its first load and first try, the first record at its
// try, Stop and Start with the run statistics, and the end of the odometer.

// own
#include "uitesting.h"

// ui
#include "controls.h"
#include "frmmains.h"

// search
#include "search/sequentialsearch.h"

// text
#include "text/formats.h"

// Qt
#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSet>

// Std
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

using namespace vantrel;
using enum vantrel::PegsLeftBand;
using namespace vantrel::uitest;

namespace {

// The try, counted from the first load, whose setting 12, 30, 21, 23, 31, 1, 1, ... is
// the first to end dead from start hole 1.
constexpr SequentialSearch::TryCount FirstRecordTry = 1 + 11 + 29 * 36 + 20 * 36 * 36 + 22 * 36 * 36 * 36 + 30ull * 36 * 36 * 36 * 36;

// A sequential window whose search also hands over to Qt at exactly the tries named,
// so that a test sees the window at those tries; otherwise as often as ever.
class SequentialWindowSeenAt : public ui::frmMainS {
public:
    explicit SequentialWindowSeenAt(std::vector<SequentialSearch::TryCount> tries)
        : frmMainS(testOptions([this](std::uint32_t batch) { return batchBefore(batch); })),
          tries_(std::move(tries))
    {
        std::sort(tries_.begin(), tries_.end());
    }

    // The try whose pump is running: the search counts a try after its pump.
    SequentialSearch::TryCount tryInPump() const { return search().Tries() + 1; }

private:
    std::uint32_t batchBefore(std::uint32_t usual) const
    {
        SequentialSearch::TryCount batch = usual;
        for (const SequentialSearch::TryCount t : tries_) {
            if (t > tryInPump()) {
                batch = std::min(batch, t - tryInPump());
                break;
            }
        }
        return static_cast<std::uint32_t>(batch);
    }

    std::vector<SequentialSearch::TryCount> tries_;
};

// A count as Qt's own formatting groups it in the locale: the oracle for lblTries.
QString groupedInLocale(qulonglong n, QLocale locale = QLocale())
{
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale.toString(n);
}

qulonglong triesShown(const QString &text)
{
    QString digits = text;
    digits.remove(QRegularExpression(QStringLiteral("\\D")));
    return digits.toULongLong();
}

bool matches(const QString &pattern, const QString &text)
{
    return QRegularExpression(pattern).match(text).hasMatch();
}

// The statistics' shapes, with the separators of the locale.
QString groupedTriesPattern(const QLocale &locale = QLocale())
{
    return textPattern("%1 tries",
                       QStringLiteral("\\d{1,3}(%1\\d{3})*").arg(QRegularExpression::escape(locale.groupSeparator())));
}
QString ratePattern(const QLocale &locale = QLocale())
{
    // No trailing zero: a fraction that rounds away leaves no bare separator.
    return textPattern("%1 tries/sec",
                       QStringLiteral("\\d+(%1\\d{0,2}[1-9])?").arg(QRegularExpression::escape(locale.decimalPoint())));
}
QString secondsPattern() { return textPattern("%1 second(s)", QStringLiteral("\\d+")); }

// A window whose statistics labels can be given any texts, as ShowRunStatistics writes them.
class StatisticsShown : public ui::frmMainS {
public:
    using frmMainS::showStatisticsTexts;
};

struct Snapshot {
    SequentialSearch::TryCount tryNumber = 0;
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
    void initTestCase() { initWindowTest(); }

    void freshWindowShowsHoleOneAndBlankProgress()
    {
        ui::frmMainS window(testOptions());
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
        ui::frmMainS window(testOptions());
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
        QCOMPARE(titles.mid(0, 2), QStringList({translated("Initializing jump list..."), translated("Vantrel")}));

        QCOMPARE(window.search().Tries(), SequentialSearch::TryCount{1});
        QCOMPARE(window.windowTitle(), translated("Vantrel"));
        QCOMPARE(window.lblSet17->text(), QStringLiteral("02,01,01,01,01,01,01"));
        QCOMPARE(window.lblSet813->text(), QStringLiteral("01,01,01,01,01,01"));
        QCOMPARE(window.lblEmpty->text(), QStringLiteral("1"));
        QCOMPARE(window.lsvPlays->model()->rowCount(), 0);
        QCOMPARE(window.lblNumTried->text(), translated("Number tried: %1").arg(0));
        // The statistics count the tries before the one that saw the click: none.
        QCOMPARE(window.lblTries->text(), translated("%1 tries").arg(QString()));
        QCOMPARE(window.lblPerSec->text(), translated("%1 tries/sec").arg(0));
        QVERIFY(matches(secondsPattern(), window.lblTimeRun->text()));
        QCOMPARE(window.cmdStopStart->text(), startCaption());
    }

    // The caption's mark flips every 1,296 tries; the title takes it up only at the heartbeat's
    // pace, here far longer than the run, and shows the search's caption exactly once it returns.
    void titleShowsTheMarkAtTheHeartbeatsPace()
    {
        ui::SolverOptions options = testOptions();
        options.pace.heartbeat = std::chrono::hours(1);
        ui::frmMainS window(options);
        QSet<QString> titles;
        QSet<QString> captions;
        int handOvers = 0;
        const bool stopped = runUntil(window, [&] {
            if (window.search().isInitialised() && window.search().jumpList().isBuilt()) {
                titles << window.windowTitle();
                captions << ui::Texts::caption(window.search().caption());
            }
            return ++handOvers == 40;
        });
        QVERIFY(stopped);
        QCOMPARE(captions, QSet<QString>({translated("Vantrel"), translated("Vantrel **")}));
        QCOMPARE(titles, QSet<QString>({translated("Vantrel")}));
        QCOMPARE(window.windowTitle(), ui::Texts::caption(window.search().caption()));
    }

    // Stopped at a try whose caption shows the mark: the mark was a heartbeat of the running
    // search, and once the search has returned the title is the plain one.
    void aStoppedWindowShowsNoHeartbeat()
    {
        constexpr SequentialSearch::TryCount Marked = 1296 + 3;
        SequentialWindowSeenAt window({Marked});
        QString titleWhileRunning;
        QVERIFY(runUntil(window, [&] {
            titleWhileRunning = window.windowTitle();
            return window.tryInPump() == Marked;
        }));
        QCOMPARE(titleWhileRunning, translated("Vantrel **"));
        QCOMPARE(window.search().Tries(), Marked);
        QCOMPARE(window.windowTitle(), translated("Vantrel"));
        QCOMPARE(window.windowTitle(), ui::Texts::caption(window.search().caption()));

        // Started again, the heartbeat goes on where it was.
        QString titleAfterStart;
        DuringEvents watch(
            [&] {
                titleAfterStart = window.windowTitle();
                clickStop(window);
                return true;
            },
            [&] { clickStop(window); });
        QTest::mouseClick(window.cmdStopStart, Qt::LeftButton);
        QVERIFY(watch.done());
        QCOMPARE(titleAfterStart, translated("Vantrel **"));
        QCOMPARE(window.windowTitle(), translated("Vantrel"));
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
        QCOMPARE(seen[0].numTried, translated("Number tried: %1").arg(0));

        // Its own try, with the setting it plays still shown: play 1, eight pegs left.
        QCOMPARE(seen[1].tryNumber, FirstRecordTry);
        QCOMPARE(seen[1].set17, QStringLiteral("12,30,21,23,31,01,01"));
        QCOMPARE(seen[1].set813, QStringLiteral("01,01,01,01,01,01"));
        QCOMPARE(seen[1].rows, 1);
        QCOMPARE(seen[1].firstRow, QStringList({QStringLiteral("000001"), QStringLiteral("8")}));
        QCOMPARE(seen[1].numTried, translated("Number tried: %1").arg(1));
        QCOMPARE(seen[1].fourOrMore, translated("4 or more left: %1").arg(1));

        const PlayRecord &record = window.search().recording().log[1];
        QCOMPARE(record.StartHole, 1);
        QCOMPARE(record.PegsLeft, 8);
        const std::vector<int> moves(record.Moves.begin(), record.Moves.end());
        QCOMPARE(moves, (std::vector<int>{12, 30, 21, 23, 31, 1, 0, 0, 0, 0, 0, 0, 0}));
        QCOMPARE(window.lbl1->text(), translated("1 left: %1").arg(0));
        QCOMPARE(window.lbl2->text(), translated("2 left: %1").arg(0));
        QCOMPARE(window.lbl3->text(), translated("3 left: %1").arg(0));

        // Stopped at the end of that try: the statistics count the tries before it,
        // and the labels show the next setting.
        QCOMPARE(window.lblTries->text(), translated("%1 tries").arg(groupedInLocale(51441887)));
        QCOMPARE(window.search().Tries(), FirstRecordTry);
        QCOMPARE(window.lblSet17->text(), QStringLiteral("13,30,21,23,31,01,01"));
        QCOMPARE(window.cmdStopStart->text(), startCaption());
    }

    void stopAndStartCarryOnCounting()
    {
        SequentialWindowSeenAt window({FirstRecordTry, FirstRecordTry + 1});
        QVERIFY(runUntil(window, [&] { return window.tryInPump() == FirstRecordTry; }));
        QCOMPARE(window.cmdStopStart->text(), startCaption());
        QVERIFY2(matches(groupedTriesPattern(), window.lblTries->text()), qPrintable(window.lblTries->text()));
        QVERIFY2(matches(ratePattern(), window.lblPerSec->text()), qPrintable(window.lblPerSec->text()));
        QVERIFY2(matches(secondsPattern(), window.lblTimeRun->text()), qPrintable(window.lblTimeRun->text()));
        const QString triesAtFirstStop = window.lblTries->text();
        const QString shownAtStop = window.lblSet17->text();
        const auto startTime = window.search().StartTime();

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
        QCOMPARE(firstAfterStart[0].caption, stopCaption());
        QCOMPARE(firstAfterStart[0].tryNumber, FirstRecordTry + 1);
        QCOMPARE(firstAfterStart[0].set17, shownAtStop);
        QCOMPARE(firstAfterStart[0].rows, 1);
        QCOMPARE(firstAfterStart[0].tries, triesAtFirstStop);

        // Stopped again: the list, the counts and the tries went on from where they were.
        QCOMPARE(window.cmdStopStart->text(), startCaption());
        QCOMPARE(window.search().recording().PlayCount(), 3);
        QCOMPARE(columnTexts(window, 0), QStringList({QStringLiteral("000001"), QStringLiteral("000002"),
                                                      QStringLiteral("000003")}));
        QCOMPARE(window.lsvPlays->model()->index(0, 1).data().toString(), QStringLiteral("8"));
        QCOMPARE(window.lblNumTried->text(), translated("Number tried: %1").arg(3));
        const PegTally &tally = window.search().recording().tally;
        QCOMPARE(window.lbl1->text(), translated("1 left: %1").arg(tally[OneLeft]));
        QCOMPARE(window.lbl2->text(), translated("2 left: %1").arg(tally[TwoLeft]));
        QCOMPARE(window.lbl3->text(), translated("3 left: %1").arg(tally[ThreeLeft]));
        QCOMPARE(window.lbl4->text(), translated("4 or more left: %1").arg(tally[FourOrMoreLeft]));
        QCOMPARE(tally.total(), 3);
        QVERIFY2(matches(groupedTriesPattern(), window.lblTries->text()), qPrintable(window.lblTries->text()));
        QVERIFY(triesShown(window.lblTries->text()) > triesShown(triesAtFirstStop));
        QVERIFY(window.search().StartTime() == startTime);
        QCOMPARE(window.lblEmpty->text(), QStringLiteral("1"));
    }

    // Both statistics labels take the locale's separators: 1,234,567 tries before the one
    // that saw the click.
    void statisticsTakeTheLocalesSeparators_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("tries");
        QTest::addColumn<QString>("decimal");
        const QString tries = translated("%1 tries");
        QTest::newRow("C") << QLocale::c() << tries.arg(QStringLiteral("1,234,567")) << QStringLiteral(".");
        QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates)
                               << tries.arg(QStringLiteral("1,234,567")) << QStringLiteral(".");
        QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << tries.arg(QStringLiteral("1.234.567"))
                               << QStringLiteral(",");
        const QLocale french(QLocale::French, QLocale::France);
        // A narrow no-break space (U+202F) in today's locale data, a no-break space in older.
        const QString space = french.groupSeparator();
        QTest::newRow("fr_FR") << french
                               << tries.arg(QStringLiteral("1") + space + QStringLiteral("234") + space +
                                            QStringLiteral("567"))
                               << QStringLiteral(",");
    }
    void statisticsTakeTheLocalesSeparators()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, tries);
        QFETCH(QString, decimal);
        const LocaleSetting setting(locale);
        SequentialWindowSeenAt window({1234568});
        QVERIFY(runUntil(window, [&] { return window.tryInPump() == 1234568; }));
        QCOMPARE(window.lblTries->text(), tries);
        QCOMPARE(window.lblTries->text(), translated("%1 tries").arg(groupedInLocale(1234567, locale)));
        QVERIFY2(matches(ratePattern(locale), window.lblPerSec->text()), qPrintable(window.lblPerSec->text()));
        QCOMPARE(locale.decimalPoint(), decimal);
        QVERIFY(matches(secondsPattern(), window.lblTimeRun->text()));
    }

    // Past 2^53 a floating-point count no longer goes up by one, and the batched runs would
    // decide what it shows; the tries are counted exactly.
    void triesPastTwoToTheFiftyThirdCountExactly()
    {
        const LocaleSetting setting(QLocale::c());
        constexpr SequentialSearch::TryCount Start = (SequentialSearch::TryCount{1} << 53) - 3;
        SequentialWindowSeenAt window({Start + 5});
        bool placed = false;
        QVERIFY(runUntil(window, [&] {
            if (!placed && window.search().jumpList().isBuilt()) {
                window.search().setTries(Start);
                placed = true;
                return false;
            }
            return window.tryInPump() == Start + 5;
        }));
        // The Stop came in the pump of try 2^53 + 2: the statistics count the tries before it.
        QCOMPARE(window.lblTries->text(), translated("%1 tries").arg(QStringLiteral("9,007,199,254,740,993")));
        QCOMPARE(window.search().Tries(), (SequentialSearch::TryCount{1} << 53) + 2);
        QVERIFY2(matches(ratePattern(QLocale::c()), window.lblPerSec->text()), qPrintable(window.lblPerSec->text()));
    }

    // The longest texts a year of running can bring: a count of 17 digits and a rate of
    // eleven with three decimals, in every digit (kerning makes some pairs narrower), each
    // whole on the screen.
    void longestStatisticsStayInsideTheWindow_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("C") << QLocale::c();
        QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany);
        QTest::newRow("fr_FR") << QLocale(QLocale::French, QLocale::France);
    }
    void longestStatisticsStayInsideTheWindow()
    {
        QFETCH(QLocale, locale);
        const LocaleSetting setting(locale);
        StatisticsShown window;
        const QSize tableSize = window.size();
        const QRect listAtFirst = window.lsvPlays->geometry();
        const NumberSeparators separators = ui::userNumberSeparators();
        const std::int64_t year = 365 * 86400;

        std::vector<std::pair<std::uint64_t, std::uint64_t>> cases{{12345678901234567, 12345678901234}};
        for (std::uint64_t d = 1; d <= 9; ++d) {
            std::uint64_t tries = 0, thousandths = 0;
            for (int i = 0; i < 17; ++i)
                tries = tries * 10 + d;
            for (int i = 0; i < 14; ++i)
                thousandths = thousandths * 10 + d;
            cases.emplace_back(tries, thousandths);
        }
        int widest = 0;
        for (const auto &[tries, thousandths] : cases) {
            ui::Texts::RunStatistics texts = ui::Texts::runStatistics(tries, year, year + 0.5, separators);
            texts.perSec = ui::Texts::perSec(RateText(thousandths, 1000, separators));
            const qsizetype words = ui::Texts::tries(0).size();
            QCOMPARE(texts.tries.size(), 17 + words + 5);
            QCOMPARE(texts.perSec.size(), 11 + 1 + 3 + ui::Texts::perSec("").size());
            QCOMPARE(texts.timeRun, translated("%1 day(s) %2").arg(QStringLiteral("365"), QStringLiteral("0:00:00")));
            window.showStatisticsTexts(texts);
            const QRect client(QPoint(), window.size());
            for (const QLabel *label : {window.lblTries, window.lblPerSec, window.lblTimeRun}) {
                QVERIFY2(client.contains(label->geometry()), qPrintable(label->text()));
                QVERIFY(label->width() >= QFontMetrics(label->font()).horizontalAdvance(label->text()));
            }
            // The window never narrows, lest it jump at every Stop.
            QVERIFY(window.width() >= widest);
            widest = window.width();
        }
        // Only the width grows, still fixed, and the list keeps reaching past the right edge.
        QVERIFY(window.width() >= tableSize.width());
        QCOMPARE(window.height(), tableSize.height());
        QCOMPARE(window.minimumSize(), window.size());
        QCOMPARE(window.maximumSize(), window.size());
        QCOMPARE(window.lsvPlays->geometry().topLeft(), listAtFirst.topLeft());
        QCOMPARE(window.lsvPlays->geometry().right() - window.width(), listAtFirst.right() - tableSize.width());
        // The places of the table stay.
        QCOMPARE(window.lblTries->pos(), QPoint(176, 96));
        QCOMPARE(window.lblPerSec->pos(), QPoint(184, 112));
        window.showStatisticsTexts(ui::Texts::runStatistics(10, 3, 3.5, separators));
        QCOMPARE(window.width(), widest);
        QCOMPARE(window.lblPerSec->text(),
                 translated("%1 tries/sec").arg(QStringLiteral("3") + locale.decimalPoint() + QStringLiteral("333")));
    }

    // After the last setting for hole 5: "No more plays!", and the caption stays "&Stop".
    void theEndOfTheOdometerShowsNoMorePlays()
    {
        ui::frmMainS window(testOptions());
        QVERIFY(runUntil(window, [] { return true; }));
        QCOMPARE(window.search().Tries(), SequentialSearch::TryCount{1});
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
        QCOMPARE(messages, QStringList({translated("No more plays!")}));
        if (inGerman())
            QCOMPARE(messages.first(), QStringLiteral("Keine weiteren Spiele!"));
        QCOMPARE(window.cmdStopStart->text(), stopCaption());
        QCOMPARE(window.lblEmpty->text(), QStringLiteral("6"));
        QCOMPARE(window.lblSet17->text(), QStringLiteral("01,01,01,01,01,01,01"));
        QCOMPARE(window.search().Tries(), SequentialSearch::TryCount{8});

        // A Stop shows the statistics; the next Start shows the message at once.
        QTest::mouseClick(window.cmdStopStart, Qt::LeftButton);
        QCOMPARE(window.cmdStopStart->text(), startCaption());
        QCOMPARE(window.lblTries->text(), translated("%1 tries").arg(QStringLiteral("8")));
        {
            DuringEvents answer(acknowledge, [] {}, 1000);
            QTest::mouseClick(window.cmdStopStart, Qt::LeftButton);
            QVERIFY(answer.done());
        }
        QCOMPARE(messages.size(), 2);
        QCOMPARE(window.cmdStopStart->text(), stopCaption());
        QCOMPARE(window.search().Tries(), SequentialSearch::TryCount{8});
    }
};

QTEST_MAIN(FrmMainSTest)
#include "frmmains_test.moc"
