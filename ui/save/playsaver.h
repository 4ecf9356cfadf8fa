#pragma once

// board
#include "board/playlog.h"

// Qt
#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QSaveFile>
#include <QString>
#include <QTimer>

// Std
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace vantrel::ui {

// Writes plays 1 to count of a log, or the plays given, as CSV on a thread of its own, so that neither the
// formatting nor the disk holds the window: its thread only looks at the progress now and
// then, and a running search goes on meanwhile. Plays once recorded never change or move,
// so the writer reads them from a view of the log (PlayLogView) while the search appends to
// it. The file is a QSaveFile: it takes the place of the target only once every row is
// written and synced, so a failure, a cancel or the end of the program leaves no partial
// file and an existing file as it was.
class PlaySaver : public QObject {
    Q_OBJECT
public:
    enum class Outcome { Saved, Failed, Canceled };
    Q_ENUM(Outcome)

    // Rows formatted and written at a time, about half a megabyte (a row of a random play,
    // its hole columns with it, is about 120 bytes): the writer looks for a cancel between them.
    static constexpr int DefaultRowsPerChunk = 4096;

    // window: the progress dialog's parent.
    PlaySaver(const PlayLog &log, std::int32_t count, const QString &fileName, QWidget *window,
              int rowsPerChunk = DefaultRowsPerChunk, QObject *parent = nullptr);
    // Only the plays of these numbers, in this order; each in the rotation given beside it
    // (rotations empty: each in its own), under its own number.
    PlaySaver(const PlayLog &log, std::vector<std::int32_t> plays, const QString &fileName, QWidget *window,
              int rowsPerChunk = DefaultRowsPerChunk, QObject *parent = nullptr,
              std::vector<std::uint8_t> rotations = {});
    // Stops the writer and waits for it (a chunk, or a sync under way); the target stays as it was.
    ~PlaySaver() override;

    // Tests: the writer writes at most this many chunks at each turn of the event loop, which
    // the window's thread then looks at; 0 (the default) lets it write as fast as it can.
    void setChunksPerTurn(int chunks) { chunksPerTurn_ = chunks; }
    // Tests: called on the writer's thread before each chunk with the rows written so far, to
    // fail there as the system might (a std::bad_alloc thrown from it is a want of memory).
    void setChunkHook(std::function<void(std::int32_t written)> hook) { chunkHook_ = std::move(hook); }

    // Draws a progress bar off the screen, once, as the progress dialog shows one: a style draws
    // its first far more slowly than the next (its pixmaps, the glyphs of the percentage), and
    // the dialog's first paint comes while the window's thread is to answer at once.
    static void prepareProgressPaint(const QWidget &window);

    // Starts the writer; finished() comes once it is done, never from inside start().
    void start();
    // As the progress dialog's Cancel: the writer stops at its next chunk, finished() follows
    // with Canceled, and the target stays as it was.
    void cancel();

    std::int32_t count() const { return count_; }
    // Rows written so far, as the window's thread last saw them.
    std::int32_t written() const { return shownWritten_; }
    // From start() until finished(), or the program's end, has left nothing behind.
    bool running() const { return poll_.isActive(); }
    QProgressDialog *progressDialog() const { return progress_; }

signals:
    // reason: the file's own error text, for Failed.
    void finished(vantrel::ui::PlaySaver::Outcome outcome, const QString &reason);

private:
    // count: plays 1 to count, or -1 for the plays given.
    PlaySaver(const PlayLog &log, std::vector<std::int32_t> plays, std::int32_t count, const QString &fileName,
              QWidget *window, int rowsPerChunk, QObject *parent);
    // The writer's thread.
    void write(std::stop_token stop);
    bool writeAll(std::stop_token stop);
    // After a write or commit that failed: the reason, for the window's thread to say.
    void noteWriteFailure();
    // Linux: the file synced every few megabytes (a no-op elsewhere).
    void syncNowAndThen();
    // Paced by the tests: waits until the window's thread allows the next chunk; false on a stop.
    bool mayWriteChunk(std::stop_token stop);

    // The window's thread.
    void poll();
    void showEndingNote();
    // The reason finished() gives for a failure.
    QString failureText() const;
    // After the writer is done: the file dropped unless it was committed.
    void wrapUp();
    void finish(Outcome outcome, const QString &reason = {});
    // The program's end: the writer stopped, the dialog gone, nothing said.
    void abandon();
    void dropDialog();

    const PlayLogView plays_;
    const std::vector<std::int32_t> shown_; // empty for plays 1 to count
    std::vector<std::uint8_t> rotations_;   // beside shown_, or empty
    const std::int32_t count_;
    const int rowsPerChunk_;
    int chunksPerTurn_ = 0;
    std::function<void(std::int32_t)> chunkHook_;
    QPointer<QWidget> window_;
    // Used by the writer alone from start() until it is done, then by the window's thread.
    std::unique_ptr<QSaveFile> file_;
    QPointer<QProgressDialog> progress_;
    QTimer poll_;
    std::int32_t shownWritten_ = 0;
    bool abandoned_ = false;
    bool endingNoted_ = false;

    // Set by the writer; read by the window's thread once done_ is seen.
    Outcome outcome_ = Outcome::Failed;
    // Why it failed: the file's own text, or one the window's thread words.
    enum class Failure { File, DiskFull, NoMemory, Other };
    Failure failure_ = Failure::File;
    QString reason_;
    qint64 syncedTo_ = 0; // bytes synced to disk
    // Rows written, for the progress only: nothing else is read by it.
    std::atomic<std::int32_t> written_{0};
    std::atomic<bool> done_{false};

    // The tests' pacing: chunks the window's thread has allowed, and the writer's chunks.
    std::mutex paceMutex_;
    std::condition_variable_any paced_;
    std::int64_t chunksAllowed_ = 0;
    std::int64_t chunksWritten_ = 0;

    // Last, so that it is stopped and joined before the members it uses are destroyed.
    std::jthread writer_;
};

} // namespace vantrel::ui
