// own
#include "filejob.h"
#include "texts.h"

// platform
#include "platform/workerthreads.h"

// Std
#include <limits>

namespace vantrel::ui {

namespace {

// The progress bar moves at the display's rate.
constexpr std::chrono::milliseconds LookInterval{16};

} // namespace

void putFileThreadBehindTheWindow(std::string_view name)
{
    LowerThisThreadsPriority();
    NameThisThread(name);
}

QProgressDialog *openFileProgress(QWidget *window, const QString &label, int maximum)
{
    auto *progress = new QProgressDialog(window);
    progress->setWindowModality(Qt::NonModal);
    progress->setWindowTitle(Texts::title());
    progress->setLabelText(label);
    // With auto-close and auto-reset on, reaching the maximum would reset and hide the dialog
    // before its caller drops it.
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    progress->setMinimumDuration(300);
    progress->setRange(0, maximum);
    progress->setValue(0);
    return progress;
}

void dropFileProgress(QPointer<QProgressDialog> &progress, QObject *owner)
{
    if (progress) {
        // Disconnected first, so that nothing from here on reaches owner; deleteLater lets this
        // run even from one of the dialog's own signals.
        progress->disconnect(owner);
        progress->hide();
        progress->deleteLater();
        progress = nullptr;
    }
}

std::chrono::milliseconds FileChunkPacing::lookInterval() const
{
    return paced() ? std::chrono::milliseconds(0) : LookInterval;
}

void FileChunkPacing::waitForTurn()
{
    // Its own count, moved by this thread alone.
    const std::int64_t chunk = chunksLetPast_.load(std::memory_order_relaxed);
    // The wait returns at once if the count no longer equals the value just read, so a turn given
    // between the load and the wait is not lost.
    for (std::int64_t allowed = chunksAllowed_.load(); chunk >= allowed; allowed = chunksAllowed_.load())
        chunksAllowed_.wait(allowed);
    chunksLetPast_.store(chunk + 1);
}

void FileChunkPacing::nextTurn()
{
    // Counted from the chunks let past, not from the old allowance: at 3 a turn with 5 past, two
    // looks in a row both allow 8, not 11.
    chunksAllowed_.store(chunksLetPast_.load() + chunksPerTurn_);
    chunksAllowed_.notify_all();
}

void FileChunkPacing::letEverythingPast()
{
    // No chunk count reaches this maximum, so the loop in waitForTurn ends.
    chunksAllowed_.store(std::numeric_limits<std::int64_t>::max());
    chunksAllowed_.notify_all();
}

} // namespace vantrel::ui
