// The list's filter as a user works it: opened from the list's menu or its key, each choice
// shows only the matching plays and says how many; the replay and Copy Play act on the play
// shown; new matching plays come in while the search runs; the headers sort within the
// filter; clearing it brings every play back with the selection where it was; and only the
// plays shown are saved when the user asks for that.

// own
#include "matchingrotation.h"
#include "uitesting.h"

// ui
#include "frmfilter.h"
#include "frmmainr.h"
#include "frmmains.h"
#include "playlistactions.h"
#include "playsaver.h"
#include "translations.h"

// board
#include "board/rotations.h"

// text
#include "text/playexport.h"

// Qt
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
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

bool matches(const PlayFilter &filter, const PlayRecord &play) { return matchingRotation(filter, play) >= 0; }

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
            return recording.PlayCount() >= 6000 && recording.tally[PegsLeftBand::OneLeft] >= 20;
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
    // Copy Play copies it, all in the rotation that matches the filter (for a start hole, one
    // that is not the play's own) under the play's own number; clearing the filter keeps it
    // selected, in view.
    void theReplayAndCopyActOnTheShownPlay_data()
    {
        QTest::addColumn<PlayFilter>("filter");
        QTest::newRow("one peg: its own rotation") << PlayFilter{PlayFilter::Pegs::One, 0, 0};
        QTest::newRow("from hole 15: a turned play") << PlayFilter{PlayFilter::Pegs::Any, 15, 0};
        QTest::newRow("one peg from hole 4: a turned play") << PlayFilter{PlayFilter::Pegs::One, 4, 0};
    }
    void theReplayAndCopyActOnTheShownPlay()
    {
        QFETCH(PlayFilter, filter);
        const std::unique_ptr<ui::frmMainR> window = recordedWindow();
        QVERIFY(window);
        const PlayLog &log = window->search().recording().log;
        ui::frmFilter *filterWindow = window->filterWindow();
        filterWindow->setFilter(filter);
        const int rows = window->lsvPlays->model()->rowCount();
        QVERIFY(rows > 0);
        // Where the filter asks a start hole, a play found in another rotation.
        int row = rows / 2;
        while (filter.startHole != 0 && row < rows && log[window->playListModel()->playAt(row)].StartHole == filter.startHole)
            ++row;
        QVERIFY(row < rows);
        QVERIFY(clickRow(*window, row));
        const std::int32_t play = window->playListModel()->playAt(row);
        QCOMPARE(window->SelectedPlay(), play);
        const int rotation = matchingRotation(filter, log[play]);
        QVERIFY(rotation >= 0);
        QCOMPARE(rotation != 0, filter.startHole != 0);
        const PlayRecord shown = RotatedPlay(rotation, log[play]);
        if (filter.startHole != 0)
            QCOMPARE(shown.StartHole, filter.startHole);
        QCOMPARE(holesOn(*window), everyHoleBut(shown.StartHole));
        for (int move = 0; move < MoveSlotCount; ++move)
            QTest::mouseClick(window->cmdNext, Qt::LeftButton);
        QCOMPARE(holesOn(*window).size(), static_cast<std::size_t>(shown.PegsLeft));
        if (shown.PegsLeft == 1)
            QCOMPARE(*holesOn(*window).begin(), LastPegHole(shown));

        QGuiApplication::clipboard()->clear();
        window->playListActions()->copyAction()->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString::fromStdString(PlayLine(play, shown, window->search().jumpList())));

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

        // With a start hole asked, each play in the rotation that starts there, under its own number.
        const PlayFilter fromFifteen{PlayFilter::Pegs::Any, 15, 0};
        window->filterWindow()->setFilter(fromFifteen);
        const QString turnedPath = dir.filePath(QStringLiteral("turned.csv"));
        actions->setFileChooser([&](QWidget *) { return turnedPath; });
        actions->saveShownAction()->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!actions->saver(), 120000);
        QFile turnedFile(turnedPath);
        QVERIFY(turnedFile.open(QIODevice::ReadOnly));
        std::string turned(PlaysCsvHeader());
        int others = 0;
        for (const std::int32_t n : matchingPlays(*window, fromFifteen)) {
            const PlayRecord &play = window->search().recording().log[n];
            others += play.StartHole != 15 ? 1 : 0;
            AppendPlaysCsvRow(turned, n, RotatedPlay(matchingRotation(fromFifteen, play), play));
        }
        QVERIFY(others > 0);
        QCOMPARE(turnedFile.readAll(), QByteArray::fromStdString(turned));
    }

    // The file dialog of a filtered save has a title of its own and offers a name that says
    // the filter; the full save's stays as it was.
    void theFilteredSavesDialogSaysWhatItSaves_data()
    {
        QTest::addColumn<PlayFilter>("filter");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("fileName");
        using Pegs = PlayFilter::Pegs;
        QTest::newRow("none: every play") << PlayFilter{} << "Save Plays As" << "plays.csv";
        QTest::newRow("one peg from hole 1") << PlayFilter{Pegs::One, 1, 0} << "Save Shown Plays As"
                                             << "plays-1-left-start-1.csv";
        QTest::newRow("four or more") << PlayFilter{Pegs::FourOrMore, 0, 0} << "Save Shown Plays As"
                                      << "plays-4-or-more-left.csv";
        QTest::newRow("ends where it began") << PlayFilter{Pegs::One, 0, PlayFilter::AtStart}
                                             << "Save Shown Plays As" << "plays-1-left-ends-at-start.csv";
        QTest::newRow("from hole 4, the last peg in hole 13")
            << PlayFilter{Pegs::Any, 4, 13} << "Save Shown Plays As" << "plays-start-4-last-13.csv";
    }
    void theFilteredSavesDialogSaysWhatItSaves()
    {
        QFETCH(PlayFilter, filter);
        QFETCH(QString, title);
        QFETCH(QString, fileName);
        const LocaleSetting setting(QLocale(QLocale::English, QLocale::UnitedStates));
        ui::installTranslations(QLocale(QLocale::English, QLocale::UnitedStates));
        const std::unique_ptr<ui::frmMainR> window = recordedWindow();
        QVERIFY(window);
        window->filterWindow()->setFilter(filter);
        ui::PlayListActions *actions = window->playListActions();
        actions->setFileChooser({});
        actions->savePlays(filter.isActive());
        QPointer<QFileDialog> dialog = actions->fileDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), title);
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        QCOMPARE(name->text(), fileName);
        dialog->reject();
        QTRY_VERIFY(!actions->fileDialog());
    }

    // "Where it began" in the box of the last peg: the plays that leave one peg in the hole that
    // was empty at the start, from every start hole at once.
    void endsWhereItBeganIsOneChoice()
    {
        const std::unique_ptr<ui::frmMainR> window = recordedWindow();
        QVERIFY(window);
        ui::frmFilter *filterWindow = window->filterWindow();
        filterWindow->open();
        const int item = filterWindow->cboLastPegHole->findData(PlayFilter::AtStart);
        QCOMPARE(item, HoleCount + 1);
        filterWindow->cboLastPegHole->setCurrentIndex(item);
        const PlayFilter filter{PlayFilter::Pegs::Any, 0, PlayFilter::AtStart};
        QCOMPARE(filterWindow->filter(), filter);
        const PlayLog &log = window->search().recording().log;
        std::vector<std::int32_t> expected;
        for (std::int32_t n = 1; n <= window->search().recording().PlayCount(); ++n)
            if (log[n].PegsLeft == 1 && LastPegHole(log[n]) == log[n].StartHole)
                expected.push_back(n);
        QVERIFY(!expected.empty());
        QCOMPARE(shownPlays(*window), expected);
        for (const std::int32_t n : expected)
            QCOMPARE(window->playListModel()->rotationOf(n), 0);
    }
};

QTEST_MAIN(FilterTest)
#include "frmfilter_test.moc"
