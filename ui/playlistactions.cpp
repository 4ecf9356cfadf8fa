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
#include <QFileInfo>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QStandardPaths>

namespace vantrel::ui {

namespace {

// The folder of the last file saved, for the program's run; both windows share it.
QString lastSaveFolder;

} // namespace

QString PlayListActions::saveFolder()
{
    if (!lastSaveFolder.isEmpty() && QFileInfo(lastSaveFolder).isDir())
        return lastSaveFolder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString PlayListActions::withCsvSuffix(const QString &path)
{
    const QFileInfo file(path);
    if (path.isEmpty() || !file.suffix().isEmpty() || file.fileName().isEmpty())
        return path;
    return path + QStringLiteral(".csv");
}

PlayListActions::PlayListActions(SolverWindow &window)
    : QObject(&window), window_(window), view_(window.lsvPlays)
{
    PlayListView *view = view_;

    copy_ = new QAction(tr("&Copy Play"), this);
    copy_->setObjectName(QStringLiteral("actCopyPlay"));
    copy_->setShortcut(QKeySequence::Copy);
    copy_->setShortcutContext(Qt::WidgetShortcut);
    connect(copy_, &QAction::triggered, this, &PlayListActions::copyPlay);
    view->addAction(copy_);

    save_ = new QAction(tr("Save Plays &As…"), this);
    save_->setObjectName(QStringLiteral("actSavePlays"));
    connect(save_, &QAction::triggered, this, &PlayListActions::savePlays);

    menu_ = new QMenu(view);
    menu_->setObjectName(QStringLiteral("lsvPlaysMenu"));
    menu_->addAction(copy_);
    menu_->addAction(save_);

    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this, &PlayListActions::showMenu);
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
    return play >= 1 && play <= window_.search().recording().PlayCount() ? play : 0;
}

void PlayListActions::updateActions()
{
    copy_->setEnabled(selectedPlay() != 0);
    save_->setEnabled(!saver_ && !dialog_ && !hold_);
}

void PlayListActions::showMenu(const QPoint &at)
{
    if (programEnding())
        return;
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

void PlayListActions::savePlays()
{
    if (programEnding() || programEndPending() || saver_ || dialog_ || hold_ || !window_.search().Initialised())
        return;
    // The plays of this moment: those recorded while the file is chosen or written are not in it.
    const std::int32_t count = window_.search().recording().PlayCount();
    if (chooser_) {
        startSave(chooser_(&window_), count);
        return;
    }
    // Opened, not run: QFileDialog::getSaveFileName would hold a running search until it closed.
    dialog_ = new QFileDialog(&window_, tr("Save Plays As"), saveFolder(),
                              tr("CSV files (*.csv)") + QStringLiteral(";;") + tr("All files (*)"));
    dialog_->setObjectName(QStringLiteral("saveDialog"));
    dialog_->setAcceptMode(QFileDialog::AcceptSave);
    dialog_->setFileMode(QFileDialog::AnyFile);
    dialog_->setDefaultSuffix(QStringLiteral("csv"));
    dialog_->selectFile(tr("plays.csv", "the file name offered"));
    dialog_->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog_, &QFileDialog::fileSelected, this, [this, count](const QString &path) { startSave(path, count); });
    connect(dialog_, &QDialog::finished, this, [this] {
        dialog_ = nullptr;
        updateActions();
    });
    updateActions();
    dialog_->open();
}

void PlayListActions::startSave(const QString &chosen, std::int32_t count)
{
    const QString path = withCsvSuffix(chosen);
    if (path.isEmpty() || programEnding() || programEndPending() || saver_)
        return;
    hold_ = std::make_unique<EndHold>();
    saver_ = new PlaySaver(window_.search().recording().log, count, path, &window_, rowsPerChunk_, this);
    saver_->setChunksPerTurn(chunksPerTurn_);
    connect(saver_, &PlaySaver::finished, this,
            [this, path](PlaySaver::Outcome outcome, const QString &reason) { saveFinished(outcome, reason, path); });
    updateActions();
    saver_->start();
}

void PlayListActions::saveFinished(PlaySaver::Outcome outcome, const QString &reason, const QString &path)
{
    if (saver_)
        saver_->deleteLater();
    saver_ = nullptr;
    if (outcome == PlaySaver::Outcome::Saved)
        lastSaveFolder = QFileInfo(path).absolutePath();
    if (outcome != PlaySaver::Outcome::Failed || programEnding()) {
        // A pending end of the program may come now.
        hold_.reset();
        updateActions();
        return;
    }
    // Window-modal and opened, not run: the search goes on while the message is up. An end
    // of the program the user asked for waits until it is read.
    auto *box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Vantrel"),
                                tr("The plays could not be saved to %1.").arg(QDir::toNativeSeparators(path)),
                                QMessageBox::Ok, &window_);
    box->setObjectName(QStringLiteral("saveFailedBox"));
    box->setInformativeText(reason);
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QMessageBox::finished, this, [this] {
        hold_.reset();
        updateActions();
    });
    updateActions();
    box->open();
}

} // namespace vantrel::ui
