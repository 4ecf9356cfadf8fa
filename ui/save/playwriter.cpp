// own
#include "filejob.h"
#include "playwriter.h"

// board
#include "board/rotations.h"

// text
#include "text/playexport.h"

// Qt
#include <QFile>
#include <QFileInfo>

// Std
#include <algorithm>
#include <cerrno>
#include <exception>
#include <new>
#include <string>
#include <system_error>

#ifdef __linux__
#include <sys/statvfs.h>
#include <unistd.h>
#endif

namespace vantrel::ui {

PlayWriter::PlayWriter(const PlayLog &log, std::int32_t count, const QString &fileName, int rowsPerChunk)
    : PlayWriter(log, {}, count, fileName, rowsPerChunk)
{
}

PlayWriter::PlayWriter(const PlayLog &log, std::vector<std::int32_t> plays, const QString &fileName,
                       int rowsPerChunk, std::vector<std::uint8_t> rotations)
    : PlayWriter(log, std::move(plays), -1, fileName, rowsPerChunk)
{
    if (rotations.size() == shown_.size())
        rotations_ = std::move(rotations);
}

PlayWriter::PlayWriter(const PlayLog &log, std::vector<std::int32_t> plays, std::int32_t count,
                       const QString &fileName, int rowsPerChunk)
    // The view keeps every play written: the first count, or up to the last one given.
    : plays_(log.firstPlays(count >= 0 ? count : (plays.empty() ? 0 : *std::max_element(plays.begin(), plays.end())))),
      shown_(std::move(plays)), count_(count >= 0 ? plays_.PlayCount() : static_cast<std::int32_t>(shown_.size())),
      rowsPerChunk_(std::max(rowsPerChunk, 1)), file_(std::make_unique<QSaveFile>(fileName))
{
}

PlayWriter::~PlayWriter()
{
    requestStop();
    join();
}

void PlayWriter::start()
{
    if (started_)
        return;
    started_ = true;
    try {
        thread_ = std::thread([this] { write(stop_.get_token()); });
    } catch (const std::system_error &error) {
        // No thread to be had: said as the file's failures are.
        outcome_ = Outcome::Failed;
        reason_ = QString::fromLocal8Bit(error.what());
        done_ = true;
    }
}

void PlayWriter::requestStop()
{
    stop_.request_stop();
}

void PlayWriter::join()
{
    if (thread_.joinable())
        thread_.join();
    wrapUp();
}

void PlayWriter::write(std::stop_token stop)
{
    putFileThreadBehindTheWindow("vantrel-saver");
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

void PlayWriter::noteWriteFailure()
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

bool PlayWriter::writeAll(std::stop_token stop)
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
        if (chunkHook_)
            chunkHook_(first);
        if (stop.stop_requested()) {
            outcome_ = Outcome::Canceled;
            return false;
        }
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
        // Relaxed: the count only moves a progress; the outcome is read after a join.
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

void PlayWriter::syncNowAndThen()
{
#ifdef __linux__
    // Left to the commit alone, a hundred megabytes would be stored in one wait at the end, as
    // long as the disk takes (seconds on a slow stick), while a progress bar stood full.
    // Synced every few megabytes, the progress follows what is on the disk and the commit has
    // little left to do.
    constexpr qint64 SyncEveryBytes = qint64{2} << 20;
    if (file_->pos() - syncedTo_ < SyncEveryBytes || !file_->flush())
        return;
    ::fdatasync(file_->handle());
    syncedTo_ = file_->pos();
#endif
}

void PlayWriter::wrapUp()
{
    if (!file_)
        return;
    // Without a commit the temporary file goes and the target stays as it was.
    if (!(done_ && outcome_ == Outcome::Saved))
        file_->cancelWriting();
    file_.reset();
}

} // namespace vantrel::ui
