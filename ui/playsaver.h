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
#include <cstdint>
#include <memory>
#include <vector>

namespace vantrel::ui {

// Writes plays 1 to count of a log as CSV, a chunk of rows at each turn of the event loop,
// so that the window stays live and a running search goes on between chunks (they run in
// its pumps). Plays once recorded never move, so the rows are read straight from the log
// while the search appends to it. The file is a QSaveFile: it takes the place of the target
// only once every row is written, so a failure, a cancel or the end of the program leaves
// no partial file and an existing file as it was.
class PlaySaver : public QObject {
    Q_OBJECT
public:
    enum class Outcome { Saved, Failed, Canceled };
    Q_ENUM(Outcome)

    // A row with its moves' holes is about 120 bytes: a chunk of a quarter of a megabyte is
    // formatted and written within a small part of a frame, so a pump of a running search
    // stays far below a frame even with a chunk in it.
    static constexpr int DefaultRowsPerChunk = 2048;

    // window: the progress dialog's parent.
    PlaySaver(const PlayLog &log, std::int32_t count, const QString &path, QWidget *window,
              int rowsPerChunk = DefaultRowsPerChunk, QObject *parent = nullptr);
    // Only the plays of these numbers, in this order.
    PlaySaver(const PlayLog &log, std::vector<std::int32_t> plays, const QString &path, QWidget *window,
              int rowsPerChunk = DefaultRowsPerChunk, QObject *parent = nullptr);
    ~PlaySaver() override;

    // Opens the file and writes the header at the next turn of the event loop, then a chunk
    // at each turn; finished() comes at the end, never from inside start().
    void start();
    // As the progress dialog's Cancel: the target stays as it was.
    void cancel();

    std::int32_t count() const { return count_; }
    std::int32_t written() const { return written_; }
    bool running() const { return timer_.isActive(); }
    QProgressDialog *progressDialog() const { return progress_; }

signals:
    // reason: the file's own error text, for Failed.
    void finished(vantrel::ui::PlaySaver::Outcome outcome, const QString &reason);

private:
    // count: plays 1 to count, or -1 for the plays given.
    PlaySaver(const PlayLog &log, std::vector<std::int32_t> plays, std::int32_t count, const QString &path,
              QWidget *window, int rowsPerChunk, QObject *parent);
    void step();
    // Linux: the file synced every few megabytes (a no-op elsewhere).
    void syncNowAndThen();
    bool open();
    void finish(Outcome outcome, const QString &reason = {});
    // Drops the unfinished file and the dialog; nothing is emitted.
    void abandon();

    const PlayLog &log_;
    const std::vector<std::int32_t> plays_; // empty for plays 1 to count
    const std::int32_t count_;
    const int rowsPerChunk_;
    QPointer<QWidget> window_;
    std::unique_ptr<QSaveFile> file_;
    QPointer<QProgressDialog> progress_;
    QTimer timer_;
    std::int32_t written_ = 0;
    qint64 syncedTo_ = 0; // bytes synced to disk
    bool opened_ = false;
};

} // namespace vantrel::ui
