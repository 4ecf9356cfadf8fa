#pragma once

// Qt
#include <QPointer>
#include <QProgressDialog>
#include <QString>

// Std
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string_view>

namespace vantrel::ui {

// What the save and the open share: a thread of their own that goes through a file a chunk at
// a time, a progress dialog that the window's thread moves at each look, and the tests' pacing.

// First on a file's thread: behind the window's thread, as the search's workers are, so that
// on a busy machine the window answers first and the file waits; and named for top and ps.
void putFileThreadBehindTheWindow(std::string_view name);

// The progress dialog of a file's thread, from 0 to maximum, its Cancel for the caller to
// connect. Modeless: a modal progress dialog runs the event loop inside every setValue, which
// would nest a click or the search's own pump inside the look that moves it.
QProgressDialog *openFileProgress(QWidget *window, const QString &label, int maximum);
// Hides the dialog and deletes it later, with none of its signals left to owner.
void dropFileProgress(QPointer<QProgressDialog> &progress, QObject *owner);

// How tests pace a file's thread: paced, the window's thread looks at each turn of its event
// loop and lets the file's thread past at most so many chunks more than it has been let past,
// so that a test sees it part-way; unpaced, the file's thread never waits and the window's
// thread looks at the display's rate.
class FileChunkPacing {
public:
    // chunks: the chunks a look lets past; 0 (the default) paces nothing. Before the thread starts.
    void setChunksPerTurn(int chunks) { chunksPerTurn_ = chunks; }
    bool paced() const { return chunksPerTurn_ > 0; }
    // How often the window's thread looks.
    std::chrono::milliseconds lookInterval() const;

    // The file's thread, paced, before each chunk: waits until the window's thread lets it past.
    void waitForTurn();
    // The window's thread, paced, at each look while the file's thread is not stopped: turns
    // the file's thread missed are not saved up.
    void nextTurn();
    // The window's thread, with a stop: lets the file's thread past every chunk from now on, so
    // that a thread waiting for its turn sees the stop. Only the window's thread stops the file's
    // thread and calls nextTurn, so the gate opened here is never closed again.
    void letEverythingPast();

private:
    int chunksPerTurn_ = 0;
    // The chunks the window's thread allows, and the chunks the file's thread has been let past,
    // which its thread alone moves.
    std::atomic<std::int64_t> chunksAllowed_{0};
    std::atomic<std::int64_t> chunksLetPast_{0};
};

} // namespace vantrel::ui
