#pragma once

// own
#include "filejob.h"

// text
#include "text/playimport.h"

// Qt
#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <QTimer>

// Std
#include <atomic>
#include <cstdint>
#include <optional>
#include <thread>
#include <vector>

namespace vantrel {
class PlayClasses;
}

namespace vantrel::ui {

// Reads a CSV of plays on a thread of its own, so that neither the disk nor the checking holds
// the window: every row is played through on the board (PlaysCsvReader) and ranked in its class,
// and a play that another row has already, up to rotation, is a fault too. The first fault ends
// the reading with its line; nothing is kept of a file with one. The window's thread looks at
// the progress now and then and takes the plays once the whole file has passed.
class PlayOpener : public QObject {
    Q_OBJECT
public:
    enum class Outcome { Read, Refused, Canceled };
    Q_ENUM(Outcome)

    // Why a file is refused: a row's fault, a play there twice, the file itself, or too little
    // memory to read it.
    struct Refusal {
        enum class Kind { Row, Duplicate, Unreadable, NoMemory } kind = Kind::Row;
        std::int64_t line = 0;
        PlaysCsvProblem problem;     // Row
        std::int64_t firstLine = 0;  // Duplicate: where the play came first
        QString fileError;           // Unreadable
    };

    // Bytes read at a time: the reader looks for a cancel between them.
    static constexpr int DefaultChunkBytes = 1 << 18;

    // jumps and classes: the search's, which outlive the opener. window: the progress dialog's parent.
    PlayOpener(const JumpList &jumps, const PlayClasses &classes, const QString &fileName, QWidget *window,
               int chunkBytes = DefaultChunkBytes, QObject *parent = nullptr);
    // Stops the reader and waits for it.
    ~PlayOpener() override;

    // Tests: at each turn of the event loop the window's thread looks at the reader and lets it
    // read at most this many chunks more than it has read; 0 (the default) lets it read as fast
    // as it can, looked at at the display's rate.
    void setChunksPerTurn(int chunks) { pacing_.setChunksPerTurn(chunks); }

    // Starts the reader; finished() comes once it is done, never from inside start().
    void start();
    // As the progress dialog's Cancel: the reader stops at its next chunk, finished() follows
    // with Canceled.
    void cancel();
    bool running() const { return poll_.isActive(); }
    QProgressDialog *progressDialog() const { return progress_; }
    // Bytes read so far, as the window's thread last saw them.
    qint64 bytesRead() const { return shownRead_; }

    // After Read: each row's play as its class word (PlayClasses::word), in the file's order.
    const std::vector<std::uint32_t> &words() const { return words_; }
    std::vector<std::uint32_t> takeWords() { return std::move(words_); }
    // After Refused.
    const Refusal &refusal() const { return refusal_; }
    // The columns of the file's header, for naming a column in a refusal.
    int columns() const { return columns_; }

signals:
    void finished(vantrel::ui::PlayOpener::Outcome outcome);

private:
    // The reader's thread.
    void read(std::stop_token stop);
    bool readAll(std::stop_token stop);
    // A line of the file; false on a fault, which is then in refusal_.
    bool readLine(std::string_view line, std::int64_t number, PlaysCsvReader &reader);
    bool refuse(Refusal::Kind kind, std::int64_t line, PlaysCsvProblem problem = {});
    bool mayReadChunk(std::stop_token stop);

    // The window's thread.
    void poll();
    // Stops the reader, and lets it past a turn it may be waiting for.
    void stopReader();

    const JumpList &jumps_;
    const PlayClasses &classes_;
    const QString fileName_;
    const int chunkBytes_;
    QPointer<QWidget> window_;
    QPointer<QProgressDialog> progress_;
    QTimer poll_;
    qint64 shownRead_ = 0;
    bool abandoned_ = false;

    // Written by the reader; read by the window's thread once done_ is seen.
    Outcome outcome_ = Outcome::Refused;
    Refusal refusal_;
    std::vector<std::uint32_t> words_;
    int columns_ = 0;
    // For the progress only: nothing else is read by it.
    std::atomic<qint64> read_{0};
    std::atomic<qint64> size_{0};
    std::atomic<bool> done_{false};

    FileChunkPacing pacing_;

    // Last, so that it is stopped and joined before the members it uses are destroyed.
    std::jthread reader_;
};

} // namespace vantrel::ui
