// own
#include "openplays.h"
#include "controls.h"
#include "playlistactions.h"
#include "programend.h"
#include "solverwindow.h"
#include "texts.h"

// search
#include "search/randomsearch.h"

// text
#include "text/playexport.h"

// Qt
#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QProgressDialog>

// Std
#include <algorithm>
#include <span>

namespace vantrel::ui {

OpenPlays::OpenPlays(SolverWindow &window, RandomSearch &search) : QObject(&window), window_(window), search_(search)
{
    action_ = addWindowAction(window, this, Texts::openPlays(), "actOpenPlays", QKeySequence::Open);
    connect(action_, &QAction::triggered, this, &OpenPlays::openPlays);

    waitForTables_.setInterval(16);
    connect(&waitForTables_, &QTimer::timeout, this, &OpenPlays::startWhenReady);
    adding_.setInterval(0);
    connect(&adding_, &QTimer::timeout, this, &OpenPlays::addSome);
    refreshing_.setInterval(0);
    connect(&refreshing_, &QTimer::timeout, this, [this] {
        if (programEnding() || search_.isActive() || !window_.bringPartUpToDate())
            refreshing_.stop();
    });
    updateAction();
}

OpenPlays::~OpenPlays() = default;

void OpenPlays::updateAction() { action_->setEnabled(!busy() && !dialog_); }

void OpenPlays::openPlays()
{
    if (programEnding() || programEndPending() || busy() || dialog_)
        return;
    if (chooser_) {
        openFile(chooser_(&window_));
        return;
    }
    // Opened, not run: QFileDialog::getOpenFileName would hold a running search until it closed.
    dialog_ = new QFileDialog(&window_, Texts::openDialogTitle(), PlayListActions::saveFolder(), Texts::saveFilters());
    dialog_->setObjectName(QStringLiteral("openDialog"));
    dialog_->setAcceptMode(QFileDialog::AcceptOpen);
    dialog_->setFileMode(QFileDialog::ExistingFile);
    dialog_->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog_, &QFileDialog::fileSelected, this, &OpenPlays::openFile);
    connect(dialog_, &QDialog::finished, this, [this] {
        dialog_ = nullptr;
        updateAction();
    });
    updateAction();
    dialog_->open();
}

void OpenPlays::openFile(const QString &fileName)
{
    if (fileName.isEmpty() || programEnding() || busy())
        return;
    pending_ = fileName;
    // The search waits for the file: its plays come before any the search finds after.
    search_.holdSteps(true);
    updateAction();
    startWhenReady();
}

void OpenPlays::startWhenReady()
{
    if (programEnding()) {
        waitForTables_.stop();
        letGo();
        return;
    }
    const PlayClasses *classes = search_.classes();
    if (!classes || !search_.pipeline()) {
        // Before the first load's set-up is done; its pumps turn the event loop meanwhile.
        waitForTables_.start();
        return;
    }
    waitForTables_.stop();
    fileName_ = pending_;
    pending_.clear();
    opener_ = new PlayOpener(search_.jumpList(), *classes, fileName_, &window_, chunkBytes_, this);
    opener_->setChunksPerTurn(chunksPerTurn_);
    connect(opener_, &PlayOpener::finished, this, &OpenPlays::readFinished);
    opener_->start();
}

void OpenPlays::readFinished(PlayOpener::Outcome outcome)
{
    PlayOpener *opener = opener_;
    opener_ = nullptr;
    opener->deleteLater();
    if (outcome == PlayOpener::Outcome::Canceled || programEnding()) {
        letGo();
        return;
    }
    if (outcome == PlayOpener::Outcome::Refused) {
        const PlayOpener::Refusal &refusal = opener->refusal();
        switch (refusal.kind) {
        case PlayOpener::Refusal::Kind::Row:
            refuse(Texts::csvProblem(refusal.line, refusal.problem, columnName(refusal.problem.column),
                                     opener->columns()));
            break;
        case PlayOpener::Refusal::Kind::Duplicate:
            refuse(Texts::csvDuplicate(refusal.line, refusal.firstLine));
            break;
        case PlayOpener::Refusal::Kind::Unreadable:
            refuse(Texts::fileUnreadable(refusal.fileError));
            break;
        case PlayOpener::Refusal::Kind::NoMemory:
            refuse(Texts::noMemoryToOpen());
            break;
        }
        return;
    }
    words_ = opener->takeWords();
    nextWord_ = 0;
    lastAdded_ = 0;
    if (words_.size() > static_cast<std::size_t>(playsPerTurn_)) {
        addingProgress_ = new QProgressDialog(&window_);
        addingProgress_->setWindowModality(Qt::NonModal);
        addingProgress_->setWindowTitle(Texts::title());
        addingProgress_->setLabelText(Texts::addingPlays(static_cast<std::int32_t>(words_.size())));
        // Nothing to cancel: what is added stays, and it is soon done.
        addingProgress_->setCancelButton(nullptr);
        addingProgress_->setMinimumDuration(300);
        addingProgress_->setRange(0, static_cast<int>(words_.size()));
    }
    adding_.start();
}

void OpenPlays::addSome()
{
    if (programEnding()) {
        adding_.stop();
        words_ = {};
        letGo();
        return;
    }
    const std::size_t count = std::min(words_.size() - nextWord_, static_cast<std::size_t>(playsPerTurn_));
    try {
        lastAdded_ += search_.recordOpenedPlays(std::span(words_).subspan(nextWord_, count));
    } catch (const std::bad_alloc &) {
        // The plays added so far stay, each once and counted as found: the rest is said to be missing.
        adding_.stop();
        words_ = {};
        if (addingProgress_)
            addingProgress_->deleteLater();
        letGo();
        refreshing_.start();
        // Opened, not run: a running search goes on while the message is up.
        auto *box = new QMessageBox(QMessageBox::Warning, Texts::title(),
                                    Texts::openFailed(QDir::toNativeSeparators(fileName_)), QMessageBox::Ok, &window_);
        box->setObjectName(QStringLiteral("openFailedBox"));
        box->setInformativeText(Texts::noMemoryToOpen());
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        return;
    }
    nextWord_ += count;
    if (addingProgress_)
        addingProgress_->setValue(static_cast<int>(nextWord_));
    if (nextWord_ < words_.size())
        return;
    adding_.stop();
    words_ = {};
    if (addingProgress_) {
        addingProgress_->hide();
        addingProgress_->deleteLater();
    }
    // A search that is not running shows its plays now, a part at a turn as a running one
    // does at its own turns: the list's rows for millions of plays are many parts.
    if (!search_.isActive())
        refreshing_.start();
    letGo();
}

void OpenPlays::refuse(const QString &reason)
{
    letGo();
    // Window-modal and opened, not run: a running search goes on while the message is up.
    auto *box = new QMessageBox(QMessageBox::Warning, Texts::title(),
                                Texts::openFailed(QDir::toNativeSeparators(fileName_)), QMessageBox::Ok, &window_);
    box->setObjectName(QStringLiteral("openFailedBox"));
    box->setInformativeText(reason + QLatin1Char('\n') + Texts::nothingAdded());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void OpenPlays::letGo()
{
    search_.holdSteps(false);
    updateAction();
    emit done();
}

QString OpenPlays::columnName(int column) const
{
    const QStringList names = QString::fromLatin1(PlaysCsvHeader()).trimmed().split(QLatin1Char(','));
    return column >= 1 && column <= names.size() ? names[column - 1] : QString();
}

} // namespace vantrel::ui
