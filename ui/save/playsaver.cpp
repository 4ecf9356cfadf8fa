// own
#include "playsaver.h"
#include "programend.h"
#include "texts.h"

// board
#include "board/rotations.h"

// platform
#include "platform/workerthreads.h"

// text
#include "text/playexport.h"

// Qt
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProgressBar>
#include <QProgressDialog>

// Std
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <exception>
#include <new>
#include <string>
#include <system_error>

#ifdef __linux__
#include <pthread.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif

namespace vantrel::ui {

namespace {

// How often the window's thread looks at the writer: the progress bar moves at the display's rate.
constexpr std::chrono::milliseconds PollInterval{16};

} // namespace

PlaySaver::PlaySaver(const PlayLog &log, std::int32_t count, const QString &fileName, QWidget *window, int rowsPerChunk,
                     QObject *parent)
    : PlaySaver(log, {}, count, fileName, window, rowsPerChunk, parent)
{
}

PlaySaver::PlaySaver(const PlayLog &log, std::vector<std::int32_t> plays, const QString &fileName, QWidget *window,
                     int rowsPerChunk, QObject *parent, std::vector<std::uint8_t> rotations)
    : PlaySaver(log, std::move(plays), -1, fileName, window, rowsPerChunk, parent)
{
    if (rotations.size() == shown_.size())
        rotations_ = std::move(rotations);
}

PlaySaver::PlaySaver(const PlayLog &log, std::vector<std::int32_t> plays, std::int32_t count, const QString &fileName,
                     QWidget *window, int rowsPerChunk, QObject *parent)
    // The view keeps every play written: the first count, or up to the last one given.
    : QObject(parent),
      plays_(log.firstPlays(count >= 0 ? count : (plays.empty() ? 0 : *std::max_element(plays.begin(), plays.end())))),
      shown_(std::move(plays)), count_(count >= 0 ? plays_.PlayCount() : static_cast<std::int32_t>(shown_.size())),
      rowsPerChunk_(std::max(rowsPerChunk, 1)), window_(window), file_(std::make_unique<QSaveFile>(fileName))
{
    connect(&poll_, &QTimer::timeout, this, [this] { poll(); });
}

PlaySaver::~PlaySaver()
{
    if (writer_.joinable()) {
        writer_.request_stop();
        writer_.join();
    }
    wrapUp();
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
    if (running() || writer_.joinable() || !file_)
        return;
    // Modeless: a modal progress dialog runs the event loop inside every setValue, which
    // would nest a click or the search's own pump inside this one.
    progress_ = new QProgressDialog(window_);
    progress_->setWindowModality(Qt::NonModal);
    progress_->setWindowTitle(Texts::title());
    progress_->setLabelText(Texts::savingPlays(count_));
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    progress_->setMinimumDuration(300);
    progress_->setRange(0, std::max(count_, 1));
    progress_->setValue(0);
    connect(progress_, &QProgressDialog::canceled, this, &PlaySaver::cancel);
    // Paced by a test, the writer gets its chunks at each turn of the event loop.
    poll_.setInterval(chunksPerTurn_ > 0 ? std::chrono::milliseconds(0) : PollInterval);
    poll_.start();
    try {
        writer_ = std::jthread([this](std::stop_token stop) { write(stop); });
    } catch (const std::system_error &error) {
        // No thread to be had: said as the file's failures are, at the next look.
        outcome_ = Outcome::Failed;
        reason_ = QString::fromLocal8Bit(error.what());
        done_ = true;
    }
}

void PlaySaver::cancel()
{
    if (!running() || abandoned_)
        return;
    // The writer stops at its next chunk; finished() comes when it has.
    writer_.request_stop();
    dropDialog();
}

void PlaySaver::write(std::stop_token stop)
{
    // Behind the window's thread, as the search's workers are: on a busy machine the window
    // answers first and the file waits.
    LowerThisThreadsPriority();
#ifdef __linux__
    pthread_setname_np(pthread_self(), "vantrel-saver");
#endif
    // Nothing thrown here may leave the thread: it would end the program and every play not
    // yet saved with it. A want of memory (the rows' buffer, the file's) ends this save alone.
    try {
        const bool complete = writeAll(stop);
        if (complete) {
            // commit() flushes, syncs and renames: only now does the target change.
            if (file_->commit()) {
                outcome_ = Outcome::Saved;
            } else {
                outcome_ = Outcome::Failed;
                noteWriteFailure();
            }
        }
    } catch (const std::bad_alloc &) {
        outcome_ = Outcome::Failed;
        failure_ = Failure::NoMemory;
    } catch (const std::exception &error) {
        outcome_ = Outcome::Failed;
        failure_ = Failure::Other;
        reason_ = QString::fromLocal8Bit(error.what());
    } catch (...) {
        outcome_ = Outcome::Failed;
        failure_ = Failure::Other;
    }
    done_ = true;
}

void PlaySaver::noteWriteFailure()
{
    // Read at once: the file's later calls may set errno again.
    const int error = errno;
    reason_ = file_->errorString();
    // A short write to a full disk sets no error text of the file's own ("Unknown error").
    if (error == ENOSPC || error == EDQUOT) {
        failure_ = Failure::DiskFull;
        return;
    }
#ifdef __linux__
    // QSaveFile writes beside the target: that folder's file system has no room left.
    struct statvfs room {};
    const QString folder = QFileInfo(file_->fileName()).absolutePath();
    if (::statvfs(QFile::encodeName(folder).constData(), &room) == 0 && room.f_bavail == 0)
        failure_ = Failure::DiskFull;
#endif
}

bool PlaySaver::writeAll(std::stop_token stop)
{
    outcome_ = Outcome::Failed;
    if (!file_->open(QIODevice::WriteOnly)) {
        reason_ = file_->errorString();
        return false;
    }
    const std::string_view header = PlaysCsvHeader();
    if (file_->write(header.data(), static_cast<qint64>(header.size())) != static_cast<qint64>(header.size())) {
        noteWriteFailure();
        return false;
    }
    std::string rows;
    rows.reserve(static_cast<std::size_t>(rowsPerChunk_) * 64);
    for (std::int32_t first = 0; first < count_;) {
        if (stop.stop_requested() || !mayWriteChunk(stop)) {
            outcome_ = Outcome::Canceled;
            return false;
        }
        if (chunkHook_)
            chunkHook_(first);
        const std::int32_t last = first + std::min(rowsPerChunk_, count_ - first);
        rows.clear();
        for (std::int32_t i = first; i < last; ++i) {
            const std::int32_t n = shown_.empty() ? i + 1 : shown_[static_cast<std::size_t>(i)];
            const int rotation = rotations_.empty() ? 0 : rotations_[static_cast<std::size_t>(i)];
            AppendPlaysCsvRow(rows, n, rotation == 0 ? plays_[n] : RotatedPlay(rotation, plays_[n]));
        }
        if (file_->write(rows.data(), static_cast<qint64>(rows.size())) != static_cast<qint64>(rows.size())) {
            noteWriteFailure();
            return false;
        }
        // Relaxed: the count only moves the progress bar; the outcome is read after a join.
        written_.store(last, std::memory_order_relaxed);
        first = last;
        syncNowAndThen();
    }
    if (stop.stop_requested()) {
        outcome_ = Outcome::Canceled;
        return false;
    }
    return true;
}

bool PlaySaver::mayWriteChunk(std::stop_token stop)
{
    if (chunksPerTurn_ == 0)
        return true;
    std::unique_lock lock(paceMutex_);
    if (!paced_.wait(lock, stop, [this] { return chunksWritten_ < chunksAllowed_; }))
        return false;
    ++chunksWritten_;
    return true;
}

void PlaySaver::syncNowAndThen()
{
#ifdef __linux__
    // Left to the commit alone, a hundred megabytes would be stored in one wait at the end, as
    // long as the disk takes (seconds on a slow stick), while the progress bar stood full.
    // Synced every few megabytes, the bar follows what is on the disk and the commit has
    // little left to do.
    constexpr qint64 SyncEveryBytes = qint64{2} << 20;
    if (file_->pos() - syncedTo_ < SyncEveryBytes || !file_->flush())
        return;
    ::fdatasync(file_->handle());
    syncedTo_ = file_->pos();
#endif
}

void PlaySaver::poll()
{
    if (programEnding() && !abandoned_)
        abandon();
    if (chunksPerTurn_ > 0 && !writer_.get_stop_token().stop_requested()) {
        {
            // So many chunks past what is written now: turns the writer missed are not saved up.
            const std::lock_guard lock(paceMutex_);
            chunksAllowed_ = chunksWritten_ + chunksPerTurn_;
        }
        paced_.notify_all();
    }
    // Relaxed: see the writer.
    shownWritten_ = written_.load(std::memory_order_relaxed);
    if (progress_) {
        if (programEndPending())
            showEndingNote();
        progress_->setValue(shownWritten_);
    }
    if (!done_)
        return;
    if (writer_.joinable())
        writer_.join();
    poll_.stop();
    wrapUp();
    if (abandoned_)
        return; // the program leaves from wherever it is: nothing is said, nothing is left behind
    finish(outcome_, failureText());
}

QString PlaySaver::failureText() const
{
    switch (failure_) {
    case Failure::DiskFull:
        return Texts::diskFull();
    case Failure::NoMemory:
        return Texts::noMemoryToSave();
    case Failure::Other:
        return reason_.isEmpty() ? Texts::saveStopped() : reason_;
    case Failure::File:
        break;
    }
    return reason_;
}

void PlaySaver::showEndingNote()
{
    if (endingNoted_)
        return;
    endingNoted_ = true;
    // The user has asked the program to end: the save shows at once, and says why it stays.
    progress_->setLabelText(Texts::savingPlaysBeforeEnd(count_));
    progress_->show();
    progress_->raise();
    progress_->activateWindow();
}

void PlaySaver::wrapUp()
{
    if (!file_)
        return;
    // Without a commit the temporary file goes and the target stays as it was.
    if (!(done_ && outcome_ == Outcome::Saved))
        file_->cancelWriting();
    file_.reset();
}

void PlaySaver::finish(Outcome outcome, const QString &reason)
{
    dropDialog();
    emit finished(outcome, reason);
}

void PlaySaver::abandon()
{
    abandoned_ = true;
    writer_.request_stop();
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
