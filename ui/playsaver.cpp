// own
#include "playsaver.h"
#include "programend.h"

// search
#include "text/playexport.h"

// Qt
#include <QProgressDialog>

// Std
#include <algorithm>
#include <string>

#ifdef __linux__
#include <unistd.h>
#endif

namespace vantrel::ui {

PlaySaver::PlaySaver(const PlayLog &log, std::int32_t count, const QString &path, QWidget *window, int rowsPerChunk,
                     QObject *parent)
    : PlaySaver(log, {}, count, path, window, rowsPerChunk, parent)
{
}

PlaySaver::PlaySaver(const PlayLog &log, std::vector<std::int32_t> plays, const QString &path, QWidget *window,
                     int rowsPerChunk, QObject *parent)
    : PlaySaver(log, std::move(plays), -1, path, window, rowsPerChunk, parent)
{
}

PlaySaver::PlaySaver(const PlayLog &log, std::vector<std::int32_t> plays, std::int32_t count, const QString &path,
                     QWidget *window, int rowsPerChunk, QObject *parent)
    : QObject(parent), log_(log), plays_(std::move(plays)),
      count_(count < 0 ? static_cast<std::int32_t>(plays_.size()) : count), rowsPerChunk_(std::max(rowsPerChunk, 1)),
      window_(window), file_(std::make_unique<QSaveFile>(path))
{
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, [this] { step(); });
}

PlaySaver::~PlaySaver() { abandon(); }

void PlaySaver::start()
{
    if (timer_.isActive() || !file_)
        return;
    // Modeless: a modal progress dialog runs the event loop inside every setValue, which
    // would nest the next chunk, a click or the search's own pump inside this one.
    progress_ = new QProgressDialog(window_);
    progress_->setWindowModality(Qt::NonModal);
    progress_->setWindowTitle(QStringLiteral("Vantrel"));
    progress_->setLabelText(tr("Saving %Ln plays…", nullptr, count_));
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    progress_->setMinimumDuration(300);
    progress_->setRange(0, std::max(count_, 1));
    progress_->setValue(0);
    connect(progress_, &QProgressDialog::canceled, this, &PlaySaver::cancel);
    timer_.start();
}

void PlaySaver::cancel()
{
    if (!file_)
        return;
    finish(Outcome::Canceled);
}

bool PlaySaver::open()
{
    opened_ = true;
    if (!file_->open(QIODevice::WriteOnly)) {
        finish(Outcome::Failed, file_->errorString());
        return false;
    }
    const std::string_view header = PlaysCsvHeader();
    if (file_->write(header.data(), static_cast<qint64>(header.size())) != static_cast<qint64>(header.size())) {
        finish(Outcome::Failed, file_->errorString());
        return false;
    }
    return true;
}

void PlaySaver::step()
{
    if (programEnding()) {
        // The program leaves from wherever it is: nothing is said, nothing is left behind.
        abandon();
        return;
    }
    if (!file_)
        return;
    if (progress_ && progress_->wasCanceled()) {
        finish(Outcome::Canceled);
        return;
    }
    if (!opened_ && !open())
        return;
    if (written_ < count_) {
        const std::int32_t last = written_ + std::min<std::int32_t>(rowsPerChunk_, count_ - written_);
        std::string rows;
        rows.reserve(static_cast<std::size_t>(last - written_) * 128);
        if (plays_.empty())
            AppendPlaysCsvRows(rows, log_, written_ + 1, last);
        else
            for (std::int32_t i = written_; i < last; ++i)
                AppendPlaysCsvRow(rows, plays_[static_cast<std::size_t>(i)], log_[plays_[static_cast<std::size_t>(i)]]);
        if (file_->write(rows.data(), static_cast<qint64>(rows.size())) != static_cast<qint64>(rows.size())) {
            finish(Outcome::Failed, file_->errorString());
            return;
        }
        written_ = last;
        syncNowAndThen();
        if (progress_)
            progress_->setValue(written_);
        if (written_ < count_)
            return;
    }
    // commit() flushes, syncs and renames: only now does the target change.
    if (!file_->commit()) {
        finish(Outcome::Failed, file_->errorString());
        return;
    }
    finish(Outcome::Saved);
}

void PlaySaver::syncNowAndThen()
{
#ifdef __linux__
    // The commit syncs the file to disk: left to it alone, a hundred megabytes would hold the
    // window as long as the disk takes to store them and the file system to record where
    // they went (a twentieth of a second here, seconds on a slow stick). Synced every few
    // megabytes, each wait stays a few milliseconds and the commit has little left to do.
    constexpr qint64 SyncEveryBytes = qint64{2} << 20;
    if (file_->pos() - syncedTo_ < SyncEveryBytes || !file_->flush())
        return;
    ::fdatasync(file_->handle());
    syncedTo_ = file_->pos();
#endif
}

void PlaySaver::finish(Outcome outcome, const QString &reason)
{
    abandon();
    emit finished(outcome, reason);
}

void PlaySaver::abandon()
{
    timer_.stop();
    if (file_) {
        // Without a commit the temporary file goes and the target stays as it was.
        file_->cancelWriting();
        file_.reset();
    }
    if (progress_) {
        progress_->disconnect(this);
        progress_->hide();
        progress_->deleteLater();
        progress_ = nullptr;
    }
}

} // namespace vantrel::ui
