// own
#include "frmmainr.h"
#include "controls.h"
#include "texts.h"

// Qt
#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace vantrel::ui {

namespace {

void setTip(QWidget *widget, const QString &tip)
{
    widget->setToolTip(tip);
    widget->setAccessibleDescription(tip);
}

} // namespace

frmMainR::frmMainR(std::optional<std::uint32_t> seed, std::optional<int> workers, PlayPipelineHooks hooks,
                   QWidget *parent)
    // A play taken from the workers costs a few nanoseconds, one made here about a
    // microsecond: the clock is read every 256 of them.
    : SolverWindow(QStringLiteral("frmMainR"), Texts::randomName(), 624, search_, 256, parent),
      search_(seed, workers, std::nullopt, std::move(hooks))
{
    attachPlayList();
}

void frmMainR::showWindow()
{
    if (!centred_) {
        centred_ = true;
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            QRect frame(QPoint(), size());
            frame.moveCenter(screen->availableGeometry().center());
            setGeometry(frame); // the client area, which move() would not place
        }
    }
    SolverWindow::showWindow();
}

void frmMainR::showMessage(Message message)
{
    if (message == Message::EveryPlayFound || message == Message::SearchFailed) {
        // The search has ended as at a Stop; with every play found there is nothing to start,
        // and the greyed button says why.
        if (cmdStopStart->text() == Texts::stop())
            cmdStopStart_Click();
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
    QMessageBox box(QMessageBox::Warning, Texts::title(), Texts::message(message, search_.failure()),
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
    const std::optional<PlayCensus> &census = search_.census();
    const Recording &recording = search_.recording();
    if (!census || tipsCount_ == recording.PlayCount())
        return;
    tipsCount_ = recording.PlayCount();
    const Texts::CensusTips texts = Texts::censusTips(recording.tally, *census, userNumberSeparators());
    setTip(lblNumTried, texts.numTried);
    setTip(lbl1, texts.oneLeft);
    setTip(lbl2, texts.twoLeft);
    setTip(lbl3, texts.threeLeft);
    setTip(lbl4, texts.fourOrMoreLeft);
}

} // namespace vantrel::ui
