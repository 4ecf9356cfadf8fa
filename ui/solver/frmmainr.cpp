// own
#include "frmmainr.h"
#include "controls.h"
#include "frmendings.h"
#include "frmprogress.h"
#include "openplays.h"
#include "playlistactions.h"
#include "texts.h"

// Qt
#include <QAbstractEventDispatcher>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

namespace vantrel::ui {

namespace {

// Says how the random search makes its plays, when asked for: QT_LOGGING_RULES=vantrel.search.info=true.
// Quiet by default, as the program writes nothing to standard error unless something is wrong.
Q_LOGGING_CATEGORY(searchLog, "vantrel.search", QtWarningMsg)

// The hooks with the path's line added: said on the thread that chose the path, once the
// rates are measured.
PlayPipelineHooks withPathLog(PlayPipelineHooks hooks, int workers)
{
    hooks.pathChosen = [told = std::move(hooks.pathChosen), workers](const PathChoice &choice) {
        qCInfo(searchLog, "random plays made on %d worker threads, by the path %s", workers,
               RandomSearch::describe(choice).c_str());
        if (told)
            told(choice);
    };
    return hooks;
}

void setTip(QWidget *widget, const QString &tip)
{
    widget->setToolTip(tip);
    widget->setAccessibleDescription(tip);
}

} // namespace

frmMainR::frmMainR(std::optional<std::uint32_t> seed, std::optional<int> workers, const SolverOptions &options,
                   PlayPipelineHooks hooks, QWidget *parent)
    // The clock is read every 256 plays: taken from the workers a play costs far less than a
    // look at the clock, and 256 made here still come well within a hand-over's interval.
    // Without a count the search starts workers (at least one).
    : SolverWindow(QStringLiteral("frmMainR"), Texts::randomName(), 624,
                   std::make_unique<RandomSearch>(
                       seed, workers, std::nullopt,
                       withPathLog(std::move(hooks), std::max(0, workers.value_or(DefaultWorkers())))),
                   {256, workers.value_or(1) > 0}, options, parent)
{
    progress_ = new frmProgress(search(), this);
    open_ = new OpenPlays(*this, search());
    // Beside the saves, in the list's menu.
    QMenu *menu = playListActions()->menu();
    menu->insertAction(playListActions()->saveAction(), open_->action());
    menu->addAction(progress_->openAction());
    endings_ = new frmEndings(*playListModel(), search().jumpList(), *filterWindow(), this);
    menu->addAction(endings_->openAction());
}

void frmMainR::showWindow()
{
    if (!centred_) {
        centred_ = true;
        centreOnScreen(*this);
    }
    SolverWindow::showWindow();
}

void frmMainR::showMessage(SearchWindow::Message message)
{
    using Message = SearchWindow::Message;
    if (message == Message::EveryPlayFound || message == Message::SearchFailed) {
        // The search has ended as at a Stop; with every play found there is nothing to start,
        // and the greyed button says why.
        // The search may have stopped itself: the caption follows either way.
        if (offersStop())
            cmdStopStart_Click();
        else
            showRunControl();
        if (message == Message::EveryPlayFound) {
            cmdStopStart->setEnabled(false);
            setTip(cmdStopStart, Texts::message(message));
        }
    }
    if (message != Message::SearchFailed) {
        SolverWindow::showMessage(message);
        return;
    }
    bringUpToDate();
    QMessageBox box(QMessageBox::Warning, Texts::title(), Texts::message(message, search().failure()),
                    QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("searchFailedBox"));
    box.exec();
}

std::function<void()> frmMainR::wakeCallback()
{
    // Qt's event dispatcher may be woken from any thread, and this thread's outlives the
    // window and its search.
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(thread());
    if (dispatcher == nullptr)
        return {};
    return [dispatcher] { dispatcher->wakeUp(); };
}

void frmMainR::bringSearchTextsUpToDate()
{
    // The census is known from the set-up on; then the tips change with the counts.
    const std::optional<PlayCensus> &census = search().census();
    const Recording &recording = search().recording();
    if (!census || tipsCount_ == recording.PlayCount())
        return;
    tipsCount_ = recording.PlayCount();
    const Texts::CountTexts tips = Texts::censusTips(recording.tally, *census, userNumberSeparators());
    setTip(lblNumTried, tips.numTried);
    for (const PegsLeftBand c : PegsLeftBands)
        setTip(pegsLeftLabel(c), tips.pegsLeft[c]);
}

} // namespace vantrel::ui
