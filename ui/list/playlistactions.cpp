// own
#include "playlistactions.h"
#include "playlistmodel.h"
#include "playlistview.h"
#include "programend.h"
#include "texts.h"

// text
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

QString PlayListActions::withCsvSuffix(const QString &fileName)
{
    const QFileInfo file(fileName);
    if (fileName.isEmpty() || !file.suffix().isEmpty() || file.fileName().isEmpty())
        return fileName;
    // "plays." means a name with no extension yet, not one ending in a dot: "plays.csv".
    QString name = fileName;
    while (name.endsWith(QLatin1Char('.')) && QFileInfo(name.chopped(1)).fileName() != QString())
        name.chop(1);
    if (QFileInfo(name).fileName() == QStringLiteral(".") || QFileInfo(name).fileName() == QStringLiteral(".."))
        return fileName;
    return name + QStringLiteral(".csv");
}

PlayListActions::PlayListActions(PlayListView &view, const PlayListModel &model, const SearchDriver &search)
    : QObject(view.window()), model_(model), search_(search), window_(*view.window()), view_(&view)
{
    PlaySaver::prepareProgressPaint(window_);

    copy_ = new QAction(Texts::copyPlay(), this);
    copy_->setObjectName(QStringLiteral("actCopyPlay"));
    copy_->setShortcut(QKeySequence::Copy);
    copy_->setShortcutContext(Qt::WidgetShortcut);
    connect(copy_, &QAction::triggered, this, &PlayListActions::copyPlay);
    view.addAction(copy_);

    save_ = new QAction(Texts::savePlaysAs(), this);
    save_->setObjectName(QStringLiteral("actSavePlays"));
    connect(save_, &QAction::triggered, this, [this] { savePlays(); });

    saveShown_ = new QAction(Texts::saveShownPlaysAs(), this);
    saveShown_->setObjectName(QStringLiteral("actSaveShownPlays"));
    connect(saveShown_, &QAction::triggered, this, [this] { savePlays(true); });

    menu_ = new QMenu(&view);
    menu_->setObjectName(QStringLiteral("lsvPlaysMenu"));
    menu_->addAction(copy_);
    menu_->addAction(save_);
    menu_->addAction(saveShown_);

    view.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&view, &QWidget::customContextMenuRequested, this, &PlayListActions::showMenu);
    if (QItemSelectionModel *selection = view.selectionModel())
        connect(selection, &QItemSelectionModel::selectionChanged, this, &PlayListActions::updateActions);
    view.installEventFilter(this);
    updateActions();
}

PlayListActions::~PlayListActions() = default;

void PlayListActions::setFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }

std::int32_t PlayListActions::selectedPlay() const
{
    const QItemSelectionModel *selection = view_ ? view_->selectionModel() : nullptr;
    if (!selection)
        return 0;
    const QModelIndexList rows = selection->selectedRows(0);
    if (rows.isEmpty())
        return 0;
    const std::int32_t play = model_.playAt(rows.first().row());
    return play >= 1 && play <= search_.recording().PlayCount() ? play : 0;
}

void PlayListActions::updateActions()
{
    copy_->setEnabled(selectedPlay() != 0);
    save_->setEnabled(!saver_ && !dialog_ && !hold_);
    saveShown_->setEnabled(!saver_ && !dialog_ && !hold_ && model_.isFiltered());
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
    // As the list shows it: in the rotation that matches the filter, under its own number.
    const std::string line = PlayLine(play, model_.shownPlay(play), search_.jumpList());
    QGuiApplication::clipboard()->setText(QString::fromStdString(line));
}

void PlayListActions::savePlays(bool shownOnly)
{
    if (programEnding() || programEndPending() || saver_ || dialog_ || hold_ || !search_.isInitialised())
        return;
    if (shownOnly && !model_.isFiltered())
        return;
    // The plays of this moment: those recorded while the file is chosen or written are not in it.
    const std::int32_t count = search_.recording().PlayCount();
    // The plays the filter shows now, in play-number order; none asked for: every play.
    std::optional<ShownPlays> shown;
    if (shownOnly) {
        shown.emplace();
        shown->plays = model_.shownPlays();
        shown->rotations = model_.rotationsOf(shown->plays);
    }
    if (chooser_) {
        startSave(chooser_(&window_), count, std::move(shown));
        return;
    }
    // Opened, not run: QFileDialog::getSaveFileName would hold a running search until it closed.
    dialog_ = new QFileDialog(&window_, shownOnly ? Texts::saveShownDialogTitle() : Texts::saveDialogTitle(),
                              saveFolder(), Texts::saveFilters());
    dialog_->setObjectName(QStringLiteral("saveDialog"));
    dialog_->setAcceptMode(QFileDialog::AcceptSave);
    dialog_->setFileMode(QFileDialog::AnyFile);
    dialog_->setDefaultSuffix(QStringLiteral("csv"));
    dialog_->selectFile(shownOnly ? Texts::suggestedShownFileName(model_.filter()) : Texts::suggestedFileName());
    dialog_->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog_, &QFileDialog::fileSelected, this,
            [this, count, shown = std::move(shown)](const QString &fileName) { startSave(fileName, count, shown); });
    connect(dialog_, &QDialog::finished, this, [this] {
        dialog_ = nullptr;
        updateActions();
    });
    updateActions();
    dialog_->open();
}

void PlayListActions::startSave(const QString &chosen, std::int32_t count, std::optional<ShownPlays> shown)
{
    const QString fileName = withCsvSuffix(chosen);
    if (fileName.isEmpty() || programEnding() || programEndPending() || saver_)
        return;
    hold_ = std::make_unique<EndHold>();
    const PlayLog &log = search_.recording().log;
    saver_ = shown ? new PlaySaver(log, std::move(shown->plays), fileName, &window_, rowsPerChunk_, this,
                                   std::move(shown->rotations))
                   : new PlaySaver(log, count, fileName, &window_, rowsPerChunk_, this);
    saver_->setChunksPerTurn(chunksPerTurn_);
    connect(saver_, &PlaySaver::finished, this,
            [this, fileName](PlaySaver::Outcome outcome, const QString &reason) {
                saveFinished(outcome, reason, fileName);
            });
    updateActions();
    saver_->start();
}

void PlayListActions::saveFinished(PlaySaver::Outcome outcome, const QString &reason, const QString &fileName)
{
    if (saver_)
        saver_->deleteLater();
    saver_ = nullptr;
    if (outcome == PlaySaver::Outcome::Saved)
        lastSaveFolder = QFileInfo(fileName).absolutePath();
    if (outcome != PlaySaver::Outcome::Failed || programEnding()) {
        // A pending end of the program may come now.
        hold_.reset();
        updateActions();
        return;
    }
    // Window-modal and opened, not run: the search goes on while the message is up. An end
    // of the program the user asked for waits until it is read.
    auto *box = new QMessageBox(QMessageBox::Warning, Texts::title(),
                                Texts::saveFailed(QDir::toNativeSeparators(fileName)), QMessageBox::Ok, &window_);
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
