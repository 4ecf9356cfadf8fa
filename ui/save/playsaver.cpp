// own
#include "playsaver.h"
#include "programend.h"
#include "texts.h"

// Qt
#include <QImage>
#include <QProgressBar>
#include <QProgressDialog>

// Std
#include <algorithm>

namespace vantrel::ui {

// Runs a PlayWriter on its own thread and turns its end into one finished() on the window's
// thread. start() opens the dialog, starts poll_ and then the writer; poll() copies the rows
// written to the bar and, once the writer is done, joins it and passes on its outcome. cancel()
// and the destructor stop the writer through stopWriter(), as does abandon(), after which nothing
// is emitted.
PlaySaver::PlaySaver(const PlayLog &log, std::int32_t count, const QString &fileName, QWidget *window, int rowsPerChunk,
                     QObject *parent)
    : QObject(parent), window_(window), writer_(std::make_unique<PlayWriter>(log, count, fileName, rowsPerChunk))
{
    connect(&poll_, &QTimer::timeout, this, [this] { poll(); });
}

// PlayWriter takes the rotations only if there is one for each play; with any other number every
// play is written in its own.
PlaySaver::PlaySaver(const PlayLog &log, std::vector<std::int32_t> plays, const QString &fileName, QWidget *window,
                     int rowsPerChunk, QObject *parent, std::vector<std::uint8_t> rotations)
    : QObject(parent), window_(window),
      writer_(std::make_unique<PlayWriter>(log, std::move(plays), fileName, rowsPerChunk, std::move(rotations)))
{
    connect(&poll_, &QTimer::timeout, this, [this] { poll(); });
}

PlaySaver::~PlaySaver()
{
    // The writer's destructor joins its thread but cannot release it from pacing_, so that is done
    // first.
    stopWriter();
    writer_.reset();
    dropFileProgress(progress_, this);
}

void PlaySaver::prepareProgressPaint(const QWidget &window)
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    QProgressBar bar;
    bar.setRange(0, 100);
    // Partly filled, so that the filled part, the empty part and the percentage are all drawn.
    bar.setValue(40);
    bar.resize(bar.sizeHint());
    const qreal ratio = window.devicePixelRatioF();
    // Sized in device pixels: at a ratio of 2 a bar of 200 by 20 needs an image of 400 by 40.
    QImage image(bar.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    bar.render(&image);
}

void PlaySaver::start()
{
    if (running() || writer_->stopRequested() || writer_->done())
        return;
    // At least 1, as Qt shows a bar whose range is 0 to 0 as busy.
    progress_ = openFileProgress(window_, Texts::savingPlays(count()), std::max(count(), 1));
    connect(progress_, &QProgressDialog::canceled, this, &PlaySaver::cancel);
    poll_.setInterval(pacing_.lookInterval());
    poll_.start();
    if (pacing_.paced() || chunkHook_) {
        // Set before the writer starts, since its thread calls the hook. The lambda keeps its own
        // copies of the pacing flag and the hook. The writer looks for a stop right after the
        // hook, so one let past its turn by a stop writes no further chunk.
        writer_->setChunkHook([this, paced = pacing_.paced(), hook = chunkHook_](std::int32_t written) {
            if (paced)
                pacing_.waitForTurn();
            if (hook)
                hook(written);
        });
    }
    // With no thread to be had the writer is done at once: said at the next look, as the
    // file's failures are.
    writer_->start();
}

void PlaySaver::cancel()
{
    if (!running() || abandoned_)
        return;
    // The writer stops at its next chunk; finished() comes when it has.
    stopWriter();
    dropFileProgress(progress_, this);
}

void PlaySaver::stopWriter()
{
    if (!writer_)
        return;
    // Asked to stop before it is let past, or the writer could go on with another chunk.
    writer_->requestStop();
    pacing_.letEverythingPast();
}

void PlaySaver::poll()
{
    if (programEnding() && !abandoned_)
        abandon();
    if (pacing_.paced() && !writer_->stopRequested())
        pacing_.nextTurn();
    shownWritten_ = writer_->written();
    if (progress_) {
        // An end that is only pending lets the save go on with a note; once the program is ending,
        // the check above abandons it.
        if (programEndPending())
            showEndingNote();
        progress_->setValue(shownWritten_);
    }
    if (!writer_->done())
        return;
    // Needed before the outcome and reason are read. It also discards the temporary file unless
    // the save succeeded, so the target is settled before finished().
    writer_->join();
    poll_.stop();
    if (abandoned_)
        return; // the program leaves from wherever it is: nothing is said, nothing is left behind
    switch (writer_->outcome()) {
    case PlayWriter::Outcome::Saved:
        finish(Outcome::Saved);
        return;
    case PlayWriter::Outcome::Canceled:
        finish(Outcome::Canceled);
        return;
    case PlayWriter::Outcome::Failed:
        break;
    }
    finish(Outcome::Failed, failureText());
}

QString PlaySaver::failureText() const
{
    switch (writer_->failure()) {
    case PlayWriter::Failure::DiskFull:
        return Texts::diskFull();
    case PlayWriter::Failure::NoMemory:
        return Texts::noMemoryToSave();
    case PlayWriter::Failure::Other:
        // An exception not derived from std::exception leaves no reason, so a general text stands
        // in.
        return writer_->reason().isEmpty() ? Texts::saveStopped() : writer_->reason();
    case PlayWriter::Failure::File:
        break;
    }
    return writer_->reason();
}

void PlaySaver::showEndingNote()
{
    // Once only: poll() comes here at each look while the end is pending, and would keep raising
    // the dialog over other windows.
    if (endingNoted_)
        return;
    endingNoted_ = true;
    // The user has asked the program to end: the save shows at once, and says why it stays.
    progress_->setLabelText(Texts::savingPlaysBeforeEnd(count()));
    progress_->show();
    progress_->raise();
    progress_->activateWindow();
}

void PlaySaver::finish(Outcome outcome, const QString &reason)
{
    dropFileProgress(progress_, this);
    emit finished(outcome, reason);
}

void PlaySaver::abandon()
{
    // poll_ runs on until the writer is done; this flag then keeps poll() from emitting
    // finished().
    abandoned_ = true;
    stopWriter();
    dropFileProgress(progress_, this);
}

} // namespace vantrel::ui
