// own
#include "playopener.h"
#include "programend.h"
#include "texts.h"

// search
#include "search/plays/playclasses.h"

// Qt
#include <QFile>
#include <QProgressDialog>

// Std
#include <algorithm>
#include <exception>
#include <memory>
#include <new>
#include <system_error>

namespace vantrel::ui {

namespace {

// The progress bar's steps: a file's size does not fit a bar's int.
constexpr int ProgressSteps = 1000;

} // namespace

// Moves a plays file from a reader thread to the window's thread by way of a timer. start() opens
// the progress dialog, starts poll_ and launches read(), which fills outcome_, refusal_, words_
// and columns_ and sets done_ last. poll() moves the bar and, once it sees done_, joins the thread
// and emits finished(). cancel(), the destructor and the program's end all stop the reader through
// stopReader().
PlayOpener::PlayOpener(const JumpList &jumps, const PlayClasses &classes, const QString &fileName, QWidget *window,
                       int chunkBytes, QObject *parent)
    : QObject(parent), jumps_(jumps), classes_(classes), fileName_(fileName), chunkBytes_(std::max(chunkBytes, 1)),
      window_(window)
{
    connect(&poll_, &QTimer::timeout, this, [this] { poll(); });
}

PlayOpener::~PlayOpener()
{
    // The jthread's own destructor would ask for a stop and join, but it knows nothing of pacing_:
    // a reader waiting there for a turn has to be let past first, or the join could wait for good.
    if (reader_.joinable()) {
        stopReader();
        reader_.join();
    }
    dropFileProgress(progress_, this);
}

void PlayOpener::start()
{
    // An opener reads once: done_ stays set, so a second start() does nothing even after
    // finished().
    if (running() || reader_.joinable() || done_)
        return;
    progress_ = openFileProgress(window_, Texts::openingPlays(), ProgressSteps);
    connect(progress_, &QProgressDialog::canceled, this, &PlayOpener::cancel);
    poll_.setInterval(pacing_.lookInterval());
    poll_.start();
    try {
        reader_ = std::jthread([this](std::stop_token stop) { read(stop); });
    } catch (const std::system_error &error) {
        // poll_ is running already, so the next look finds done_ and reports this refusal like any
        // other, with no thread to join.
        refusal_ = {Refusal::Kind::Unreadable, 0, {}, 0, QString::fromLocal8Bit(error.what())};
        outcome_ = Outcome::Refused;
        done_ = true;
    }
}

void PlayOpener::cancel()
{
    if (!running() || abandoned_)
        return;
    stopReader();
    dropFileProgress(progress_, this);
}

void PlayOpener::read(std::stop_token stop)
{
    putFileThreadBehindTheWindow("vantrel-opener");
    // Nothing thrown here may leave the thread: it would end the program with the window's plays.
    try {
        // On false the outcome is already set, to Refused by refuse() or to Canceled by readAll().
        if (readAll(stop))
            outcome_ = Outcome::Read;
    } catch (const std::bad_alloc &) {
        words_ = {};
        refusal_ = {Refusal::Kind::NoMemory, 0, {}, 0, {}};
        outcome_ = Outcome::Refused;
    } catch (const std::exception &error) {
        words_ = {};
        refusal_ = {Refusal::Kind::Unreadable, 0, {}, 0, QString::fromLocal8Bit(error.what())};
        outcome_ = Outcome::Refused;
    }
    if (outcome_ != Outcome::Read)
        words_ = {};
    // The last write of the thread: the plain members above are published by it, so nothing may be
    // written to them after it.
    done_ = true;
}

// Returns false so that callers can return its result directly. firstLine and fileError are not
// touched here: a caller that has one sets it before the call.
bool PlayOpener::refuse(Refusal::Kind kind, std::int64_t line, PlaysCsvProblem problem)
{
    refusal_.kind = kind;
    refusal_.line = line;
    refusal_.problem = problem;
    outcome_ = Outcome::Refused;
    return false;
}

bool PlayOpener::readAll(std::stop_token stop)
{
    outcome_ = Outcome::Refused;
    QFile file(fileName_);
    if (!file.open(QIODevice::ReadOnly)) {
        refusal_.fileError = file.errorString();
        return refuse(Refusal::Kind::Unreadable, 0);
    }
    // Relaxed: the size only scales the progress bar.
    size_.store(std::max<qint64>(file.size(), 1), std::memory_order_relaxed);
    // Where each class came first, by line: a play there twice is named with both lines. The
    // file holds at most one row a class, so neither this nor the words grow without bound.
    std::vector<std::uint32_t> firstLines(PlayClasses::Count, 0);
    const auto buffer = std::make_unique<char[]>(static_cast<std::size_t>(chunkBytes_));
    CsvLines lines;
    PlaysCsvReader reader(jumps_);
    qint64 total = 0;
    for (;;) {
        if (stop.stop_requested() || !mayReadChunk(stop)) {
            outcome_ = Outcome::Canceled;
            return false;
        }
        const qint64 got = file.read(buffer.get(), chunkBytes_);
        if (got < 0) {
            refusal_.fileError = file.errorString();
            return refuse(Refusal::Kind::Unreadable, 0);
        }
        if (got == 0)
            break;
        total += got;
        lines.feed(std::string_view(buffer.get(), static_cast<std::size_t>(got)));
        // One chunk can hold many rows, so its lines are used up before the next chunk is fed.
        while (const std::optional<std::string_view> line = lines.next()) {
            const std::int64_t number = lines.lineNumber();
            if (!readLine(*line, number, reader))
                return false;
            if (number > 1) {
                const std::uint32_t classNumber = PlayClasses::classOf(words_.back());
                std::uint32_t &first = firstLines[classNumber];
                if (first != 0) {
                    refusal_.firstLine = first;
                    return refuse(Refusal::Kind::Duplicate, number);
                }
                first = static_cast<std::uint32_t>(number);
            }
        }
        if (lines.tooLong())
            return refuse(Refusal::Kind::Row, lines.lineNumber(), {PlaysCsvFault::TooLong});
        // Relaxed: see the size.
        read_.store(total, std::memory_order_relaxed);
    }
    columns_ = reader.columns();
    if (lines.rest())
        return refuse(Refusal::Kind::Row, lines.lineNumber() + 1, {PlaysCsvFault::Truncated});
    if (lines.lineNumber() == 0)
        return refuse(Refusal::Kind::Row, 1, {PlaysCsvFault::Empty});
    // A cancel during the last chunk still ends as Canceled, though every row has passed.
    if (stop.stop_requested()) {
        outcome_ = Outcome::Canceled;
        return false;
    }
    return true;
}

bool PlayOpener::readLine(std::string_view line, std::int64_t number, PlaysCsvReader &reader)
{
    if (number == 1) {
        if (const std::optional<PlaysCsvProblem> problem = reader.readHeader(line))
            return refuse(Refusal::Kind::Row, number, *problem);
        columns_ = reader.columns();
        return true;
    }
    PlaysCsvRow row;
    if (const std::optional<PlaysCsvProblem> problem = reader.readRow(line, row))
        return refuse(Refusal::Kind::Row, number, *problem);
    // The word goes in before readAll() looks for a duplicate, which takes the class from it; a
    // refusal empties the words in read().
    words_.push_back(classes_.word(PackedOf(row.play)));
    return true;
}

bool PlayOpener::mayReadChunk(std::stop_token stop)
{
    if (!pacing_.paced())
        return true;
    // A stop lets the reader past, to see it here.
    pacing_.waitForTurn();
    return !stop.stop_requested();
}

void PlayOpener::poll()
{
    if (programEnding() && !abandoned_) {
        // The program leaves from wherever it is: the reader stops, nothing is said.
        abandoned_ = true;
        stopReader();
        dropFileProgress(progress_, this);
    }
    // Turns are handed out only while the reader is to go on; after a stop it has been let past
    // for good.
    if (pacing_.paced() && !reader_.get_stop_token().stop_requested())
        pacing_.nextTurn();
    // Relaxed: see the reader.
    shownRead_ = read_.load(std::memory_order_relaxed);
    if (progress_) {
        const qint64 size = size_.load(std::memory_order_relaxed);
        // size_ is 0 until the reader has opened the file, and the bar stays at 0 until then.
        // 300000 of 1200000 bytes give step 250; the cap holds if the file grows while it is read.
        progress_->setValue(size > 0 ? static_cast<int>(std::min<qint64>(shownRead_ * ProgressSteps / size, ProgressSteps)) : 0);
    }
    if (!done_)
        return;
    if (reader_.joinable())
        reader_.join();
    // Stopped before the signal, so running() is false in its slots and finished() comes once.
    poll_.stop();
    dropFileProgress(progress_, this);
    if (abandoned_)
        return;
    // The reader is joined by now, so a slot may take the words or read the refusal.
    emit finished(outcome_);
}

void PlayOpener::stopReader()
{
    // The stop comes first: a reader let past its turn then sees it in mayReadChunk() and reads no
    // further chunk.
    reader_.request_stop();
    pacing_.letEverythingPast();
}

} // namespace vantrel::ui
