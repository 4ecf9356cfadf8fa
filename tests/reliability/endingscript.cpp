// Drives the real program from the inside as a user would, to one state, and ends it there.
// The ending test loads this library into build/app/vantrel with LD_PRELOAD and names the
// case on the program's command line, which the program itself ignores:
//
//     vantrel --ending-case <window>:<state>:<ending>
//
// window: S (Start Sequential), R (Start Random) or - (none). state: chooser (nothing chosen
// yet), setup (a caption "Initializing..." is up), running, resumed (Stop and Start handled
// in one go, the search went on), stopped, nested (inside the Start after a Stop),
// chooserClosed (the chooser closed by its close box while the first search runs),
// chooserClosedStopped (that, then a Stop). ending: closeS, closeR (the window system closes
// the window), exit (a click on E&xit), altX, escape, closeChooser.
//
// Each step is taken when the program hands over to Qt: the script posts itself an event,
// handled at the next pass of whichever event loop runs, the search's pumps included. It
// prints "ending: <case>" on standard output just before the ending action, and writes to
// standard error only when the program did not behave.

// own
#include "windowsystem.h"

// Qt
#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWidget>

// Std
#include <cstdio>

namespace {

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

using vantrel::reliability::closeFromTheWindowSystem;

class Script : public QObject {
public:
    Script(const QString &name, const QStringList &parts)
        : name_(name), window_(parts.value(0)), state_(parts.value(1)), ending_(parts.value(2))
    {
    }

    void post() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }

protected:
    void customEvent(QEvent *) override { tick(); }

private:
    enum class Phase { Start, Opening, Running, Resumed, ChooserClosed, Stopping, Stopped, Nested, Activating, Ended };

    QWidget *solver() const { return topLevel(window_ == QLatin1String("S") ? "frmMainS" : "frmMainR"); }
    QAbstractButton *stopStart() const { return button(solver(), "cmdStopStart"); }

    void click(QAbstractButton *b)
    {
        if (!b || !b->isVisible() || !b->isEnabled()) {
            fail(QStringLiteral("the button to click is not there"));
            return;
        }
        b->window()->activateWindow();
        QTest::mouseClick(b, Qt::LeftButton);
    }

    void fail(const QString &what)
    {
        if (phase_ == Phase::Ended)
            return;
        phase_ = Phase::Ended;
        std::fprintf(stderr, "ending script, case %s: %s\n", qPrintable(name_), qPrintable(what));
        std::fflush(stderr);
        QCoreApplication::exit(9);
    }

    void tick()
    {
        if (phase_ == Phase::Ended)
            return;
        post();
        QWidget *chooser = topLevel("frmIntro");
        switch (phase_) {
        case Phase::Start:
            if (!chooser || !chooser->isVisible()) {
                fail(QStringLiteral("no chooser at start-up"));
                return;
            }
            if (state_ == QLatin1String("chooser")) {
                end();
                return;
            }
            phase_ = Phase::Opening;
            click(button(chooser, window_ == QLatin1String("S") ? "cmdSequential" : "cmdRandom"));
            // The chooser's click returns with the first load.
            if (phase_ == Phase::Ended)
                return;
            if (phase_ != Phase::Stopping) {
                fail(QStringLiteral("the first load returned without a Stop"));
                return;
            }
            if (chooser->isVisible()) {
                fail(QStringLiteral("the chooser is still open after the first Stop"));
                return;
            }
            phase_ = Phase::Stopped;
            count_ = 0;
            return;
        case Phase::Opening:
            if (!solver())
                return;
            if (solver()->windowTitle().startsWith(QLatin1String("Initializing"))) {
                if (state_ == QLatin1String("setup"))
                    end();
                return;
            }
            phase_ = Phase::Running;
            count_ = 0;
            return;
        case Phase::Running:
            if (++count_ < 20)
                return;
            if (state_ == QLatin1String("running")) {
                end();
            } else if (state_ == QLatin1String("setup")) {
                fail(QStringLiteral("the set-up passed without a hand-over"));
            } else if (state_ == QLatin1String("resumed")) {
                click(stopStart());
                click(stopStart());
                phase_ = Phase::Resumed;
                count_ = 0;
            } else if (state_ == QLatin1String("stopped") || state_ == QLatin1String("nested")) {
                phase_ = Phase::Stopping;
                click(stopStart());
            } else if (state_.startsWith(QLatin1String("chooserClosed"))) {
                closeFromTheWindowSystem(chooser);
                phase_ = Phase::ChooserClosed;
                count_ = 0;
            } else {
                fail(QStringLiteral("unknown state"));
            }
            return;
        case Phase::Resumed:
            if (stopStart()->text() != QLatin1String("&Stop")) {
                fail(QStringLiteral("Stop and Start left the caption ") + stopStart()->text());
                return;
            }
            if (++count_ >= 20)
                end();
            return;
        case Phase::ChooserClosed:
            if (++count_ < 20)
                return;
            if (chooser->isVisible() || !solver()->isVisible()) {
                fail(QStringLiteral("closing the chooser during the search closed more or less than the chooser"));
                return;
            }
            if (state_ == QLatin1String("chooserClosed")) {
                end();
            } else {
                phase_ = Phase::Stopping;
                click(stopStart());
            }
            return;
        case Phase::Stopping: return;
        case Phase::Stopped:
            if (++count_ < 5)
                return;
            if (state_ == QLatin1String("nested")) {
                phase_ = Phase::Nested;
                count_ = 0;
                click(stopStart()); // Start: the search runs inside this click
                if (phase_ != Phase::Ended)
                    fail(QStringLiteral("the Start returned without a Stop"));
                return;
            }
            end();
            return;
        case Phase::Nested:
            if (++count_ >= 20)
                end();
            return;
        case Phase::Activating:
            // Alt+X reaches the chooser's E&xit only while the chooser is the active window.
            if (QApplication::activeWindow() == chooser) {
                announce();
                QTest::keyClick(chooser, Qt::Key_X, Qt::AltModifier);
            } else if (++count_ > 200) {
                fail(QStringLiteral("the chooser never became the active window"));
            }
            return;
        case Phase::Ended: return;
        }
    }

    void announce()
    {
        phase_ = Phase::Ended;
        std::printf("ending: %s\n", qPrintable(name_));
        std::fflush(stdout);
    }

    void end()
    {
        QWidget *chooser = topLevel("frmIntro");
        if (ending_ == QLatin1String("closeS") || ending_ == QLatin1String("closeR")) {
            QWidget *window = topLevel(ending_ == QLatin1String("closeS") ? "frmMainS" : "frmMainR");
            if (!window || !window->isVisible()) {
                fail(QStringLiteral("the window to close is not open"));
                return;
            }
            announce();
            closeFromTheWindowSystem(window);
        } else if (ending_ == QLatin1String("exit")) {
            QAbstractButton *exit = button(chooser, "cmdExit");
            if (!exit || !exit->isVisible()) {
                fail(QStringLiteral("E&xit is not on the screen"));
                return;
            }
            announce();
            click(exit);
        } else if (ending_ == QLatin1String("escape")) {
            if (!chooser || !chooser->isVisible()) {
                fail(QStringLiteral("the chooser is not open"));
                return;
            }
            announce();
            QWidget *focus = chooser->focusWidget();
            QTest::keyClick(focus ? focus : chooser, Qt::Key_Escape);
        } else if (ending_ == QLatin1String("closeChooser")) {
            announce();
            closeFromTheWindowSystem(chooser);
        } else if (ending_ == QLatin1String("altX")) {
            if (!chooser || !chooser->isVisible()) {
                fail(QStringLiteral("the chooser is not open"));
                return;
            }
            phase_ = Phase::Activating;
            count_ = 0;
            chooser->raise();
            chooser->activateWindow();
        } else {
            fail(QStringLiteral("unknown ending"));
        }
    }

    QString name_;
    QString window_;
    QString state_;
    QString ending_;
    Phase phase_ = Phase::Start;
    int count_ = 0;
};

void startScript()
{
    const QStringList arguments = QCoreApplication::arguments();
    const qsizetype at = arguments.indexOf(QStringLiteral("--ending-case"));
    if (at < 0 || at + 1 >= arguments.size())
        return;
    const QString name = arguments[at + 1];
    auto *script = new Script(name, name.split(QLatin1Char(':')));
    script->post();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startScript)
