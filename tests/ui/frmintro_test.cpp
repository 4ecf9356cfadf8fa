// The mode chooser: its buttons and keys, the chooser that stays open over the first
// search until its first Stop, and every way it ends the program. Ending the program is
// for good, so each ending runs in a child process of this test, started with
// --end-the-program-by and the way to end it.

// own
#include "uitesting.h"
#include "childprocess.h"

// ui
#include "frmintro.h"
#include "frmmainr.h"
#include "frmmains.h"
#include "programend.h"

// Qt
#include <QApplication>
#include <QMap>
#include <QMessageBox>

// Std
#include <cstdio>
#include <memory>

using namespace vantrel;
using namespace vantrel::uitest;

namespace {

// Drives the mode chooser with simulated keys and clicks and checks what it opens, disables and
// closes. The same executable plays two parts: normally main hands the slots to Qt Test, but with
// the ending argument it runs endTheProgramBy, which prints name=value lines after its event loop
// ends. endingTheProgram starts that second part as a child and reads the lines back through
// reportOf, so the printed names and the ending strings must match on both sides. Steps needed
// during a search are set up in a DuringEvents before the key or click that starts it.
constexpr std::uint32_t Seed = 7;
constexpr const char *EndArgument = "--end-the-program-by";

// Looks at the random window first, so a sequential window open beside it goes unseen. The result
// can be null while nothing has been chosen, which is why callers test it before use.
ui::SolverWindow *openedWindow(const ui::frmIntro &chooser)
{
    if (chooser.randomWindow())
        return chooser.randomWindow();
    return chooser.sequentialWindow();
}

// Covers both windows instead of asking openedWindow, which would return just one of them if a
// second search had been started on top of the first.
void stopEverySearch(const ui::frmIntro &chooser)
{
    if (chooser.randomWindow())
        clickStop(*chooser.randomWindow());
    if (chooser.sequentialWindow())
        clickStop(*chooser.sequentialWindow());
}

// The child's side: open the chooser, end the program the way asked, and report.
int endTheProgramBy(const QString &how)
{
    ui::frmIntro chooser{std::optional<std::uint32_t>(Seed), testOptions()};
    chooser.showCentred();
    // The keys below are sent to a null widget, which Qt Test resolves to the focus widget or
    // active window, so an inactive chooser would leave them without a target. Returning 2 makes
    // the parent see a failed child.
    if (!QTest::qWaitForWindowActive(&chooser)) {
        std::printf("chooserActive=0\n");
        return 2;
    }
    bool searchWasRunning = false;
    // Lives in this function's scope because the timer callback that fills it returns long before
    // the event loop ends. It stays empty for the endings that need no search.
    std::unique_ptr<DuringEvents> whileSearching;
    // The inner callback runs after this lambda has returned, so action is captured by copy; a
    // reference would point at a dead parameter. The other captures are locals that outlast exec.
    const auto atFirstHandOver = [&](auto action) {
        whileSearching = std::make_unique<DuringEvents>(
            [&, action] {
                ui::SolverWindow *window = openedWindow(chooser);
                // False means not yet: the window can exist before its search is active.
                if (!window || !window->search().isActive())
                    return false;
                // Set before the action, so the report shows that the ending really met an active
                // search.
                searchWasRunning = true;
                action(*window);
                return true;
            },
            [&] { stopEverySearch(chooser); }, 100000, [&] { return openedWindow(chooser) != nullptr; });
    };

    // Runs once exec has started. An exit requested before the event loop is running would be
    // lost, and exec would then wait on.
    QTimer::singleShot(0, [&] {
        if (how == QLatin1String("Esc")) {
            QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_Escape);
        } else if (how == QLatin1String("Alt+X")) {
            // The key is read from the button because it follows the caption: the German
            // "&Beenden" has a different access key, although this ending is still called "Alt+X".
            QTest::keyClick(static_cast<QWidget *>(nullptr), mnemonicKey(chooser.cmdExit), Qt::AltModifier);
        } else if (how == QLatin1String("E&xit while the sequential search runs")) {
            // The callback has to be in place before the click that starts the search, since it
            // acts while that search is active.
            atFirstHandOver([&](ui::SolverWindow &) { QTest::mouseClick(chooser.cmdExit, Qt::LeftButton); });
            QTest::mouseClick(chooser.cmdSequential, Qt::LeftButton);
        } else if (how == QLatin1String("closing the chooser before a choice")) {
            chooser.close();
        } else if (how == QLatin1String("closing the random window while it searches")) {
            atFirstHandOver([](ui::SolverWindow &window) { window.close(); });
            QTest::mouseClick(chooser.cmdRandom, Qt::LeftButton);
        } else {
            // A string that matches no ending leaves the loop with status 2 instead of waiting
            // forever, so a misspelt row fails in the parent.
            std::printf("unknown=%s\n", qPrintable(how));
            QCoreApplication::exit(2);
        }
    });
    const int status = QApplication::exec();

    int visible = 0;
    int messageBoxes = 0;
    // topLevelWidgets also lists hidden windows. The chooser is still alive here and must be
    // hidden to give a count of 0, while a message box counts even when it is hidden.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        visible += window->isVisible() ? 1 : 0;
        messageBoxes += qobject_cast<QMessageBox *>(window) ? 1 : 0;
    }
    // Null when the program ended before a choice; searchActive is then printed as 0.
    const ui::SolverWindow *window = openedWindow(chooser);
    std::printf("status=%d\n", status);
    std::printf("programEnding=%d\n", ui::programEnding() ? 1 : 0);
    std::printf("visibleWindows=%d\n", visible);
    std::printf("messageBoxes=%d\n", messageBoxes);
    std::printf("searchWasRunning=%d\n", searchWasRunning ? 1 : 0);
    std::printf("searchActive=%d\n", window && window->search().isActive() ? 1 : 0);
    // Pushes the report out before the chooser is destroyed on return, so a crash during that
    // teardown cannot swallow it.
    std::fflush(stdout);
    return status;
}

// Splits each line at its first equals sign, so "status=0" gives "status" and "0". Lines with no
// name or no sign are skipped, a repeated name keeps its last value, and trimming drops a carriage
// return. A missing name later reads as an empty string, which matches neither "0" nor "1".
QMap<QString, QString> reportOf(const QByteArray &output)
{
    QMap<QString, QString> report;
    for (const QByteArray &line : output.split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0)
            report.insert(QString::fromUtf8(line.left(equals)), QString::fromUtf8(line.mid(equals + 1)).trimmed());
    }
    return report;
}

} // namespace

// Each slot builds its own chooser, so no window carries over between tests. Slots ending in _data
// supply the rows for the slot of the same name. As the class is declared in a source file, the
// moc output has to be included at the end.
class FrmIntroTest : public QObject {
    Q_OBJECT

private slots:
    void freshChooser()
    {
        ui::frmIntro chooser(std::nullopt, testOptions());
        QCOMPARE(chooser.objectName(), QStringLiteral("frmIntro"));
        QCOMPARE(chooser.windowTitle(), translated("Vantrel"));
        QCOMPARE(chooser.cmdRandom->objectName(), QStringLiteral("cmdRandom"));
        QCOMPARE(chooser.cmdSequential->objectName(), QStringLiteral("cmdSequential"));
        QCOMPARE(chooser.cmdExit->objectName(), QStringLiteral("cmdExit"));
        QCOMPARE(chooser.cmdRandom->text(), translated("Start &Random"));
        QCOMPARE(chooser.cmdSequential->text(), translated("Start &Sequential"));
        QCOMPARE(chooser.cmdExit->text(), translated("E&xit"));
        // The names drop the access keys' marks.
        QCOMPARE(accessibleName(chooser.cmdRandom), translated("Start &Random").remove(QLatin1Char('&')));
        QCOMPARE(accessibleName(chooser.cmdSequential), translated("Start &Sequential").remove(QLatin1Char('&')));
        QCOMPARE(accessibleName(chooser.cmdExit), translated("E&xit").remove(QLatin1Char('&')));
        // Comparing with translated() alone would also pass if both sides fell back to the source
        // text, so some captions are pinned literally.
        if (inGerman()) {
            QCOMPARE(chooser.cmdRandom->text(), QStringLiteral("&Zufallssuche"));
            QCOMPARE(chooser.cmdExit->text(), QStringLiteral("&Beenden"));
        } else {
            QCOMPARE(accessibleName(chooser.cmdRandom), QStringLiteral("Start Random"));
            QCOMPARE(accessibleName(chooser.cmdSequential), QStringLiteral("Start Sequential"));
            QCOMPARE(accessibleName(chooser.cmdExit), QStringLiteral("Exit"));
        }
        QVERIFY(chooser.cmdRandom->isDefault());

        // Fixed, without minimize or maximize box and without a task-bar entry.
        QCOMPARE(chooser.size(), QSize(185, 137));
        QCOMPARE(chooser.minimumSize(), chooser.maximumSize());
        const Qt::WindowFlags flags = chooser.windowFlags();
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        // Qt::Tool is made of several bits that other window types can contain too, so the whole
        // type is compared instead of testing a flag.
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
        // Only the boxes asked for, and the same minimum and maximum size for the window manager.
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QCOMPARE(chooser.minimumSize(), QSize(185, 137));

        // Three buttons as wide as the window, stacked to fill it.
        QCOMPARE(chooser.cmdRandom->geometry(), QRect(0, 0, 185, 41));
        // Each button starts 48 below the last, 41 of height and a gap of 7; the third ends at 96
        // + 41 = 137, the window's height.
        QCOMPARE(chooser.cmdSequential->geometry(), QRect(0, 48, 185, 41));
        QCOMPARE(chooser.cmdExit->geometry(), QRect(0, 96, 185, 41));

        QStringList order;
        QWidget *widget = chooser.cmdRandom;
        // The focus chain is a ring that also holds widgets Tab skips, such as the window itself.
        // The walk ends on returning to cmdRandom, and the limit of 50 keeps a broken ring from
        // looping forever.
        for (int step = 0; step < 50; ++step) {
            if (widget->focusPolicy() & Qt::TabFocus)
                order << widget->objectName();
            widget = widget->nextInFocusChain();
            if (widget == chooser.cmdRandom)
                break;
        }
        QCOMPARE(order, QStringList({QStringLiteral("cmdRandom"), QStringLiteral("cmdSequential"),
                                     QStringLiteral("cmdExit")}));

        chooser.showCentred();
        QVERIFY(QTest::qWaitForWindowActive(&chooser));
        QCOMPARE(QApplication::focusWidget(), chooser.cmdRandom);
    }

    // A window manager that minimizes or maximizes it anyway gets it back as it was: with
    // no task-bar entry a minimized chooser could not be found.
    void chooserComesBackWhenMinimizedOrMaximized_data()
    {
        QTest::addColumn<Qt::WindowState>("state");
        QTest::newRow("minimized") << Qt::WindowMinimized;
        QTest::newRow("maximized") << Qt::WindowMaximized;
    }
    void chooserComesBackWhenMinimizedOrMaximized()
    {
        QFETCH(Qt::WindowState, state);
        ui::frmIntro chooser(std::nullopt, testOptions());
        chooser.showCentred();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        // Taken after the window is exposed, so it holds the place where the window really ended
        // up.
        const QRect place = chooser.geometry();
        chooser.setWindowState(state);
        // The state must be seen to take effect first; otherwise the wait below would pass at once
        // without anything having been restored.
        QVERIFY(chooser.windowState() & state);
        QTRY_VERIFY_WITH_TIMEOUT(!(chooser.windowState() & state), 30000);
        QVERIFY(chooser.isVisible());
        QVERIFY(!chooser.isMinimized());
        QCOMPARE(chooser.geometry(), place);
        QCOMPARE(chooser.size(), QSize(185, 137));
    }

    // The chooser stays open, start buttons disabled and Exit live, until the first
    // search stops; then it closes for good.
    void startKeysOpenTheirSolverWindow_data()
    {
        // accessKeyOf: the button whose access key Alt presses (Alt+R, Alt+S in English), or
        // none for the key given.
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("accessKeyOf");
        QTest::addColumn<QString>("opens");
        QTest::newRow("Enter") << int(Qt::Key_Return) << QString() << QStringLiteral("frmMainR");
        QTest::newRow("Alt+R") << 0 << QStringLiteral("cmdRandom") << QStringLiteral("frmMainR");
        QTest::newRow("Alt+S") << 0 << QStringLiteral("cmdSequential") << QStringLiteral("frmMainS");
    }
    void startKeysOpenTheirSolverWindow()
    {
        QFETCH(int, key);
        QFETCH(QString, accessKeyOf);
        QFETCH(QString, opens);
        ui::frmIntro chooser{std::optional<std::uint32_t>(Seed), testOptions()};
        chooser.showCentred();
        QVERIFY(QTest::qWaitForWindowActive(&chooser));
        Qt::KeyboardModifiers modifiers;
        if (!accessKeyOf.isEmpty()) {
            // Replaces the row's 0 with the access key of the current language; the check below
            // pins R and S for English.
            key = mnemonicKey(chooser.findChild<QPushButton *>(accessKeyOf));
            modifiers = Qt::AltModifier;
            if (!inGerman())
                QCOMPARE(key, accessKeyOf == QLatin1String("cmdRandom") ? int(Qt::Key_R) : int(Qt::Key_S));
        }

        // The three flags start at the values that fail the checks below, so a callback that never
        // ran cannot pass for a good result.
        bool chooserVisible = false;
        bool startButtonsEnabled = true;
        bool exitEnabled = false;
        DuringEvents stopTheSearch(
            [&] {
                ui::SolverWindow *window = openedWindow(chooser);
                if (!window || !window->search().isActive())
                    return false;
                // Read before the stop, because the first stop closes the chooser and these values
                // would no longer describe the running search.
                chooserVisible = chooser.isVisible();
                startButtonsEnabled = chooser.cmdRandom->isEnabled() || chooser.cmdSequential->isEnabled();
                exitEnabled = chooser.cmdExit->isEnabled();
                clickStop(*window);
                return true;
            },
            [&] { stopEverySearch(chooser); }, 100000, [&] { return openedWindow(chooser) != nullptr; });
        // To the focus widget, as a key press goes.
        QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key(key), modifiers);
        // An access key clicks its button once the press has been shown.
        QTRY_VERIFY(stopTheSearch.done());

        ui::SolverWindow *window = openedWindow(chooser);
        QVERIFY(window);
        QCOMPARE(window->objectName(), opens);
        // Needed on its own because openedWindow would hide a sequential window behind a random
        // one.
        QVERIFY(!(chooser.randomWindow() && chooser.sequentialWindow()));
        QVERIFY(window->isVisible());
        QCOMPARE(window->cmdStopStart->text(), startCaption());
        QVERIFY(chooserVisible);
        QVERIFY(!startButtonsEnabled);
        QVERIFY(exitEnabled);
        QVERIFY(!chooser.isVisible());

        // A later run of the same search goes on without the chooser.
        QVERIFY(runUntil(*window, [] { return true; }));
        QVERIFY(!chooser.isVisible());
    }

    void otherStartButtonDoesNothingWhileASearchRuns()
    {
        ui::frmIntro chooser{std::optional<std::uint32_t>(Seed), testOptions()};
        chooser.showCentred();
        // Should the random search start after all, it is stopped again at once.
        DuringEvents stopANestedSearch(
            [&] {
                if (!chooser.randomWindow() || !chooser.randomWindow()->search().isActive())
                    return false;
                clickStop(*chooser.randomWindow());
                return true;
            },
            [] {}, 1000000);
        // Clicks the other button before stopping, while the chooser is still open. The callback
        // above is set up first so that a random search started by this click would not run on
        // unstopped.
        DuringEvents tryTheOtherButton(
            [&] {
                if (!chooser.sequentialWindow() || !chooser.sequentialWindow()->search().isActive())
                    return false;
                QTest::mouseClick(chooser.cmdRandom, Qt::LeftButton);
                clickStop(*chooser.sequentialWindow());
                return true;
            },
            [&] { stopEverySearch(chooser); });
        QTest::mouseClick(chooser.cmdSequential, Qt::LeftButton);

        // Checked straight after the click with no waiting: the test relies on the click returning
        // only once the search has been stopped.
        QVERIFY(tryTheOtherButton.done());
        QVERIFY(!stopANestedSearch.done());
        QVERIFY(chooser.randomWindow() == nullptr);
        QVERIFY(chooser.sequentialWindow());
        QCOMPARE(chooser.sequentialWindow()->cmdStopStart->text(), startCaption());
        QVERIFY(!chooser.isVisible());
    }

    void strayKeysInTheChooserLeaveARunningSearchAlone()
    {
        ui::frmIntro chooser{std::optional<std::uint32_t>(Seed), testOptions()};
        chooser.showCentred();
        bool pressed = false;
        DuringEvents pressKeys(
            [&] {
                if (!chooser.randomWindow() || !chooser.randomWindow()->search().isActive())
                    return false;
                // The start buttons are disabled now: Enter and Space must not reach Exit.
                QWidget *target = chooser.focusWidget() ? chooser.focusWidget() : &chooser;
                QTest::keyClick(target, Qt::Key_Return);
                // Focus is looked up again because the first key may have moved it; with no focus
                // widget the key goes to the chooser itself.
                QTest::keyClick(chooser.focusWidget() ? chooser.focusWidget() : &chooser, Qt::Key_Space);
                pressed = true;
                // If a key did reach Exit, the program is already ending, and the check after the
                // search reports it.
                if (!ui::programEnding())
                    clickStop(*chooser.randomWindow());
                return true;
            },
            [&] { stopEverySearch(chooser); });
        // Sent to the chooser itself, where Enter triggers the default button, cmdRandom.
        QTest::keyClick(&chooser, Qt::Key_Return);

        QVERIFY(pressed);
        QVERIFY(!ui::programEnding());
        QCOMPARE(chooser.randomWindow()->cmdStopStart->text(), startCaption());
    }

    void endingTheProgram_data()
    {
        // Each text must equal one compared in endTheProgramBy, letter for letter. The second
        // column is the searchWasRunning value expected back, which shows that the ending came at
        // the intended moment.
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("duringASearch");
        QTest::newRow("Esc") << QStringLiteral("Esc") << false;
        QTest::newRow("Alt+X") << QStringLiteral("Alt+X") << false;
        QTest::newRow("Exit while searching") << QStringLiteral("E&xit while the sequential search runs") << true;
        QTest::newRow("chooser closed") << QStringLiteral("closing the chooser before a choice") << false;
        QTest::newRow("solver window closed") << QStringLiteral("closing the random window while it searches") << true;
    }
    void endingTheProgram()
    {
        QFETCH(QString, how);
        QFETCH(bool, duringASearch);
        const reliability::ChildRun child =
            reliability::runChild(QCoreApplication::applicationFilePath(), {QString::fromLatin1(EndArgument), how});
        // Exit status 0 and nothing on standard error.
        const QString faults = child.faults();
        // Checked before the report, so a child that crashed or complained is shown by its own
        // faults and not by missing values.
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
        const QMap<QString, QString> report = reportOf(child.out);
        QCOMPARE(report.value(QStringLiteral("status")), QStringLiteral("0"));
        QCOMPARE(report.value(QStringLiteral("programEnding")), QStringLiteral("1"));
        QCOMPARE(report.value(QStringLiteral("visibleWindows")), QStringLiteral("0"));
        QCOMPARE(report.value(QStringLiteral("messageBoxes")), QStringLiteral("0"));
        QCOMPARE(report.value(QStringLiteral("searchWasRunning")), duringASearch ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(report.value(QStringLiteral("searchActive")), QStringLiteral("0"));
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    initWindowTest();
    // Branches off after the shared set-up, so the child runs under the same conditions as the
    // tests, and before Qt Test, which would try to read the ending argument as one of its own
    // options.
    if (argc == 3 && qstrcmp(argv[1], EndArgument) == 0)
        return endTheProgramBy(QString::fromLocal8Bit(argv[2]));
    FrmIntroTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "frmintro_test.moc"
