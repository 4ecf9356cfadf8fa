// The list's filter as a user works it: opened from the list's menu or its key, each choice
// shows only the matching plays and says how many; the replay and Copy Play act on the play
// shown; new matching plays come in while the search runs; the headers sort within the
// filter; clearing it brings every play back with the selection where it was; and only the
// plays shown are saved when the user asks for that.

// own
#include "uitesting.h"

// ui
#include "frmfilter.h"
#include "frmmainr.h"
#include "frmmains.h"
#include "playlistactions.h"
#include "playsaver.h"

// text
#include "text/playexport.h"

// Qt
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

// Std
#include <memory>
#include <vector>

using namespace vantrel;
using namespace vantrel::uitest;
using vantrel::ui::PlayFilter;

Q_DECLARE_METATYPE(vantrel::ui::PlayFilter)

namespace {

constexpr std::uint32_t Seed = 21;

bool matches(const PlayFilter &filter, const PlayRecord &play)
{
    return filter.matches(play.PegsLeft, play.StartHole, LastPegHole(play));
}

// The plays the list shows, top to bottom.
std::vector<std::int32_t> shownPlays(const ui::SolverWindow &window)
{
    std::vector<std::int32_t> plays;
    for (const QString &text : columnTexts(window, 0))
        plays.push_back(text.toInt());
    return plays;
}

// The plays of the log that match, in play order.
std::vector<std::int32_t> matchingPlays(const ui::SolverWindow &window, const PlayFilter &filter)
{
    const PlayLog &log = window.search().recording().log;
    std::vector<std::int32_t> plays;
    for (std::int32_t n = 1; n <= window.search().recording().PlayCount(); ++n)
        if (matches(filter, log[n]))
            plays.push_back(n);
    return plays;
}

std::int32_t selectedPlay(const ui::SolverWindow &window)
{
    const QModelIndexList rows = window.lsvPlays->selectionModel()->selectedRows(0);
    return rows.isEmpty() ? 0 : window.playListModel()->playAt(rows.first().row());
}

QString grouped(std::int64_t n) { return QLocale().toString(static_cast<qlonglong>(n)); }

} // namespace

class FilterTest : public QObject {
    Q_OBJECT

    // A random window stopped with some thousands of plays, a few of them leaving one peg.
    static std::unique_ptr<ui::frmMainR> recordedWindow()
    {
        auto window = std::make_unique<ui::frmMainR>(std::optional<std::uint32_t>(Seed), 0);
        const bool ran = runUntil(*window, [&] {
            const Recording &recording = window->search().recording();
            return recording.PlayCount() >= 6000 && recording.tally[PegsLeftClass::OneLeft] >= 20;
        });
        return ran ? std::move(window) : nullptr;
    }

private slots:
    void initTestCase() { initWindowTest(); }
    // Back to the user's language after a test that set another.
    void cleanup() { ui::installTranslations(); }

    void theKeyAndTheMenuOpenTheFilter()
    {
        const std::unique_ptr<ui::frmMainR> window = recordedWindow();
        QVERIFY(window);
        ui::frmFilter *filter = window->filterWindow();
        QVERIFY(!filter->isVisible());
        QTest::keySequence(window.get(), QKeySequence::Find);
        QTRY_VERIFY(filter->isVisible());
        QVERIFY(!filter->isModal());
        filter->cmdClose->click();
        QVERIFY(!filter->isVisible());
        QVERIFY(window->playListActions()->menu()->actions().contains(filter->openAction()));
        filter->openAction()->trigger();
        QVERIFY(filter->isVisible());
        // The sequential window's list has it too.
        ui::frmMainS sequential;
        QVERIFY(sequential.filterWindow());
        QVERIFY(sequential.playListActions()->menu()->actions().contains(sequential.filterWindow()->openAction()));
    }

    void eachChoiceShowsTheMatchingPlaysAndHowMany_data()
    {
        QTest::addColumn<int>("pegsBox");
        QTest::addColumn<int>("startBox");
        QTest::addColumn<int>("lastPegBox");
        QTest::addColumn<PlayFilter>("filter");
        using Pegs = PlayFilter::Pegs;
        // The boxes' rows: "Any" first, then the choices in order.
        QTest::newRow("one peg") << 1 << 0 << 0 << PlayFilter{Pegs::One, 0, 0};
        QTest::newRow("from hole 5") << 0 << 5 << 0 << PlayFilter{Pegs::Any, 5, 0};
        QTest::newRow("four or more from hole 1") << 4 << 1 << 0 << PlayFilter{Pegs::FourOrMore, 1, 0};
        QTest::newRow("one peg, the last in hole 13") << 1 << 0 << 13 << PlayFilter{Pegs::One, 0, 13};
        QTest::newRow("the last peg in hole 13") << 0 << 0 << 13 << PlayFilter{Pegs::Any, 0, 13};
        QTest::newRow("two pegs: no last peg") << 2 << 0 << 13 << PlayFilter{Pegs::Two, 0, 0};
    }
    void eachChoiceShowsTheMatchingPlaysAndHowMany()
    {
        QFETCH(int, pegsBox);
        QFETCH(int, startBox);
        QFETCH(int, lastPegBox);
        QFETCH(PlayFilter, filter);
        const std::unique_ptr<ui::frmMainR> window = recordedWindow();
        QVERIFY(window);
        ui::frmFilter *filterWindow = window->filterWindow();
        filterWindow->open();
        filterWindow->cboLastPegHole->setCurrentIndex(lastPegBox);
        filterWindow->cboStartHole->setCurrentIndex(startBox);
        filterWindow->cboPegs->setCurrentIndex(pegsBox);
        QCOMPARE(filterWindow->filter(), filter);
        // Only one peg left has a last peg.
        QCOMPARE(filterWindow->cboLastPegHole->isEnabled(), pegsBox <= 1);

        const std::vector<std::int32_t> expected = matchingPlays(*window, filter);
        QVERIFY(!expected.empty());
        QCOMPARE(shownPlays(*window), expected);
        const QString count = grouped(static_cast<std::int64_t>(expected.size()));
        const QString all = grouped(window->search().recording().PlayCount());
        QVERIFY2(filterWindow->lblShown->text().contains(count) && filterWindow->lblShown->text().contains(all),
                 qPrintable(filterWindow->lblShown->text()));
        QLabel *header = filterWindow->listShownLabel();
        QVERIFY(header->isVisible());
        QVERIFY2(header->text().contains(count), qPrintable(header->text()));
        // It stands beside the columns, inside the list's header.
        const QHeaderView *columns = window->lsvPlays->header();
        QVERIFY(header->x() >= columns->sectionViewportPosition(1) + columns->sectionSize(1));
        QVERIFY(header->geometry().right() < columns->width());

        filterWindow->cmdClear->click();
        QCOMPARE(filterWindow->filter(), PlayFilter{});
        QVERIFY(!header->isVisible());
        QCOMPARE(window->lsvPlays->model()->rowCount(), window->search().recording().PlayCount());
    }

    // The count beside the list's columns has room for every play there is, in each language.
    void theListsCountFitsBesideTheColumns_data()
    {
        QTest::addColumn<QLocale>("language");
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany);
    }
    void theListsCountFitsBesideTheColumns()
    {
        QFETCH(QLocale, language);
        QCOMPARE(ui::installTranslations(language), language.language() == QLocale::German);
        const LocaleSetting setting(language);
        ui::frmMainR window(std::optional<std::uint32_t>(Seed), 0);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.filterWindow()->setFilter({PlayFilter::Pegs::One, 0, 0});
        QLabel *count = window.filterWindow()->listShownLabel();
        QVERIFY(count->isVisible());
        const QString longest =
            QCoreApplication::translate("vantrel::ui::frmFilter", "%1 shown").arg(language.toString(2'445'130));
        const int width = QFontMetrics(count->font()).horizontalAdvance(longest);
        QVERIFY2(width <= count->contentsRect().width(),
                 qPrintable(QStringLiteral("\"%1\" needs %2 px of %3").arg(longest).arg(width).arg(count->contentsRect().width())));
        // It ends where the list's header ends, left of the scroll bar.
        QVERIFY(count->geometry().right() < window.lsvPlays->header()->width());
    }

    // A click on a row of the filtered list loads that row's play, Next steps through it, and
    // Copy Play copies it; clearing the filter keeps it selected, in view.
    void theReplayAndCopyActOnTheShownPlay()
    {
        const std::unique_ptr<ui::frmMainR> window = recordedWindow();
        QVERIFY(window);
        ui::frmFilter *filterWindow = window->filterWindow();
        const PlayFilter filter{PlayFilter::Pegs::One, 0, 0};
        filterWindow->setFilter(filter);
        const int row = window->lsvPlays->model()->rowCount() / 2;
        QVERIFY(clickRow(*window, row));
        const std::int32_t play = window->playListModel()->playAt(row);
        QCOMPARE(window->SelectedPlay(), play);
        QVERIFY(matches(filter, window->search().recording().log[play]));
        QCOMPARE(holesOn(*window), everyHoleBut(window->search().recording().log[play].StartHole));
        for (int move = 0; move < MoveSlotCount; ++move)
            QTest::mouseClick(window->cmdNext, Qt::LeftButton);
        QCOMPARE(holesOn(*window).size(), 1);
        QCOMPARE(*holesOn(*window).begin(), LastPegHole(window->search().recording().log[play]));

        QGuiApplication::clipboard()->clear();
        window->playListActions()->copyAction()->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString::fromStdString(PlayLine(play, window->search().recording().log[play], window->search().jumpList())));

        filterWindow->clear();
        QCOMPARE(selectedPlay(*window), play);
        const int fullRow = window->playListModel()->rowOf(play);
        QCOMPARE(window->lsvPlays->currentIndex().row(), fullRow);
        QVERIFY(window->lsvPlays->viewport()->rect().contains(
            window->lsvPlays->visualRect(window->lsvPlays->model()->index(fullRow, 0)).center()));
    }

    // A play the filter hides loses its selection meanwhile, and has it again once the filter
    // is cleared.
    void aHiddenSelectionComesBackWhenTheFilterIsCleared()
    {
        const std::unique_ptr<ui::frmMainR> window = recordedWindow();
        QVERIFY(window);
        const PlayLog &log = window->search().recording().log;
        int row = 0;
        while (log[window->playListModel()->playAt(row)].PegsLeft == 1)
            ++row;
        QVERIFY(clickRow(*window, row));
        const std::int32_t play = selectedPlay(*window);
        window->filterWindow()->setFilter({PlayFilter::Pegs::One, 0, 0});
        QCOMPARE(selectedPlay(*window), 0);
        QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
        window->playListActions()->copyAction()->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("untouched"));
        // The loaded play stays on the board.
        QCOMPARE(window->SelectedPlay(), play);
        window->filterWindow()->setFilter({PlayFilter::Pegs::Any, log[play].StartHole, 0});
        QCOMPARE(selectedPlay(*window), play);
        window->filterWindow()->clear();
        QCOMPARE(selectedPlay(*window), play);
    }

    // While the search runs with a filter set, the plays that match join the list and the
    // others wait behind it; a header click sorts the shown plays.
    void newMatchingPlaysComeInAndTheHeadersSortWithinTheFilter()
    {
        const std::unique_ptr<ui::frmMainR> window = recordedWindow();
        QVERIFY(window);
        const PlayFilter filter{PlayFilter::Pegs::Any, 3, 0};
        window->filterWindow()->open();
        window->filterWindow()->setFilter(filter);
        const std::int32_t before = window->search().recording().PlayCount();
        const int rowsBefore = window->lsvPlays->model()->rowCount();
        QVERIFY(runUntil(*window, [&] { return window->search().recording().PlayCount() >= before + 3000; }));
        window->bringUpToDate();
        QVERIFY(window->lsvPlays->model()->rowCount() > rowsBefore);
        QCOMPARE(shownPlays(*window), matchingPlays(*window, filter));
        QVERIFY2(window->filterWindow()->lblShown->text().contains(grouped(window->lsvPlays->model()->rowCount())),
                 qPrintable(window->filterWindow()->lblShown->text()));

        clickHeader(*window, 1); // "Pegs Left", ascending
        const PlayLog &log = window->search().recording().log;
        std::vector<std::int32_t> byPegs = matchingPlays(*window, filter);
        std::stable_sort(byPegs.begin(), byPegs.end(),
                         [&log](std::int32_t a, std::int32_t b) { return log[a].PegsLeft < log[b].PegsLeft; });
        QCOMPARE(shownPlays(*window), byPegs);
        clickHeader(*window, 1); // descending
        std::reverse(byPegs.begin(), byPegs.end());
        QCOMPARE(shownPlays(*window), byPegs);
    }

    // "Save Shown Plays As…" is there only with a filter, and writes only the plays shown, in
    // play order, whatever the list's order.
    void onlyTheShownPlaysAreSavedWhenAsked()
    {
        const std::unique_ptr<ui::frmMainR> window = recordedWindow();
        QVERIFY(window);
        ui::PlayListActions *actions = window->playListActions();
        const QPoint middle = window->lsvPlays->viewport()->rect().center();
        const auto openMenu = [&] {
            QContextMenuEvent event(QContextMenuEvent::Mouse, middle, window->lsvPlays->viewport()->mapToGlobal(middle));
            QCoreApplication::sendEvent(window->lsvPlays->viewport(), &event);
            QTRY_VERIFY(actions->menu()->isVisible());
            actions->menu()->hide();
        };
        openMenu();
        QVERIFY(!actions->saveShownAction()->isEnabled());
        const PlayFilter filter{PlayFilter::Pegs::One, 0, 0};
        window->filterWindow()->setFilter(filter);
        clickHeader(*window, 1);
        openMenu();
        QVERIFY(actions->saveShownAction()->isEnabled());

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("shown.csv"));
        actions->setFileChooser([&](QWidget *) { return path; });
        actions->saveShownAction()->trigger();
        QVERIFY(actions->saver());
        QTRY_VERIFY_WITH_TIMEOUT(!actions->saver(), 120000);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        std::string expected(PlaysCsvHeader());
        for (const std::int32_t n : matchingPlays(*window, filter))
            AppendPlaysCsvRow(expected, n, window->search().recording().log[n]);
        QCOMPARE(lines.join('\n'), QByteArray::fromStdString(expected));
    }
};

QTEST_MAIN(FilterTest)
#include "frmfilter_test.moc"
