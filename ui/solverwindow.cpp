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
#include <QScreen>

namespace vantrel::ui {

namespace {

// A hand-over with nothing pending costs about a microsecond, so the search hands over about
// every millisecond: a screen reader or a test driver asks one question at a time and waits for
// each answer. Rewriting the widgets costs far more, so that waits for about a screen frame. The
// caption's mark flips about a million times a second; taken at most twice a second it reads as
// a heartbeat rather than a flicker.
SolverWindow::Pace pace;

// True for both forms of the title that differ by the mark; bringUpToDate uses it to recognise a
// change that is nothing but a flip.
bool isHeartbeat(const Caption &caption)
{
    return caption.text() == Caption::Text::Title || caption.text() == Caption::Text::TitleMarked;
}

// A solver window is a top-level window to assistive technology, not a plain pane.
QAccessibleInterface *solverWindowAccessible(const QString &, QObject *object)
{
    // Qt takes the first interface a factory returns, so other objects are declined with nullptr
    // and left to the remaining factories.
    if (auto *window = qobject_cast<SolverWindow *>(object))
        return new QAccessibleWidget(window, QAccessible::Window);
    return nullptr;
}

} // namespace

// The pace is shared by all solver windows and read afresh at each pump point and refresh, so a
// change also reaches a search already running.
void SolverWindow::setPace(const Pace &newPace) { pace = newPace; }

// Only the reference to search may be bound here, since the derived window's member is constructed
// after this base. Whatever reads the search, such as the list's model, waits for attachPlayList.
SolverWindow::SolverWindow(const QString &name, const QString &searchName, int label2Width, SearchDriver &search,
                           std::uint32_t pumpBatch, QWidget *parent)
    // Customized hints: the window system shows exactly these boxes, no maximize box.
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      search_(search), pumpBatch_(pumpBatch)
{
    // A static's initializer runs once, so further windows do not install the factory again.
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(solverWindowAccessible);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
    setObjectName(name);
    setWindowTitle(Texts::title());
    setFont(sansFont(8));
    setFixedSize(px(4680), px(4668));

    // These are the texts for a count of 0, matching the initial shownCount_: bringUpToDate leaves
    // the labels alone until the count differs.
    const Texts::CountLabels counts = Texts::countLabels(0, {});
    lblNumTried = makeLabel(this, "lblNumTried", counts.numTried, twipsRect(0, 0, 1080, 195));
    Label1 = makeLabel(this, "Label1", Texts::numberWith(), twipsRect(0, 240, 885, 195));
    lbl1 = makeLabel(this, "lbl1", counts.oneLeft, twipsRect(960, 240, 525, 195));
    lbl2 = makeLabel(this, "lbl2", counts.twoLeft, twipsRect(960, 480, 525, 195));
    lbl3 = makeLabel(this, "lbl3", counts.threeLeft, twipsRect(960, 720, 525, 195));
    lbl4 = makeLabel(this, "lbl4", counts.fourOrMoreLeft, twipsRect(960, 960, 1095, 195));
    // The caption also holds the run state: cmdStopStart_Click compares it with Texts::stop() to
    // tell a Stop from a Start, so it has to begin as Stop.
    cmdStopStart = makeButton(this, "cmdStopStart", Texts::stop(), twipsRect(2640, 0, 1335, 375));
    Label2 = makeLabel(this, "Label2", searchName, twipsRect(2640, 480, label2Width, 192));
    lblMoveNum = makeLabel(this, "lblMoveNum", Texts::moveNumber(0), twipsRect(0, 1440, 645, 195));
    cmdPrev = makeButton(this, "cmdPrev", Texts::prev(), twipsRect(0, 1680, 735, 375));
    cmdNext = makeButton(this, "cmdNext", Texts::next(), twipsRect(720, 1680, 735, 375));
    cmdPrev->setEnabled(false);
    cmdNext->setEnabled(false);

    // The board's widgets are reached through this object by optPyramid and pctPyramid, so it is
    // made before either can be called.
    board_ = std::make_unique<BoardDisplay>(this);

    lsvPlays = new PlayListView(this);
    lsvPlays->setObjectName(QStringLiteral("lsvPlays"));
    lsvPlays->setAccessibleName(Texts::playsName());
    lsvPlays->setGeometry(twipsRect(0, 3120, 4692, 1572));

    // Each call puts the second widget after the first, so the calls must follow the intended
    // order.
    setTabOrder(cmdStopStart, cmdPrev);
    setTabOrder(cmdPrev, cmdNext);
    setTabOrder(cmdNext, lsvPlays);

    connect(cmdStopStart, &QPushButton::clicked, this, [this] { cmdStopStart_Click(); });
    connect(cmdPrev, &QPushButton::clicked, this, [this] { cmdPrev_Click(); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(lsvPlays, &QAbstractItemView::clicked, this, [this] { lsvPlays_Click(); });
    connect(lsvPlays, &PlayListView::enterPressed, this, [this] { lsvPlays_Click(); });
    // Section numbers start at 0, the handler's columns at 1: section 0 is passed on as column 1.
    connect(lsvPlays->header(), &QHeaderView::sectionClicked, this,
            [this](int logicalIndex) { lsvPlays_ColumnClick(logicalIndex + 1); });
}

// To be called once, when the search exists. Until then model_ is null, and SortColumn, the column
// click and a refresh with a new count all go through it.
void SolverWindow::attachPlayList()
{
    model_ = new PlayListModel(search_.recording().log, this);
    lsvPlays->setModel(model_);
    lsvPlays->header()->resizeSection(0, px(1440));
    lsvPlays->header()->resizeSection(1, px(1440));
    lsvPlays->header()->setSortIndicatorShown(true);
    lsvPlays->header()->setSortIndicator(0, Qt::AscendingOrder);
    // Receives the whole window, at a moment when model_ is set and filterWindow_ is still null.
    listActions_ = new PlayListActions(*this);
    filterWindow_ = new frmFilter(*model_, *lsvPlays, this);
    listActions_->menu()->addSeparator();
    listActions_->menu()->addAction(filterWindow_->openAction());
}

void SolverWindow::Form_Load()
{
    // The window passes itself as the SearchWindow, and the search calls back into pumpEvents from
    // within this call. Clicks and closes are therefore handled while this method is still on the
    // stack.
    search_.FormLoad(*this);
    if (!programEnding())
        bringUpToDate();
}

std::int32_t SolverWindow::SortColumn() const { return model_->sortKey(); }

// Placed where BoardDisplay is complete, as the unique_ptr needs for deleting it.
SolverWindow::~SolverWindow() = default;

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
    // Must precede the load: events are handled during it, and another show from the chooser would
    // otherwise start a second activation.
    loaded_ = true;
    Form_Load();
}

void SolverWindow::setLabelText(QLabel *label, const QString &text)
{
    // Equal text returns at once, which keeps the frequent refreshes from resizing and repainting
    // labels for nothing.
    if (label->text() == text)
        return;
    label->setText(text);
    // Labels size themselves to their text and grow to the right.
    label->adjustSize();
}

void SolverWindow::bringUpToDate()
{
    const Caption &caption = search_.caption();
    // Before the first refresh shownCaption_ is empty, so the first caption is taken whatever it
    // says.
    if (!shownCaption_ || !(*shownCaption_ == caption)) {
        const auto now = std::chrono::steady_clock::now();
        const bool markOnly = shownCaption_ && isHeartbeat(caption) && isHeartbeat(*shownCaption_);
        // A flip of the mark alone waits out the heartbeat while the search is active. At 500000
        // microseconds, a flip 200 ms after the last title is skipped and one after 600 ms is
        // shown. A skip leaves shownCaption_ untouched, so the next refresh compares again; once
        // the search is inactive, the caption is shown without delay.
        if (!(markOnly && search_.isActive() && now - captionShownAt_ < pace.heartbeat)) {
            shownCaption_ = caption;
            captionShownAt_ = now;
            setWindowTitle(Texts::caption(caption));
        }
    }
    const Recording &recording = search_.recording();
    const std::int32_t count = recording.PlayCount();
    // The count stands for the whole recording: the tally labels and the list's rows are brought
    // up to date only when it has changed.
    if (count != shownCount_) {
        shownCount_ = count;
        const Texts::CountLabels texts = Texts::countLabels(count, recording.tally);
        setLabelText(lblNumTried, texts.numTried);
        setLabelText(lbl1, texts.oneLeft);
        setLabelText(lbl2, texts.twoLeft);
        setLabelText(lbl3, texts.threeLeft);
        setLabelText(lbl4, texts.fourOrMoreLeft);
        model_->announce();
    }
    // Called on every refresh, even with an unchanged count, so an override should be cheap when
    // nothing is new.
    bringSearchTextsUpToDate();
}

SearchWindow::PumpResult SolverWindow::pumpEvents(PumpPoint point)
{
    // Once the program is ending, neither the widgets nor the event queue are touched again from
    // here.
    if (programEnding())
        return {true, 1};
    const auto now = std::chrono::steady_clock::now();
    const auto handover = searchRunsOnWorkers() ? pace.workersHandover : pace.handover;
    // Too early for a hand-over: 400 microseconds after the last one, a search at the pump points
    // returns here with its 1000, while one on workers goes on with its 50. Points of the set-up
    // are not held back.
    if (point != PumpPoint::SetUp && now - lastHandover_ < handover)
        return {false, pumpBatch()};
    // A caption of the set-up is always shown; the search's other texts at the display's rate.
    if (point == PumpPoint::SetUp || now - lastRefresh_ >= pace.refresh) {
        // Done before the events are handled, so that a question or click among them meets current
        // widgets. With the default pace, at most about one hand-over in 16 gets here outside the
        // set-up.
        bringUpToDate();
        lastRefresh_ = now;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // The clock is read again because handling events can take long; counting from the end gives
    // the search its full interval before the next hand-over.
    lastHandover_ = std::chrono::steady_clock::now();
    // Asked anew, since one of the events just handled may have ended the program.
    return {programEnding(), pumpBatch()};
}

void SolverWindow::showWindow()
{
    show();
    activateWindow();
    // With the focus here, the search can be stopped from the keyboard as soon as the window
    // appears.
    cmdStopStart->setFocus();
}

bool SolverWindow::isMinimized() const { return QWidget::isMinimized(); }

void SolverWindow::showMessage(Message message)
{
    // exec holds the search until the box is dismissed, so the window must show the current state
    // first.
    bringUpToDate();
    // No title of its own: the program's name, as a message box of the program carries by default.
    QMessageBox box(QMessageBox::NoIcon, Texts::title(), Texts::message(message), QMessageBox::Ok, this);
    box.exec();
}

void SolverWindow::closeEvent(QCloseEvent *event)
{
    // Form_Unload: closing a solver window ends the program, from wherever it is.
    event->accept();
    endProgram();
}

void SolverWindow::cmdStopStart_Click()
{
    if (programEnding())
        return;
    if (cmdStopStart->text() == Texts::stop()) {
        // While the search runs, this click is handled inside pumpEvents, so the search only finds
        // the request after the handler has returned.
        search_.setStopRequested(true);
        cmdStopStart->setText(Texts::start());
        afterStop();
        return;
    }
    // Request and caption change together, because the next click reads the caption while the
    // search reads the request.
    search_.setStopRequested(false);
    cmdStopStart->setText(Texts::stop());
    // A search that has not returned yet simply goes on: a second activation would
    // interleave with it on the same state.
    if (search_.isActive())
        return;
    Form_Load();
}

void SolverWindow::showMove(std::int32_t greyedMove)
{
    const PlayRecord &play = search_.recording().log[selectedPlay_];
    const JumpList &jumps = search_.jumpList();
    Board position;
    SetStartPosition(position, play.StartHole);
    // The position is rebuilt from the start hole each time, so stepping back needs no undoing of
    // jumps. Moves counts from 1: with shownMove_ at 3, entries 1 to 3 are applied, and with 0
    // none.
    for (std::int32_t m = 1; m <= shownMove_; ++m)
        ApplyJump(jumps, position, play.Moves[m]);
    if (greyedMove == 0) {
        board_->show(position, {});
        return;
    }
    // After Prev this is the move just taken back, one beyond those applied above; after Next it
    // is the last one applied.
    const Jump &jump = jumps[play.Moves[greyedMove]];
    board_->show(position, {jump.From, jump.To});
}

void SolverWindow::lsvPlays_Click()
{
    if (programEnding() || !lsvPlays->selectionModel())
        return;
    const QModelIndexList selected = lsvPlays->selectionModel()->selectedRows(0);
    if (selected.isEmpty())
        return; // nothing to load, and nothing changes
    // Rows follow the list's sorting, so the play's number has to come from the model and not from
    // the row.
    const std::int32_t play = model_->playAt(selected.first().row());
    if (play < 1)
        return;
    cmdNext->setEnabled(true);
    cmdPrev->setEnabled(false);
    // Tested first because the click handler toggles: called on a stopped search, it would start
    // it again.
    if (cmdStopStart->text() == Texts::stop())
        cmdStopStart_Click();
    shownMove_ = 0;
    lblMoveNum->setText(Texts::moveNumber(0));
    lblMoveNum->adjustSize();
    // showMove and showMoveTotal read both shownMove_ and selectedPlay_, so the two must be set
    // before either is called.
    selectedPlay_ = play;
    showMove(0);
    showMoveTotal();
}

void SolverWindow::showMoveTotal()
{
    const QString tip =
        Texts::moveOfMoves(shownMove_, search_.recording().log[selectedPlay_].moveCount(), selectedPlay_);
    lblMoveNum->setToolTip(tip);
    // Repeats the tool tip for assistive technology, which may not pick up a tip that appears on
    // hovering.
    lblMoveNum->setAccessibleDescription(tip);
}

void SolverWindow::cmdNext_Click()
{
    if (programEnding() || selectedPlay_ < 1 || !cmdNext->isEnabled())
        return;
    // Counted up first, since showMove applies as many moves as shownMove_ says.
    ++shownMove_;
    showMove(shownMove_);
    setLabelText(lblMoveNum, Texts::moveNumber(shownMove_));
    const PlayRecord &play = search_.recording().log[selectedPlay_];
    // A 0 entry ends the play: with five moves, Moves[6] is 0 and Next goes off at move 5. A play
    // that fills every slot has no such entry, so the slot count is tested first and keeps the
    // index in range.
    if (shownMove_ == MoveSlotCount || play.Moves[shownMove_ + 1] == 0)
        cmdNext->setEnabled(false);
    cmdPrev->setEnabled(true);
    showMoveTotal();
}

void SolverWindow::cmdPrev_Click()
{
    if (programEnding() || selectedPlay_ < 1 || shownMove_ < 1 || !cmdPrev->isEnabled())
        return;
    --shownMove_;
    // Stepping back from move 4 shows the position after 3, with the holes of move 4 greyed.
    showMove(shownMove_ + 1);
    setLabelText(lblMoveNum, Texts::moveNumber(shownMove_));
    if (shownMove_ == 0)
        cmdPrev->setEnabled(false);
    // The move just taken back can be played again, so Next has a move whatever its state was.
    cmdNext->setEnabled(true);
    showMoveTotal();
}

void SolverWindow::lsvPlays_ColumnClick(int column)
{
    if (programEnding() || column < 1 || column > 2)
        return;
    // Choosing the current column reverses its order, and another column starts ascending: from
    // key 1 descending, column 2 gives key 1 ascending and column 1 gives key 0 ascending.
    if (column - 1 == model_->sortKey()) {
        const Qt::SortOrder reversed =
            model_->sortOrder() == Qt::DescendingOrder ? Qt::AscendingOrder : Qt::DescendingOrder;
        model_->setSort(model_->sortKey(), reversed);
    } else {
        model_->setSort(column - 1, Qt::AscendingOrder);
    }
    lsvPlays->header()->setSortIndicator(model_->sortKey(), model_->sortOrder());
    // Keeps the current play in view after its row has moved; an invalid index means there is none
    // to follow.
    if (const QModelIndex current = lsvPlays->currentIndex(); current.isValid())
        lsvPlays->scrollTo(current);
}

} // namespace vantrel::ui
