// The random window's progress window: opened from the list's menu or its key, it follows the
// search (found of possible in each class and in all, the plays made, the plays still expected
// from the chances of the missing plays), says when the collection is complete, and its texts
// fit at any scale (the test runs again at QT_SCALE_FACTOR=2) and in German.

// own
#include "uitesting.h"

// ui
#include "collectionchart.h"
#include "frmmainr.h"
#include "frmmains.h"
#include "frmprogress.h"
#include "playlistactions.h"

// search
#include "search/collectionestimate.h"

// Qt
#include <QAccessible>
#include <QAction>
#include <QImage>
#include <QSet>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>

// Std
#include <memory>

using namespace vantrel;
using namespace vantrel::uitest;

namespace {

constexpr std::uint32_t Seed = 9;

QString progressText(const char *english, const char *disambiguation = nullptr)
{
    return QCoreApplication::translate("vantrel::ui::frmProgress", english, disambiguation);
}

// Every distinct play found, or all but a few, with many plays made.
CollectionFigures largeFigures(bool complete)
{
    CollectionFigures figures;
    figures.possible = {146'328, 592'216, 1'100'708, 605'878};
    figures.found = {146'328, 592'216, 1'100'708, 605'878};
    if (!complete)
        figures.found[PegsLeftBand::OneLeft] -= 50;
    figures.playsMade = 98'765'432'109;
    figures.playsPerSecond = 12'345'678.9;
    figures.playsToGo = complete ? 0.0 : 29'876'543'210.0;
    return figures;
}

// A label whose text is wider than the label, or empty.
QString clippedLabel(const QWidget &window)
{
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        if (!label->isVisible() || label->wordWrap() || label->text().isEmpty())
            continue;
        const int width = QFontMetrics(label->font()).horizontalAdvance(label->text());
        if (width > label->contentsRect().width())
            return QStringLiteral("%1 \"%2\" needs %3 px of %4").arg(label->objectName(), label->text()).arg(width).arg(
                label->contentsRect().width());
    }
    return {};
}

} // namespace

class ProgressTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initWindowTest(); }
    void cleanup() { ui::installTranslations(); }

    void theKeyAndTheMenuOpenIt()
    {
        ui::frmMainR window(std::optional<std::uint32_t>(Seed), 0);
        QVERIFY(runUntil(window, [&] { return window.search().recording().PlayCount() >= 50; }));
        ui::frmProgress *progress = window.progressWindow();
        QVERIFY(!progress->isVisible());
        QTest::keySequence(&window, QKeySequence(Qt::CTRL | Qt::Key_P));
        QTRY_VERIFY(progress->isVisible());
        QVERIFY(!progress->isModal());
        progress->hide();
        QVERIFY(window.playListActions()->menu()->actions().contains(progress->openAction()));
        progress->openAction()->trigger();
        QVERIFY(progress->isVisible());
        // The sequential search collects nothing: its list has no such entry.
        ui::frmMainS sequential;
        for (const QAction *action : sequential.playListActions()->menu()->actions())
            QVERIFY(action->objectName() != QLatin1String("actCollectionProgress"));
    }

    // While the search runs with the window open, and at the Stop: the figures are the search's,
    // the bars show them, and the plays still expected are those of the plays not yet found.
    void followsTheSearch()
    {
        ui::frmMainR window(std::optional<std::uint32_t>(Seed), 2);
        ui::frmProgress *progress = window.progressWindow();
        int refreshedWhileRunning = 0;
        QVERIFY(runUntil(window, [&] {
            if (!progress->isVisible() && window.search().census())
                progress->open();
            if (progress->isVisible() && window.search().isActive() && progress->figures().playsMade > 0)
                ++refreshedWhileRunning;
            return window.search().recording().PlayCount() >= 30000 && refreshedWhileRunning > 0;
        }, 10000000));
        QVERIFY(refreshedWhileRunning > 0);
        // The window counts the recorded plays in turns of its own, and while the search ran its
        // estimate could lag: it is compared once every play recorded by the Stop is counted in.
        QVERIFY(!window.search().isActive());
        QTRY_VERIFY((progress->refresh(), progress->countedPlays() == window.search().recording().PlayCount()));
        progress->refresh();
        QVERIFY(progress->figures().playsToGo.has_value());

        const RandomSearch &search = window.search();
        const CollectionFigures &figures = progress->figures();
        QCOMPARE(figures.found, search.recording().tally);
        QCOMPARE(figures.possible, *search.census());
        QCOMPARE(figures.playsMade, search.playsTaken());
        QCOMPARE(progress->barAll->value(), search.recording().PlayCount());
        QCOMPARE(progress->barAll->maximum(), static_cast<int>(search.census()->total()));
        QCOMPARE(progress->barOneLeft->value(), search.recording().tally[PegsLeftBand::OneLeft]);
        QCOMPARE(progress->barFourOrMoreLeft->maximum(), static_cast<int>((*search.census())[PegsLeftBand::FourOrMoreLeft]));
        QVERIFY2(progress->lblAll->text().contains(QLocale().toString(search.recording().PlayCount())),
                 qPrintable(progress->lblAll->text()));

        // The plays still expected, from the classes of the plays not in the log.
        ClassChances chances(search.jumpList(), search.startRotationals());
        std::vector<std::uint64_t> found(chances.groups().size(), 0);
        for (std::int32_t n = 1; n <= search.recording().PlayCount(); ++n)
            ++found[*chances.groupOf(search.recording().log[n])];
        std::vector<ChanceGroup> missing;
        for (std::size_t g = 0; g < found.size(); ++g)
            missing.push_back({chances.groups()[g].chance, chances.groups()[g].classes - found[g]});
        const double expected = ExpectedPlaysToFindAll(missing);
        QVERIFY2(std::abs(*figures.playsToGo - expected) <= 1e-6 * expected,
                 qPrintable(QStringLiteral("%1 expected, %2 shown").arg(expected).arg(*figures.playsToGo)));
        QCOMPARE(progress->lblToGo->text(),
                 progressText("about %1").arg(QLocale().toString(static_cast<qulonglong>(ui::frmProgress::roundedPlays(expected)))));
        // The likely range: the plays within which every missing class is found with chance 1
        // in 10 and 9 in 10, worked out here from the same groups.
        QVERIFY(figures.playsToGoRange.has_value());
        const double low = PlaysToFindAllQuantile(missing, CollectionProgress::RangeLow, 1e-12);
        const double high = PlaysToFindAllQuantile(missing, CollectionProgress::RangeHigh, 1e-12);
        QVERIFY2(std::abs(figures.playsToGoRange->first - low) <= 1e-6 * low &&
                     std::abs(figures.playsToGoRange->second - high) <= 1e-6 * high,
                 qPrintable(QStringLiteral("%1 to %2 expected, %3 to %4 shown")
                                .arg(low, 0, 'g', 12)
                                .arg(high, 0, 'g', 12)
                                .arg(figures.playsToGoRange->first, 0, 'g', 12)
                                .arg(figures.playsToGoRange->second, 0, 'g', 12)));
        QVERIFY(low < expected && expected < high);

        // The chart: the curve so far ends at the plays made and the plays found, and the
        // expected one starts at one play for one play found.
        const QVector<QPointF> &curve = progress->chart->found();
        QVERIFY(!curve.isEmpty());
        QCOMPARE(curve.last(), QPointF(static_cast<double>(search.playsTaken()), search.recording().PlayCount()));
        const QVector<QPointF> &predicted = progress->chart->expected();
        QVERIFY(predicted.size() > 100);
        QCOMPARE(predicted.first().x(), 1.0);
        QVERIFY(std::abs(predicted.first().y() - 1.0) < 1e-9);
        QVERIFY(progress->chart->maxPlays() > expected);
    }

    void saysWhenTheCollectionIsComplete()
    {
        ui::frmMainR window(std::optional<std::uint32_t>(Seed), 0);
        ui::frmProgress *progress = window.progressWindow();
        progress->showFigures(largeFigures(false));
        QVERIFY(!progress->lblStatus->text().contains(progressText("Complete: every one of the %1 distinct plays has been found.").left(8)));
        QVERIFY(progress->barOneLeft->value() < progress->barOneLeft->maximum());
        progress->showFigures(largeFigures(true));
        for (const QProgressBar *bar : {progress->barOneLeft, progress->barTwoLeft, progress->barThreeLeft,
                                        progress->barFourOrMoreLeft, progress->barAll})
            QCOMPARE(bar->value(), bar->maximum());
        QCOMPARE(progress->lblStatus->text(), progressText("Complete: every one of the %1 distinct plays has been found.")
                                                   .arg(QLocale().toString(2'445'130)));
        QCOMPARE(progress->lblTimeLeft->text(), progressText("none"));
    }

    // Running, the likely range of the time left is the range of plays at the rate; stopped, it
    // waits as the time to complete does.
    void theLikelyRangeIsTheTimeOfTheQuantiles()
    {
        ui::frmMainR window(std::optional<std::uint32_t>(Seed), 0);
        ui::frmProgress *progress = window.progressWindow();
        CollectionFigures figures = largeFigures(false);
        figures.playsToGoRange = {{12e9, 45e9}};
        progress->showFigures(figures);
        QCOMPARE(progress->lblLikely->text(),
                 progressText("%1 to %2 (8 in 10)")
                     .arg(ui::frmProgress::spanText(12e9 / figures.playsPerSecond),
                          ui::frmProgress::spanText(45e9 / figures.playsPerSecond)));
        QCOMPARE(progress->lblLikely->text(), progressText("%1 to %2 (8 in 10)")
                                                  .arg(progressText("%1 min").arg(16), progressText("%1 h %2 min").arg(1).arg(1)));
        figures.playsPerSecond = 0;
        progress->showFigures(figures);
        QCOMPARE(progress->lblLikely->text(), progressText("not while the search is stopped"));
        progress->showFigures(largeFigures(true));
        QCOMPARE(progress->lblLikely->text(), progressText("none"));
    }

    // A screen reader hears each figure with its caption, and each bar's value beside its name;
    // Tab goes from figure to figure and to the chart.
    void everyFigureIsReadOutAndReachedByTheKeyboard()
    {
        ui::frmMainR window(std::optional<std::uint32_t>(Seed), 0);
        ui::frmProgress *progress = window.progressWindow();
        CollectionFigures figures = largeFigures(false);
        figures.playsToGoRange = {{12e9, 45e9}};
        progress->showFigures(figures);
        progress->show();
        QVERIFY(QTest::qWaitForWindowExposed(progress));
        const QList<std::pair<QLabel *, QString>> values{
            {progress->lblOneLeft, progressText("1 left")},          {progress->lblAll, progressText("All")},
            {progress->lblPlaysMade, progressText("Plays made:")},  {progress->lblRate, progressText("Plays per second:")},
            {progress->lblToGo, progressText("Plays still expected:")}, {progress->lblTimeLeft, progressText("Time to complete:")},
            {progress->lblLikely, progressText("Likely time left:")}};
        for (const auto &[label, caption] : values) {
            QVERIFY(!label->text().isEmpty());
            QAccessibleInterface *readOut = QAccessible::queryAccessibleInterface(label);
            QVERIFY(readOut);
            QCOMPARE(readOut->text(QAccessible::Name), caption + QLatin1Char(' ') + label->text());
            QVERIFY(label->focusPolicy() & Qt::TabFocus);
        }
        QCOMPARE(QAccessible::queryAccessibleInterface(progress->barOneLeft)->text(QAccessible::Description),
                 progress->lblOneLeft->text());
        QCOMPARE(QAccessible::queryAccessibleInterface(progress->barOneLeft)->text(QAccessible::Name), progressText("1 left"));
        // Tab from the first figure reaches every figure and the chart.
        QSet<QWidget *> reached;
        QWidget *at = progress->lblOneLeft;
        for (int step = 0; step < 40; ++step, at = at->nextInFocusChain())
            if (at->isVisible() && (at->focusPolicy() & Qt::TabFocus))
                reached.insert(at);
        for (const auto &[label, caption] : values)
            QVERIFY2(reached.contains(label), qPrintable(label->objectName()));
        QVERIFY(reached.contains(progress->chart));
    }

    // Where the search goes as the chances say, the two curves lie on each other: the dashes of
    // the expected one are drawn over the one found, so that both still show.
    void bothCurvesShowWhereTheyCoincide()
    {
        ui::CollectionChart chart;
        chart.resize(chart.sizeHint());
        chart.setRange(1e7, 1e5);
        QVector<QPointF> points;
        for (int i = 0; i <= 70; ++i) {
            const double plays = std::pow(10.0, i / 10.0);
            points.append({plays, 1e5 * -std::expm1(-plays / 1e6)});
        }
        const auto count = [&chart](const QColor &color) {
            QImage image(chart.size(), QImage::Format_ARGB32);
            chart.render(&image);
            int n = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    n += image.pixelColor(x, y) == color ? 1 : 0;
            return n;
        };
        const QColor found = chart.palette().color(QPalette::Highlight);
        const QColor ink = chart.palette().color(QPalette::Text);
        chart.setFound(points);
        const int foundAlone = count(found);
        const int inkWithout = count(ink);
        chart.setExpected(points);
        QVERIFY(foundAlone > 0);
        QVERIFY2(count(found) > foundAlone / 4, "the curve found is hidden under the expected one");
        QVERIFY2(count(ink) > inkWithout, "the expected curve is hidden under the one found");
    }

    void roundedPlays_data()
    {
        QTest::addColumn<double>("plays");
        QTest::addColumn<qulonglong>("rounded");
        QTest::newRow("billions") << 30'375'452'042.0 << qulonglong(30'400'000'000);
        QTest::newRow("thousands") << 123'456.0 << qulonglong(123'000);
        QTest::newRow("up to the next power of ten") << 999.6 << qulonglong(1'000);
        QTest::newRow("three digits") << 987.0 << qulonglong(987);
        QTest::newRow("a few") << 12.4 << qulonglong(12);
        QTest::newRow("none") << 0.4 << qulonglong(0);
    }
    void roundedPlays()
    {
        QFETCH(double, plays);
        QFETCH(qulonglong, rounded);
        QCOMPARE(qulonglong(ui::frmProgress::roundedPlays(plays)), rounded);
    }

    void spanTexts_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("under a second") << 0.4 << progressText("under a second");
        QTest::newRow("seconds") << 42.4 << progressText("%1 s").arg(42);
        QTest::newRow("minutes, rounded") << 12 * 60.0 + 31 << progressText("%1 min").arg(13);
        QTest::newRow("hours") << 7500.0 << progressText("%1 h %2 min").arg(2).arg(5);
        QTest::newRow("days") << 3 * 86400.0 + 4 * 3600.0 + 59 << progressText("%1 d %2 h").arg(3).arg(4);
    }
    void spanTexts()
    {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(ui::frmProgress::spanText(seconds), text);
    }

    void timeTexts_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("under a second") << 0.4 << progressText("less than a second");
        QTest::newRow("seconds") << 42.4 << progressText("about %1 s").arg(42);
        QTest::newRow("minutes") << 288.0 << progressText("about %1 min %2 s").arg(4).arg(48);
        QTest::newRow("hours") << 7500.0 << progressText("about %1 h %2 min").arg(2).arg(5);
        QTest::newRow("days") << 3 * 86400.0 + 4 * 3600.0 + 59 << progressText("about %1 d %2 h").arg(3).arg(4);
    }
    void timeTexts()
    {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(ui::frmProgress::timeText(seconds), text);
    }

    // At the longest the numbers make them, running, stopped and complete: no text is cut.
    void textsFitInEveryLanguage_data()
    {
        QTest::addColumn<QLocale>("language");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<double>("rate");
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        const QLocale german(QLocale::German, QLocale::Germany);
        QTest::newRow("English, running") << english << false << 12'345'678.9;
        QTest::newRow("English, stopped") << english << false << 0.0;
        QTest::newRow("English, complete") << english << true << 0.0;
        QTest::newRow("German, running") << german << false << 12'345'678.9;
        QTest::newRow("German, stopped") << german << false << 0.0;
        QTest::newRow("German, complete") << german << true << 0.0;
    }
    void textsFitInEveryLanguage()
    {
        QFETCH(QLocale, language);
        QFETCH(bool, complete);
        QFETCH(double, rate);
        QCOMPARE(ui::installTranslations(language), language.language() == QLocale::German);
        const LocaleSetting setting(language);
        ui::frmMainR window(std::optional<std::uint32_t>(Seed), 0);
        ui::frmProgress *progress = window.progressWindow();
        CollectionFigures figures = largeFigures(complete);
        figures.playsPerSecond = rate;
        progress->showFigures(figures);
        progress->show();
        QVERIFY(QTest::qWaitForWindowExposed(progress));
        const QString problem = clippedLabel(*progress);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QVERIFY(progress->chart->width() >= progress->chart->minimumSizeHint().width());
        QVERIFY(progress->chart->height() >= progress->chart->minimumSizeHint().height());
        if (language.language() == QLocale::German)
            QCOMPARE(progress->windowTitle(), QStringLiteral("Sammlungsfortschritt"));
        // The chart draws without a curve too.
        QImage image(progress->chart->size(), QImage::Format_ARGB32);
        progress->chart->render(&image);
        QVERIFY(!image.isNull());
    }
};

QTEST_MAIN(ProgressTest)
#include "frmprogress_test.moc"
