// own
#include "playlistactions.h"
#include "playlistmodel.h"
#include "playlistview.h"
#include "programend.h"
#include "solverwindow.h"

// search
#include "text/playexport.h"

// Qt
#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>

namespace vantrel::ui {

namespace {

// Lets the user copy the selected play or save plays to a file, from the list's context menu or
// the copy key. A save fixes which plays it covers, asks for a path, then hands both to a
// PlaySaver, whose finished signal leads to saveFinished. A non-null saver_ marks a running save:
// it blocks a second one and disables the save entries. The file dialog handles events while it is
// open, so conditions tested before it are tested again after it. Copying, saving and opening the
// menu do nothing once programEnding() is true.
QString chooseWithFileDialog(QWidget *parent)
{
    const QString suggested = QDir::home().filePath(PlayListActions::tr("plays.csv", "the file name offered"));
    return QFileDialog::getSaveFileName(parent, PlayListActions::tr("Save Plays As"), suggested,
                                        PlayListActions::tr("CSV files (*.csv)") + QStringLiteral(";;") +
                                            PlayListActions::tr("All files (*)"));
}

} // namespace

PlayListActions::PlayListActions(SolverWindow &window)
    : QObject(&window), window_(window), view_(window.lsvPlays), chooser_(chooseWithFileDialog)
{
    PlayListView *view = view_;

    copy_ = new QAction(tr("&Copy Play"), this);
    copy_->setObjectName(QStringLiteral("actCopyPlay"));
    copy_->setShortcut(QKeySequence::Copy);
    copy_->setShortcutContext(Qt::WidgetShortcut);
    connect(copy_, &QAction::triggered, this, &PlayListActions::copyPlay);
    // A widget shortcut works only on a widget that holds the action, so being in the menu would
    // not be enough for the key to work in the list.
    view->addAction(copy_);

    save_ = new QAction(tr("Save Plays &As…"), this);
    save_->setObjectName(QStringLiteral("actSavePlays"));
    // The lambda drops the checked flag that triggered carries, which would otherwise arrive as
    // shownOnly.
    connect(save_, &QAction::triggered, this, [this] { savePlays(); });

    saveShown_ = new QAction(tr("Save &Shown Plays As…"), this);
    saveShown_->setObjectName(QStringLiteral("actSaveShownPlays"));
    connect(saveShown_, &QAction::triggered, this, [this] { savePlays(true); });

    menu_ = new QMenu(view);
    menu_->setObjectName(QStringLiteral("lsvPlaysMenu"));
    menu_->addAction(copy_);
    menu_->addAction(save_);
    menu_->addAction(saveShown_);

    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this, &PlayListActions::showMenu);
    // Tied to the selection model of this moment. QTableView gets another one with a new model, so
    // the list needs its model before this object is made.
    if (QItemSelectionModel *selection = view->selectionModel())
        connect(selection, &QItemSelectionModel::selectionChanged, this, &PlayListActions::updateActions);
    view->installEventFilter(this);
    updateActions();
}

PlayListActions::~PlayListActions() = default;

void PlayListActions::setPathChooser(PathChooser chooser) { chooser_ = std::move(chooser); }

std::int32_t PlayListActions::selectedPlay() const
{
    const QItemSelectionModel *selection = view_ ? view_->selectionModel() : nullptr;
    if (!selection)
        return 0;
    const QModelIndexList rows = selection->selectedRows(0);
    if (rows.isEmpty())
        return 0;
    const std::int32_t play = window_.playListModel()->playAt(rows.first().row());
    // Plays count from 1, which leaves 0 free to mean none. A number outside the recording also
    // becomes 0, so copyPlay indexes the log only with a recorded play.
    return play >= 1 && play <= window_.search().recording().PlayCount() ? play : 0;
}

void PlayListActions::updateActions()
{
    copy_->setEnabled(selectedPlay() != 0);
    save_->setEnabled(!saver_);
    saveShown_->setEnabled(!saver_ && window_.playListModel()->isFiltered());
}

void PlayListActions::showMenu(const QPoint &at)
{
    if (programEnding())
        return;
    // Nothing here connects a change of the filter to updateActions, so the entries are brought up
    // to date just before they are seen.
    updateActions();
    // popup(), not exec(): a menu's own event loop would hold a running search until it closed.
    menu_->popup(view_->viewport()->mapToGlobal(at));
}

bool PlayListActions::eventFilter(QObject *watched, QEvent *event)
{
    // The copy key is the action's; should it reach the list all the same (the action is
    // disabled with nothing selected), the list would copy its current cell's text instead.
    if (event->type() == QEvent::KeyPress && watched == view_ &&
        static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy)) {
        // With nothing selected this copies nothing, but the key is still consumed and the
        // clipboard keeps what it held.
        copyPlay();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void PlayListActions::copyPlay()
{
    if (programEnding())
        return;
    const std::int32_t play = selectedPlay();
    if (play == 0)
        return;
    const SearchDriver &search = window_.search();
    const std::string line = PlayLine(play, search.recording().log[play], search.jumpList());
    QGuiApplication::clipboard()->setText(QString::fromStdString(line));
}

void PlayListActions::savePlays(bool shownOnly)
{
    if (programEnding() || saver_ || !window_.search().Initialised())
        return;
    if (shownOnly && !window_.playListModel()->isFiltered())
        return;
    // The plays of this moment: those recorded while the file is chosen or written are not in it.
    const std::int32_t count = window_.search().recording().PlayCount();
    std::vector<std::int32_t> shown;
    // Taken before the dialog opens, since the filter and the plays it shows can change while the
    // user picks a file.
    if (shownOnly)
        shown = window_.playListModel()->shownPlays();
    // A chooser that was set to an empty function counts as a cancelled dialog.
    const QString path = chooser_ ? chooser_(&window_) : QString();
    if (path.isEmpty() || programEnding() || saver_)
        return;
    const PlayLog &log = window_.search().recording().log;
    saver_ = shownOnly ? new PlaySaver(log, std::move(shown), path, &window_, rowsPerChunk_, this)
                       : new PlaySaver(log, count, path, &window_, rowsPerChunk_, this);
    // Connected before start(), so that an end reported from within start() is heard too. The path
    // is captured by value because the message in saveFinished needs it after this method has
    // returned.
    connect(saver_, &PlaySaver::finished, this,
            [this, path](PlaySaver::Outcome outcome, const QString &reason) { saveFinished(outcome, reason, path); });
    updateActions();
    saver_->start();
}

void PlayListActions::saveFinished(PlaySaver::Outcome outcome, const QString &reason, const QString &path)
{
    // This runs from the saver's own signal, so deleting it at once would destroy an object whose
    // code is still running.
    if (saver_)
        saver_->deleteLater();
    // The pointer would clear itself only when the delayed deletion happens; cleared now, it lets
    // updateActions enable the entries and a new save start.
    saver_ = nullptr;
    updateActions();
    if (outcome != PlaySaver::Outcome::Failed || programEnding())
        return;
    // Window-modal and opened, not run: the search goes on while the message is up.
    auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Vantrel"),
                                tr("The plays could not be saved to %1.").arg(QDir::toNativeSeparators(path)),
                                QMessageBox::Ok, &window_);
    box->setObjectName(QStringLiteral("saveFailedBox"));
    box->setInformativeText(reason);
    // open() returns at once and nothing here keeps the pointer, so the box has to delete itself
    // when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace vantrel::ui
