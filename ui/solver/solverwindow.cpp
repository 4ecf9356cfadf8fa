// own
#include "solverwindow.h"
#include "boarddisplay.h"
#include "controls.h"
#include "fonts.h"
#include "frmfilter.h"
#include "holeindicator.h"
#include "playlistactions.h"
#include "playlistmodel.h"
#include "playlistview.h"
#include "programend.h"
#include "texts.h"
#include "twips.h"

// Qt
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

namespace vantrel::ui {

namespace {

// A solver window is a top-level window to assistive technology, not a plain pane.
QAccessibleInterface *solverWindowAccessible(const QString &, QObject *object)
{
    // Qt asks the installed factories in turn, so an object that is not a SolverWindow is declined
    // with nullptr and Qt goes on to the next factory.
    if (auto *window = qobject_cast<SolverWindow *>(object))
        return new QAccessibleWidget(window, QAccessible::Window);
    return nullptr;
}

// Marks a call of Form_Load for a test that watches them, from its start to its return.
class WatchedCall {
public:
    // Holds a reference, so the watch must outlive this object; Form_Load passes the window's own
    // member. An empty function is skipped, because calling one throws.
    explicit WatchedCall(const std::function<void(bool)> &watch) : watch_(watch)
    {
        if (watch_)
            watch_(true);
    }
    // Runs on every way out of Form_Load, an exception included, so each true is paired with a
    // false.
    ~WatchedCall()
    {
        if (watch_)
            watch_(false);
    }
    // A copy would report the end of the same call a second time.
    WatchedCall(const WatchedCall &) = delete;
    WatchedCall &operator=(const WatchedCall &) = delete;

private:
    const std::function<void(bool)> &watch_;
};

} // namespace

// search_ must stay declared before replay_ and refresh_: members are built in the order of their
// declaration, and both initializers read through search_. The search argument is empty once moved
// from, so the body uses search_ alone.
SolverWindow::SolverWindow(const QString &name, const QString &searchName, int label2Width,
                           std::unique_ptr<SearchDriver> search, PumpShape shape, const SolverOptions &options,
                           QWidget *parent)
    // Customized hints: the window system shows exactly these boxes, no maximize box.
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      search_(std::move(search)),
      pump_(*this, {options.pace, shape.onWorkers, shape.batch, options.limitPumpBatch}),
      replay_(search_->recording().log, search_->jumpList()), refresh_(*this, search_->recording()), watchFormLoad_(options.watchFormLoad)
{
    // The static runs its initializer once, so the factory is installed with the first window and
    // not again for later ones.
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(solverWindowAccessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
    setObjectName(name);
    setWindowTitle(Texts::title());
    setFont(sansFont(8));
    setFixedSize(px(4680), px(4668));

    using enum PegsLeftBand;
    // The labels start with the texts for a count of 0 and an empty tally, so they read correctly
    // before the first refresh.
    const Texts::CountTexts counts = Texts::countLabels(0, {});
    lblNumTried = makeLabel(this, "lblNumTried", counts.numTried, twipsRect(0, 0, 1080, 195));
    Label1 = makeLabel(this, "Label1", Texts::numberWith(), twipsRect(0, 240, 885, 195));
    lbl1 = makeLabel(this, "lbl1", counts.pegsLeft[OneLeft], twipsRect(960, 240, 525, 195));
    lbl2 = makeLabel(this, "lbl2", counts.pegsLeft[TwoLeft], twipsRect(960, 480, 525, 195));
    lbl3 = makeLabel(this, "lbl3", counts.pegsLeft[ThreeLeft], twipsRect(960, 720, 525, 195));
    lbl4 = makeLabel(this, "lbl4", counts.pegsLeft[FourOrMoreLeft], twipsRect(960, 960, 1095, 195));
    // pegsLeftLabel indexes this by PegsLeftBand, so the labels must stand in the order of the
    // enumerators.
    pegsLeftLabels_ = {{lbl1, lbl2, lbl3, lbl4}};
    cmdStopStart = makeButton(this, "cmdStopStart", Texts::stop(), twipsRect(2640, 0, 1335, 375));
    Label2 = makeLabel(this, "Label2", searchName, twipsRect(2640, 480, label2Width, 192));
    lblMoveNum = makeLabel(this, "lblMoveNum", Texts::moveNumber(0), twipsRect(0, 1440, 645, 195));
    cmdPrev = makeButton(this, "cmdPrev", Texts::prev(), twipsRect(0, 1680, 735, 375));
    cmdNext = makeButton(this, "cmdNext", Texts::next(), twipsRect(720, 1680, 735, 375));
    // No play is loaded yet, so there is no move to step to; showReplay sets both buttons from the
    // replay later.
    cmdPrev->setEnabled(false);
    cmdNext->setEnabled(false);

    board_ = std::make_unique<BoardDisplay>(this);

    lsvPlays = new PlayListView(this);
    lsvPlays->setObjectName(QStringLiteral("lsvPlays"));
    lsvPlays->setAccessibleName(Texts::playsName());
    lsvPlays->setGeometry(twipsRect(0, 3120, 4692, 1572));
    // Made over the same log that replay_ was given, so a play number from playAt names the same
    // play in both.
    model_ = new PlayListModel(search_->recording().log, this);
    lsvPlays->setModel(model_);
    lsvPlays->header()->resizeSection(0, px(1440));
    lsvPlays->header()->resizeSection(1, px(1440));
    lsvPlays->header()->setSortIndicatorShown(true);
    lsvPlays->header()->setSortIndicator(0, Qt::AscendingOrder);
    listActions_ = new PlayListActions(*lsvPlays, *model_, *search_);
    filterWindow_ = new frmFilter(*model_, *lsvPlays, this);
    // The filter's action joins the menu of listActions_, so both objects must exist by now.
    listActions_->menu()->addSeparator();
    listActions_->menu()->addAction(filterWindow_->openAction());

    // Each call places its second widget right after its first, so the chain has to be built from
    // front to back.
    setTabOrder(cmdStopStart, cmdPrev);
    setTabOrder(cmdPrev, cmdNext);
    setTabOrder(cmdNext, lsvPlays);

    connect(cmdStopStart, &QPushButton::clicked, this, [this] { cmdStopStart_Click(); });
    connect(cmdPrev, &QPushButton::clicked, this, [this] { cmdPrev_Click(); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(lsvPlays, &QAbstractItemView::clicked, this, [this] { lsvPlays_Click(); });
    connect(lsvPlays, &PlayListView::enterPressed, this, [this] { lsvPlays_Click(); });
    // Qt counts sections from 0 and the handler counts columns from 1: a click on section 1
    // arrives as column 2.
    connect(lsvPlays->header(), &QHeaderView::sectionClicked, this,
            [this](int logicalIndex) { lsvPlays_ColumnClick(logicalIndex + 1); });
}

// Defaulted here and not in the header, because deleting board_ needs the complete BoardDisplay.
SolverWindow::~SolverWindow() = default;

void SolverWindow::Form_Load()
{
    const WatchedCall watched(watchFormLoad_);
    search_->run(pump_);
    // The run hands over to Qt, and an event handled there may have ended the program; the widgets
    // are then left alone.
    if (!programEnding())
        bringUpToDate();
}

std::int32_t SolverWindow::SortColumn() const { return model_->sortKey(); }

HoleIndicator *SolverWindow::optPyramid(int hole) const { return board_->optPyramid(hole); }

QWidget *SolverWindow::pctPyramid(int index) const { return board_->pctPyramid(index); }

void SolverWindow::showFromChooser()
{
    if (programEnding())
        return;
    if (loaded_) {
        raise();
        activateWindow();
        return;
    }
    // Set before the load, which handles events while it runs: a second show arriving meanwhile
    // must only raise the window, not start the search again.
    loaded_ = true;
    Form_Load();
}

void SolverWindow::setLabelText(QLabel *label, const QString &text)
{
    // The refresh calls this often with the same text; leaving early spares the resize and
    // repaint.
    if (label->text() == text)
        return;
    label->setText(text);
    // Labels size themselves to their text and grow to the right.
    fitToText(label);
}

void SolverWindow::bringUpToDate() { refresh_.bringUpToDate(); }

bool SolverWindow::bringPartUpToDate() { return refresh_.bringPartUpToDate(); }

void SolverWindow::showCaption()
{
    // The pump decides whether the title takes up the caption now; an empty result leaves the
    // title as it stands.
    if (const std::optional<Caption> caption = pump_.titleChange(search_->caption(), search_->isActive()))
        setWindowTitle(Texts::caption(*caption));
}

void SolverWindow::showNumTried(const QString &text) { setLabelText(lblNumTried, text); }

void SolverWindow::showPegsLeft(PegsLeftBand pegsLeft, const QString &text) { setLabelText(pegsLeftLabel(pegsLeft), text); }

void SolverWindow::showSearchTexts() { bringSearchTextsUpToDate(); }

bool SolverWindow::announceRows(std::int32_t rows) { return model_->announceSome(rows); }

bool SolverWindow::ending() const { return programEnding(); }

void SolverWindow::handOver() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void SolverWindow::handOverAndSleep()
{
    // With nothing pending this sleeps until an event arrives, so progress made on another thread
    // has to post one to wake it.
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// Delivers only what was posted to this thread's Qt queue, such as queued signals; native input
// and timers wait for a full hand-over.
void SolverWindow::handOverPosted() { QCoreApplication::sendPostedEvents(); }

void SolverWindow::showWindow()
{
    show();
    activateWindow();
    cmdStopStart->setFocus();
}

void SolverWindow::showMessage(SearchWindow::Message message)
{
    // The box blocks in its own event loop until it is dismissed, so the widgets behind it must
    // already show the state it speaks of.
    bringUpToDate();
    // No title of its own: the program's name, as a message box of the program carries by default.
    QMessageBox box(QMessageBox::NoIcon, Texts::title(), Texts::message(message), QMessageBox::Ok, this);
    box.exec();
}

void SolverWindow::closeEvent(QCloseEvent *event)
{
    // Form_Unload: closing a solver window ends the program, from wherever it is, once a save
    // under way is written; the window stays until then, with the save's progress.
    endProgramWhenDone();
    // Asked after the call above, which may settle the end at once; an event left unaccepted keeps
    // Qt from closing the window.
    event->setAccepted(programEnding());
}

// The caption is derived from the search's stop request, so this must follow each change of that
// request.
void SolverWindow::showRunControl() { cmdStopStart->setText(offersStop() ? Texts::stop() : Texts::start()); }

void SolverWindow::cmdStopStart_Click()
{
    if (programEnding())
        return;
    if (offersStop()) {
        // This is only a request: while the search runs, the click is handled inside a hand-over
        // with the search still on the stack, so afterStop runs before the search has returned.
        search_->setStopRequested(true);
        showRunControl();
        afterStop();
        return;
    }
    // Withdrawn before the isActive test, so that a search still on the stack finds no request and
    // continues.
    search_->setStopRequested(false);
    showRunControl();
    // A search that has not returned yet simply goes on: a second activation would
    // interleave with it on the same state.
    if (search_->isActive())
        return;
    // Returns only when the run does, which is why the caption was changed beforehand.
    Form_Load();
}

void SolverWindow::showReplay()
{
    const Board position = replay_.position();
    if (const std::optional<Jump> step = replay_.lastStep())
        board_->show(position, {step->From, step->To});
    else
        board_->show(position, {});
    setLabelText(lblMoveNum, Texts::moveNumber(replay_.shownMove()));
    // The move number's tool tip: the moves shown of the play's moves.
    if (const std::int32_t play = replay_.selectedPlay(); play >= 1) {
        const QString tip = Texts::moveOfMoves(replay_.shownMove(), replay_.play().moveCount(), play, replay_.shownStep());
        lblMoveNum->setToolTip(tip);
        lblMoveNum->setAccessibleDescription(tip);
    }
    // Both states are worked out afresh from the replay, so no handler has to keep them in step.
    cmdNext->setEnabled(replay_.hasNext());
    cmdPrev->setEnabled(replay_.hasPrev());
}

void SolverWindow::lsvPlays_Click()
{
    if (programEnding() || !lsvPlays->selectionModel())
        return;
    const QModelIndexList selected = lsvPlays->selectionModel()->selectedRows(0);
    if (selected.isEmpty())
        return; // nothing to load, and nothing changes
    // Sorting and filtering separate rows from play numbers, so the model translates; a result
    // below 1 stands for no play.
    const std::int32_t play = model_->playAt(selected.first().row());
    if (play < 1)
        return;
    // The handler toggles, so it may be called only while a Stop is on offer; otherwise selecting
    // a play would restart a stopped search.
    if (offersStop())
        cmdStopStart_Click();
    // In the rotation the list shows it in: the one that matches the filter's holes.
    replay_.load(play, model_->rotationOf(play));
    showReplay();
}

void SolverWindow::cmdNext_Click()
{
    // The replay moves within the last test, so a refused call leaves it where it was. The
    // button's state is tested because the method can also be called directly.
    if (programEnding() || !cmdNext->isEnabled() || !replay_.next())
        return;
    showReplay();
}

void SolverWindow::cmdPrev_Click()
{
    if (programEnding() || !cmdPrev->isEnabled() || !replay_.prev())
        return;
    showReplay();
}

void SolverWindow::lsvPlays_ColumnClick(int column)
{
    if (programEnding() || column < 1 || column > 2)
        return;
    // The sort key is the column less 1. With key 0 ascending, column 1 gives key 0 descending,
    // while column 2 gives key 1 ascending.
    if (column - 1 == model_->sortKey()) {
        const Qt::SortOrder reversed =
            model_->sortOrder() == Qt::DescendingOrder ? Qt::AscendingOrder : Qt::DescendingOrder;
        model_->setSort(model_->sortKey(), reversed);
    } else {
        model_->setSort(column - 1, Qt::AscendingOrder);
    }
    // Read back from the model, so the arrow shows the order the rows really have.
    lsvPlays->header()->setSortIndicator(model_->sortKey(), model_->sortOrder());
    // Sorting can carry the current row out of view; without a current row the scroll position
    // stays.
    if (const QModelIndex current = lsvPlays->currentIndex(); current.isValid())
        lsvPlays->scrollTo(current);
}

} // namespace vantrel::ui
