// Drives the real program from the inside as a user would, to one state, and ends it there.
// The ending test loads this library into build/app/vantrel with LD_PRELOAD and names the
// case in the environment, which the program itself ignores:
//
//     VANTREL_ENDING_CASE=<window>:<state>:<ending> [VANTREL_SAVE_TO=<path>] vantrel
//
// window: S (Start Sequential), R (Start Random), F (none: the program was started with a
// file of VANTREL_OPEN_ROWS plays, and shows the random window at once) or - (none). state: chooser (nothing chosen
// yet), setup (a caption "Initializing..." is up), running, resumed (Stop and Start handled
// in one go, the search went on), stopped, nested (inside the Start after a Stop),
// chooserClosed (the chooser closed by its close box while the first search runs),
// chooserClosedStopped (that, then a Stop), opened (F only: the file's plays in the list,
// and the search gone on past them), saving (Save Plays As… on the list's context
// menu, the file dialog answered with the path in VANTREL_SAVE_TO, the save under way: its
// writer is held in its first sync to disk until the ending action is taken). ending: closeS,
// closeR (the window system closes the window), exit (a click on E&xit), altX, escape,
// closeChooser, closeRThenCancel (closeR, then a click on the save's Cancel).
//
// Each step is taken when the program hands over to Qt (see scriptdriver.h). The script
// prints "ending: <case>" on standard output just before the ending action, and writes to
// standard error only when the program did not behave.

// own
#include "scriptdriver.h"
#include "windowsystem.h"

// Qt
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QWidget>

// Std
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>

// POSIX
#include <dlfcn.h>
#include <unistd.h>

namespace {

// The program's syncs to disk, held while the gate is shut: a save's writer then waits in
// its first sync, so that the save is certainly under way at the ending, on any machine.
struct SyncGate {
    std::mutex mutex;
    std::condition_variable opened;
    bool shut = false;
    bool held = false; // a sync waits, or has waited
};
SyncGate &syncGate()
{
    static SyncGate gate;
    return gate;
}
void shutSyncs()
{
    const std::lock_guard lock(syncGate().mutex);
    syncGate().shut = true;
}
void openSyncs()
{
    {
        const std::lock_guard lock(syncGate().mutex);
        syncGate().shut = false;
    }
    syncGate().opened.notify_all();
}
bool syncHeld()
{
    const std::lock_guard lock(syncGate().mutex);
    return syncGate().held;
}

using vantrel::reliability::closeFromTheWindowSystem;
using vantrel::reliability::ScriptDriver;

QWidget *topLevel(const char *name)
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        if (window->objectName() == QLatin1String(name))
            return window;
    return nullptr;
}

QAbstractButton *button(QWidget *window, const char *name)
{
    return window ? window->findChild<QAbstractButton *>(QLatin1String(name)) : nullptr;
}

QWidget *chooser() { return topLevel("frmIntro"); }

// One case: the steps to its state, then its ending.
class EndingCase {
public:
    EndingCase(const QString &name, const QStringList &parts)
        : driver_(name), window_(parts.value(0)), state_(parts.value(1)), ending_(parts.value(2))
    {
        build();
    }
    void start() { driver_.start(); }

private:
    QWidget *solver() const { return topLevel(window_ == QLatin1String("S") ? "frmMainS" : "frmMainR"); }
    bool isOpen(const QWidget *window) const { return window && window->isVisible(); }
    QAbstractButton *stopStart() const { return button(solver(), "cmdStopStart"); }
    bool is(const char *state) const { return state_ == QLatin1String(state); }
    // The program's texts in its language, as its windows show them.
    static QString text(const char *english) { return QCoreApplication::translate("vantrel::ui::Texts", english); }
    bool initializing() const
    {
        const QString title = solver()->windowTitle();
        return title == text("Initializing jump list...") || title == text("Initializing start rotationals list...") ||
               title == text("Initializing rotationals list...");
    }

    void click(QAbstractButton *b)
    {
        if (!b || !b->isVisible() || !b->isEnabled()) {
            driver_.fail(QStringLiteral("the button to click is not there"));
            return;
        }
        b->window()->activateWindow();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void failUnless(bool holds, const char *otherwise)
    {
        if (!holds)
            driver_.fail(QString::fromLatin1(otherwise));
    }

    void build()
    {
        if (window_ == QLatin1String("F")) {
            buildOpened();
            return;
        }
        driver_.then([this] { failUnless(chooser() && chooser()->isVisible(), "no chooser at start-up"); });
        if (is("chooser")) {
            addEnding();
            return;
        }
        // The chooser's click returns with the first load, after a Stop.
        driver_.then([this] {
            click(button(chooser(), window_ == QLatin1String("S") ? "cmdSequential" : "cmdRandom"));
            firstLoadReturned_ = true;
            driver_.expectAt(afterFirstLoad_, "the first load returned without a Stop");
            if (!driver_.ended())
                failUnless(!chooser()->isVisible(), "the chooser is still open after the first Stop");
        });
        if (is("setup")) {
            driver_.when([this] { return solver() != nullptr; },
                         [this] { failUnless(initializing(), "the set-up passed without a hand-over"); });
            addEnding();
            return;
        }
        driver_.when([this] { return solver() && !initializing(); }, {});
        if (is("running")) {
            driver_.after(20, {});
            addEnding();
        } else if (is("resumed")) {
            driver_.after(20, [this] {
                click(stopStart());
                click(stopStart());
            });
            for (int i = 0; i < 20; ++i)
                driver_.then([this] {
                    if (stopStart()->text() != text("&Stop"))
                        driver_.fail(QStringLiteral("Stop and Start left the caption ") + stopStart()->text());
                });
            addEnding();
        } else if (is("saving")) {
            // Enough plays that the file passes a few megabytes, where the writer syncs first.
            driver_.when([this] { return listRows() >= 100000; }, {});
            driver_.now([this] {
                shutSyncs();
                chooseSave();
            });
            driver_.when([] { return qobject_cast<QFileDialog *>(QApplication::activeModalWidget()) != nullptr; },
                         [this] { answerFileDialog(); });
            // Rows written, and the writer held in a sync.
            driver_.when([this] {
                const auto *progress = solver()->findChild<QProgressDialog *>();
                return syncHeld() && progress && progress->value() > 0;
            }, {});
            if (ending_ == QLatin1String("closeRThenCancel")) {
                // The window stays for the save, which shows at once with its Cancel.
                driver_.now([this] { closeFromTheWindowSystem(solver()); });
                driver_.when([this] {
                    const auto *progress = solver()->findChild<QProgressDialog *>();
                    return progress && progress->isVisible() && solver()->isVisible();
                }, [this] {
                    auto *progress = solver()->findChild<QProgressDialog *>();
                    auto *cancel = progress->findChild<QPushButton *>();
                    failUnless(cancel != nullptr, "the save's progress has no Cancel");
                    if (driver_.ended())
                        return;
                    driver_.announce();
                    click(cancel);
                    openSyncs();
                });
                return;
            }
            addEnding();
        } else if (is("stopped") || is("nested") || state_.startsWith(QLatin1String("chooserClosed"))) {
            if (state_.startsWith(QLatin1String("chooserClosed"))) {
                driver_.after(20, [] { closeFromTheWindowSystem(chooser()); });
                driver_.after(20, [this] {
                    failUnless(!chooser()->isVisible() && solver()->isVisible(),
                               "closing the chooser during the search closed more or less than the chooser");
                });
                if (is("chooserClosed")) {
                    addEnding();
                    return;
                }
                driver_.now([this] { click(stopStart()); });
            } else {
                driver_.after(20, [this] { click(stopStart()); });
            }
            // The search returns by itself after the Stop; then the chooser's click returns.
            afterFirstLoad_ = driver_.next();
            driver_.when([this] { return firstLoadReturned_; }, {});
            driver_.after(5, {});
            if (is("nested")) {
                driver_.now([this] {
                    click(stopStart()); // Start: the search runs inside this click
                    failUnless(driver_.ended(), "the Start returned without a Stop");
                });
                driver_.after(20, {});
            }
            addEnding();
        } else {
            driver_.now([this] { driver_.fail(QStringLiteral("unknown state")); });
        }
    }

    // Started with a file: no chooser, the random window with the file's plays, then its own.
    void buildOpened()
    {
        const int rows = qEnvironmentVariableIntValue("VANTREL_OPEN_ROWS");
        driver_.when([this] { return isOpen(solver()); }, [this] {
            failUnless(!isOpen(chooser()), "the chooser is open beside the window of the file");
        });
        if (!is("opened")) {
            driver_.now([this] { driver_.fail(QStringLiteral("unknown state")); });
            return;
        }
        driver_.when([this, rows] { return rows > 0 && listRows() > rows + 100; }, [this] {
            failUnless(stopStart()->text() == text("&Stop"), "the search is not running after the file");
            // A refusal's message stays until it is read.
            failUnless(!solver()->findChild<QMessageBox *>(QStringLiteral("openFailedBox")), "the file was refused");
        });
        driver_.after(20, {});
        addEnding();
    }

    int listRows() const
    {
        auto *list = solver()->findChild<QAbstractItemView *>(QStringLiteral("lsvPlays"));
        return list && list->model() ? list->model()->rowCount() : 0;
    }

    // The list's context menu, then a click on its entry "Save Plays As…".
    void chooseSave()
    {
        auto *list = solver()->findChild<QAbstractItemView *>(QStringLiteral("lsvPlays"));
        QWidget *viewport = list ? list->viewport() : nullptr;
        failUnless(viewport != nullptr, "no list of plays");
        if (driver_.ended())
            return;
        const QPoint at(viewport->width() / 2, viewport->height() / 2);
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QCoreApplication::sendEvent(viewport, &request);
        auto *menu = list->findChild<QMenu *>(QStringLiteral("lsvPlaysMenu"));
        QAction *save = menu ? menu->findChild<QAction *>(QStringLiteral("actSavePlays")) : nullptr;
        if (!save)
            for (QAction *action : menu ? menu->actions() : QList<QAction *>())
                if (action->objectName() == QLatin1String("actSavePlays"))
                    save = action;
        failUnless(menu && menu->isVisible() && save && save->isEnabled(), "no menu entry to save the plays");
        if (driver_.ended())
            return;
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(save).center());
    }

    void answerFileDialog()
    {
        const QString path = qEnvironmentVariable("VANTREL_SAVE_TO");
        failUnless(!path.isEmpty(), "no VANTREL_SAVE_TO path");
        if (driver_.ended())
            return;
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        // Typed into the name's box over the name offered, as a user types a whole path.
        if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            name->setText(path);
        else
            dialog->selectFile(path);
        static_cast<QDialog *>(dialog)->accept(); // as the dialog's Save button does
    }

    // The ending, at the same hand-over as the step before.
    void addEnding()
    {
        if (ending_ == QLatin1String("altX")) {
            driver_.now([this] {
                failUnless(chooser() && chooser()->isVisible(), "the chooser is not open");
                if (driver_.ended())
                    return;
                chooser()->raise();
                chooser()->activateWindow();
            });
            // Alt+X (E&xit's access key in English) reaches the chooser's Exit only while the
            // chooser is the active window.
            driver_.when([] { return QApplication::activeWindow() == chooser(); },
                         [this] {
                             driver_.announce();
                             const QKeySequence exitKey = QKeySequence::mnemonic(button(chooser(), "cmdExit")->text());
                             QTest::keyClick(chooser(), exitKey.isEmpty() ? Qt::Key_X : exitKey[0].key(), Qt::AltModifier);
                             openSyncs();
                         },
                         [this] { failUnless(++waits_ <= 200, "the chooser never became the active window"); });
            return;
        }
        driver_.now([this] {
            end();
            // A save held for the ending goes on now: the program must wait for it.
            openSyncs();
        });
    }

    void end()
    {
        QWidget *intro = chooser();
        if (ending_ == QLatin1String("closeS") || ending_ == QLatin1String("closeR")) {
            QWidget *window = topLevel(ending_ == QLatin1String("closeS") ? "frmMainS" : "frmMainR");
            endBy(window && window->isVisible(), "the window to close is not open",
                  [window] { closeFromTheWindowSystem(window); });
        } else if (ending_ == QLatin1String("exit")) {
            QAbstractButton *exit = button(intro, "cmdExit");
            endBy(exit && exit->isVisible(), "E&xit is not on the screen", [this, exit] { click(exit); });
        } else if (ending_ == QLatin1String("escape")) {
            endBy(intro && intro->isVisible(), "the chooser is not open", [intro] {
                QWidget *focus = intro->focusWidget();
                QTest::keyClick(focus ? focus : intro, Qt::Key_Escape);
            });
        } else if (ending_ == QLatin1String("closeChooser")) {
            driver_.announce();
            closeFromTheWindowSystem(intro);
        } else {
            driver_.fail(QStringLiteral("unknown ending"));
        }
    }

    // Ends the program with act once what it acts on is there, said first so that the ending
    // is timed from it; nothing when a failure has ended the run already.
    void endBy(bool ready, const char *notReady, const std::function<void()> &act)
    {
        failUnless(ready, notReady);
        if (driver_.ended())
            return;
        driver_.announce();
        act();
    }

    ScriptDriver driver_;
    QString window_;
    QString state_;
    QString ending_;
    bool firstLoadReturned_ = false;
    std::size_t afterFirstLoad_ = 0;
    int waits_ = 0;
};

void startScript()
{
    // The program reads its command line with a QCoreApplication before it makes its
    // QApplication; the script drives the windows of the second.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    const QString name = qEnvironmentVariable("VANTREL_ENDING_CASE");
    if (name.isEmpty())
        return;
    auto *script = new EndingCase(name, name.split(QLatin1Char(':')));
    script->start();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startScript)

namespace {

// Whether the file open as fd is in the folder of VANTREL_SAVE_TO, the save's (its unnamed
// file too, which the system names after the folder): Qt syncs its own files as well, such
// as the file dialog's settings, on the window's thread.
bool inSaveFolder(int fd)
{
    const QByteArray target = qgetenv("VANTREL_SAVE_TO");
    const qsizetype slash = target.lastIndexOf('/');
    if (slash <= 0)
        return false;
    char path[4096];
    const ssize_t length = readlink(QByteArray("/proc/self/fd/" + QByteArray::number(fd)).constData(), path, sizeof path);
    return length > slash && QByteArray(path, length).startsWith(target.left(slash + 1));
}

} // namespace

// In place of the C library's, for every sync of the program: a sync of the save's file waits
// while the gate is shut, for a minute at most (a hang guard should the script fail before
// it opens the gate).
extern "C" int fdatasync(int fd)
{
    if (inSaveFolder(fd)) {
        SyncGate &gate = syncGate();
        std::unique_lock lock(gate.mutex);
        if (gate.shut) {
            gate.held = true;
            gate.opened.wait_for(lock, std::chrono::minutes(1), [&gate] { return !gate.shut; });
        }
    }
    using Sync = int (*)(int);
    static const auto next = reinterpret_cast<Sync>(dlsym(RTLD_NEXT, "fdatasync"));
    return next ? next(fd) : 0;
}
