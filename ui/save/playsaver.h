#pragma once

// own
#include "filejob.h"
#include "playwriter.h"

// board
#include "board/playlog.h"

// Qt
#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <QTimer>

// Std
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vantrel::ui {

// Saves plays 1 to count of a log, or the plays given, as CSV with a PlayWriter on its thread,
// and shows its progress in a dialog that can cancel it: the window's thread only looks at the
// writer now and then, and a running search goes on meanwhile. Its end is said by finished(),
// a failure in words.
class PlaySaver : public QObject {
    Q_OBJECT
public:
    enum class Outcome { Saved, Failed, Canceled };
    Q_ENUM(Outcome)

    static constexpr int DefaultRowsPerChunk = PlayWriter::DefaultRowsPerChunk;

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
    void setChunksPerTurn(int chunks) { pacing_.setChunksPerTurn(chunks); }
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

    std::int32_t count() const { return writer_->count(); }
    // Rows written so far, as the window's thread last saw them.
    std::int32_t written() const { return shownWritten_; }
    // From start() until finished(), or the program's end, has left nothing behind.
    bool running() const { return poll_.isActive(); }
    QProgressDialog *progressDialog() const { return progress_; }

signals:
    // reason: the file's own error text, for Failed.
    void finished(vantrel::ui::PlaySaver::Outcome outcome, const QString &reason);

private:
    // Stops the writer, and lets it past a turn it may be waiting for.
    void stopWriter();

    void poll();
    void showEndingNote();
    // The reason finished() gives for a failure.
    QString failureText() const;
    void finish(Outcome outcome, const QString &reason = {});
    // The program's end: the writer stopped, the dialog gone, nothing said.
    void abandon();

    std::function<void(std::int32_t)> chunkHook_;
    QPointer<QWidget> window_;
    QPointer<QProgressDialog> progress_;
    QTimer poll_;
    std::int32_t shownWritten_ = 0;
    bool abandoned_ = false;
    bool endingNoted_ = false;

    FileChunkPacing pacing_;

    // Last, so that it is stopped and joined before the pacing it may wait on goes.
    std::unique_ptr<PlayWriter> writer_;
};

} // namespace vantrel::ui
