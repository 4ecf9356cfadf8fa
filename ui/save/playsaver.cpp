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
#include <chrono>
#include <limits>

namespace vantrel::ui {

namespace {

// How often the window's thread looks at the writer: the progress bar moves at the display's rate.
constexpr std::chrono::milliseconds PollInterval{16};

} // namespace

PlaySaver::PlaySaver(const PlayLog &log, std::int32_t count, const QString &fileName, QWidget *window, int rowsPerChunk,
                     QObject *parent)
    : QObject(parent), window_(window), writer_(std::make_unique<PlayWriter>(log, count, fileName, rowsPerChunk))
{
    connect(&poll_, &QTimer::timeout, this, [this] { poll(); });
}

PlaySaver::PlaySaver(const PlayLog &log, std::vector<std::int32_t> plays, const QString &fileName, QWidget *window,
                     int rowsPerChunk, QObject *parent, std::vector<std::uint8_t> rotations)
    : QObject(parent), window_(window),
      writer_(std::make_unique<PlayWriter>(log, std::move(plays), fileName, rowsPerChunk, std::move(rotations)))
{
    connect(&poll_, &QTimer::timeout, this, [this] { poll(); });
}

PlaySaver::~PlaySaver()
{
    stopWriter();
    writer_.reset();
    dropDialog();
}

void PlaySaver::prepareProgressPaint(const QWidget &window)
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    QProgressBar bar;
    bar.setRange(0, 100);
    bar.setValue(40);
    bar.resize(bar.sizeHint());
    const qreal ratio = window.devicePixelRatioF();
    QImage image(bar.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    bar.render(&image);
}

void PlaySaver::start()
{
    if (running() || writer_->stopRequested() || writer_->done())
        return;
    // Modeless: a modal progress dialog runs the event loop inside every setValue, which
    // would nest a click or the search's own pump inside this one.
    progress_ = new QProgressDialog(window_);
    progress_->setWindowModality(Qt::NonModal);
    progress_->setWindowTitle(Texts::title());
    progress_->setLabelText(Texts::savingPlays(count()));
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    progress_->setMinimumDuration(300);
    progress_->setRange(0, std::max(count(), 1));
    progress_->setValue(0);
    connect(progress_, &QProgressDialog::canceled, this, &PlaySaver::cancel);
    // Paced by a test, the writer gets its chunks at each turn of the event loop.
    poll_.setInterval(chunksPerTurn_ > 0 ? std::chrono::milliseconds(0) : PollInterval);
    poll_.start();
    if (chunksPerTurn_ > 0 || chunkHook_) {
        writer_->setChunkHook([this, paced = chunksPerTurn_ > 0, hook = chunkHook_](std::int32_t written) {
            if (paced)
                waitForTurn();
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
    dropDialog();
}

void PlaySaver::waitForTurn()
{
    // Its own count, moved by this thread alone.
    const std::int64_t chunk = chunksLetPast_.load(std::memory_order_relaxed);
    for (std::int64_t allowed = chunksAllowed_.load(); chunk >= allowed; allowed = chunksAllowed_.load())
        chunksAllowed_.wait(allowed);
    chunksLetPast_.store(chunk + 1);
}

void PlaySaver::stopWriter()
{
    if (!writer_)
        return;
    writer_->requestStop();
    // A writer waiting for its turn sees the stop as soon as it is let past.
    chunksAllowed_.store(std::numeric_limits<std::int64_t>::max());
    chunksAllowed_.notify_all();
}

void PlaySaver::poll()
{
    if (programEnding() && !abandoned_)
        abandon();
    if (chunksPerTurn_ > 0 && !writer_->stopRequested()) {
        // So many chunks past those let past now: turns the writer missed are not saved up.
        // Only this thread stops the writer, so a stop's open gate is never closed again here.
        chunksAllowed_.store(chunksLetPast_.load() + chunksPerTurn_);
        chunksAllowed_.notify_all();
    }
    shownWritten_ = writer_->written();
    if (progress_) {
        if (programEndPending())
            showEndingNote();
        progress_->setValue(shownWritten_);
    }
    if (!writer_->done())
        return;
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
        return writer_->reason().isEmpty() ? Texts::saveStopped() : writer_->reason();
    case PlayWriter::Failure::File:
        break;
    }
    return writer_->reason();
}

void PlaySaver::showEndingNote()
{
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
    dropDialog();
    emit finished(outcome, reason);
}

void PlaySaver::abandon()
{
    abandoned_ = true;
    stopWriter();
    dropDialog();
}

void PlaySaver::dropDialog()
{
    if (progress_) {
        progress_->disconnect(this);
        progress_->hide();
        progress_->deleteLater();
        progress_ = nullptr;
    }
}

} // namespace vantrel::ui
