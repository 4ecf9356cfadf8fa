// own
#include "frmintro.h"
#include "controls.h"
#include "fonts.h"
#include "frmmainr.h"
#include "frmmains.h"
#include "programend.h"
#include "texts.h"
#include "twips.h"

// platform
#include "platform/workerthreads.h"

// Qt
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

namespace vantrel::ui {

namespace {

QPushButton *makeChooserButton(QWidget *parent, const char *name, const QString &text, int top)
{
    QPushButton *button = makeButton(parent, name, text, twipsRect(0, top, 2772, 612));
    button->setFont(sansFont(13.8, true));
    // Enter presses the focused button, and the default one elsewhere.
    button->setAutoDefault(true);
    return button;
}

} // namespace

frmIntro::frmIntro(std::optional<std::uint32_t> randomSeed, const SolverOptions &windows, QWidget *parent)
    // A tool window: a fixed frame with a close box only, and no task-bar entry.
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      randomSeed_(randomSeed), windows_(windows)
{
    setObjectName(QStringLiteral("frmIntro"));
    setWindowTitle(Texts::title());
    setFixedSize(px(2772), px(2052));
    setSizeGripEnabled(false);

    cmdRandom = makeChooserButton(this, "cmdRandom", Texts::startRandom(), 0);
    cmdSequential = makeChooserButton(this, "cmdSequential", Texts::startSequential(), 720);
    cmdExit = makeChooserButton(this, "cmdExit", Texts::exit(), 1440);
    cmdRandom->setDefault(true);
    setTabOrder(cmdRandom, cmdSequential);
    setTabOrder(cmdSequential, cmdExit);

    connect(cmdRandom, &QPushButton::clicked, this, [this] { cmdRandom_Click(); });
    connect(cmdSequential, &QPushButton::clicked, this, [this] { cmdSequential_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
}

frmIntro::~frmIntro() = default;

void frmIntro::showCentred()
{
    centreOnScreen(*this);
    show();
    activateWindow();
    cmdRandom->setFocus();
}

void frmIntro::start(SolverWindow &window)
{
    cmdRandom->setEnabled(false);
    cmdSequential->setEnabled(false);
    // The focus would pass to Exit, the one live button, where a stray Enter or Space
    // would end the program and lose the search; it stays on the chooser instead.
    if (focusWidget() == cmdExit || !focusWidget())
        setFocus(Qt::OtherFocusReason);
    window.showFromChooser();
    if (programEnding())
        return;
    hide();
}

void frmIntro::cmdRandom_Click()
{
    if (programEnding() || !cmdRandom->isEnabled())
        return;
    if (!random_)
        random_ = std::make_unique<frmMainR>(randomSeed_, DefaultWorkers(), windows_);
    start(*random_);
}

void frmIntro::cmdSequential_Click()
{
    if (programEnding() || !cmdSequential->isEnabled())
        return;
    if (!sequential_)
        sequential_ = std::make_unique<frmMainS>(windows_);
    start(*sequential_);
}

// Once a save under way is written.
void frmIntro::cmdExit_Click() { endProgramWhenDone(); }

void frmIntro::keyPressEvent(QKeyEvent *event)
{
    // Exit is the cancel button: Esc ends the program wherever the focus is.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        cmdExit_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmIntro::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // Some window managers offer to minimize or maximize any window. Minimized, with no
    // task-bar entry, the chooser could not be found again, so it comes straight back.
    constexpr Qt::WindowStates Lost = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    if (event->type() == QEvent::WindowStateChange && (windowState() & Lost)) {
        QTimer::singleShot(0, this, [this, Lost] {
            if (!programEnding() && isVisible() && (windowState() & Lost))
                showNormal();
        });
    }
}

void frmIntro::reject() { cmdExit_Click(); }

void frmIntro::closeEvent(QCloseEvent *event)
{
    // The chooser simply closes; with no solver window open, nothing of the program is left.
    event->accept();
    const bool solverOpen = (random_ && random_->isLoaded()) || (sequential_ && sequential_->isLoaded());
    if (!solverOpen)
        endProgram();
}

} // namespace vantrel::ui
