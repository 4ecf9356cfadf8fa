#pragma once

// board
#include "board/playlog.h"

// Qt
#include <QSaveFile>
#include <QString>

// Std
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>
#include <thread>
#include <vector>

namespace vantrel::ui {

// Writes plays 1 to count of a log, or the plays given, as CSV on a thread of its own, so that
// neither the formatting nor the disk holds the window. Plays once recorded never change or
// move, so the writer reads them from a view of the log (PlayLogView) while the search appends
// to it. The file is a QSaveFile: it takes the place of the target only once every row is
// written and synced, so a failure, a stop or the writer's end leaves no partial file and an
// existing file as it was. It owns no widget and words nothing: whoever runs it says why.
class PlayWriter {
public:
    enum class Outcome { Saved, Failed, Canceled };
    // Why it failed: the file's own text (reason()), or one the caller words.
    enum class Failure { File, DiskFull, NoMemory, Other };

    // Rows formatted and written at a time, about half a megabyte (a row of a random play,
    // its hole columns with it, is about 120 bytes): the writer looks for a stop between them.
    static constexpr int DefaultRowsPerChunk = 4096;

    PlayWriter(const PlayLog &log, std::int32_t count, const QString &fileName,
               int rowsPerChunk = DefaultRowsPerChunk);
    // Only the plays of these numbers, in this order; each in the rotation given beside it
    // (rotations empty: each in its own), under its own number.
    PlayWriter(const PlayLog &log, std::vector<std::int32_t> plays, const QString &fileName,
               int rowsPerChunk = DefaultRowsPerChunk, std::vector<std::uint8_t> rotations = {});
    // Stops the thread and waits for it (a chunk, or a sync under way); the target stays as it
    // was unless the save was complete.
    ~PlayWriter();

    PlayWriter(const PlayWriter &) = delete;
    PlayWriter &operator=(const PlayWriter &) = delete;

    // Called on the writer's thread before each chunk with the rows written so far: it may
    // wait (a stop is looked for once it returns), or throw as the system might (a
    // std::bad_alloc thrown from it is a want of memory). Set before start().
    void setChunkHook(std::function<void(std::int32_t written)> hook) { chunkHook_ = std::move(hook); }

    // Starts the thread, once. With no thread to be had the writer is done at once, Failed.
    void start();
    // The thread stops at its next chunk, Canceled, and the target stays as it was.
    void requestStop();
    bool stopRequested() const { return stop_.stop_requested(); }

    // The thread has set its outcome; join() then returns without waiting for more than its end.
    bool done() const { return done_; }
    // Waits for the thread, then drops the file unless it was committed. The outcome, the
    // failure and the reason may be read from here on.
    void join();

    std::int32_t count() const { return count_; }
    // Rows written so far: for a progress only, it may lag behind the file.
    std::int32_t written() const
    {
        // Relaxed: the count orders nothing; the outcome is read after a join.
        return written_.load(std::memory_order_relaxed);
    }
    Outcome outcome() const { return outcome_; }
    Failure failure() const { return failure_; }
    // The file's or the system's own text, or empty.
    const QString &reason() const { return reason_; }

private:
    // count: plays 1 to count, or -1 for the plays given.
    PlayWriter(const PlayLog &log, std::vector<std::int32_t> plays, std::int32_t count, const QString &fileName,
               int rowsPerChunk);
    void write(std::stop_token stop);
    bool writeAll(std::stop_token stop);
    // After a write or commit that failed: the reason, for the caller to say.
    void noteWriteFailure();
    // Linux: the file synced every few megabytes (a no-op elsewhere).
    void syncNowAndThen();
    // The file dropped unless it was committed.
    void wrapUp();

    const PlayLogView plays_;
    const std::vector<std::int32_t> shown_; // empty for plays 1 to count
    std::vector<std::uint8_t> rotations_;   // beside shown_, or empty
    const std::int32_t count_;
    const int rowsPerChunk_;
    std::function<void(std::int32_t)> chunkHook_;
    bool started_ = false;
    // Used by the thread alone from start() until it is done, then by the one that joined it.
    std::unique_ptr<QSaveFile> file_;

    // Set by the thread; read once it is joined.
    Outcome outcome_ = Outcome::Failed;
    Failure failure_ = Failure::File;
    QString reason_;
    qint64 syncedTo_ = 0; // bytes synced to disk
    std::atomic<std::int32_t> written_{0};
    std::atomic<bool> done_{false};

    // A source of its own rather than the thread's: it is there before the thread is, so a
    // stop asked from any thread, the writer's own too, never touches the thread's object.
    std::stop_source stop_;
    // Joined by the destructor, before the members it uses are destroyed.
    std::thread thread_;
};

} // namespace vantrel::ui
