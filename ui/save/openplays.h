#pragma once

// own
#include "playopener.h"

// Qt
#include <QFileDialog>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

// Std
#include <cstdint>
#include <functional>
#include <vector>

class QAction;
class QMessageBox;
class QProgressDialog;

namespace vantrel {
class RandomSearch;
}

namespace vantrel::ui {

class SolverWindow;

// "Open Plays…" of the random window (its list's menu, and Ctrl+O anywhere in it): reads a
// CSV of plays saved by the program into the window, and the search goes on from there. The
// search is held from the choice of the file until its plays are in: the file's plays then
// follow the window's own in the list, each once up to rotation (those the window has are
// left out), and the search records only plays new to them all. A file with a fault is
// refused whole, with its line, and the window stays as it was.
class OpenPlays : public QObject {
    Q_OBJECT
public:
    // Asks for the file to open at once, in place of the file dialog (tests); no name means
    // the user changed their mind.
    using FileChooser = std::function<QString(QWidget *parent)>;

    OpenPlays(SolverWindow &window, RandomSearch &search);
    ~OpenPlays() override;

    QAction *action() const { return action_; }
    void setFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }
    // Tests: the reader's chunk and its pace (PlayOpener), and the plays added at a turn of
    // the event loop.
    void setChunkBytes(int bytes) { chunkBytes_ = bytes; }
    void setChunksPerTurn(int chunks) { chunksPerTurn_ = chunks; }
    void setPlaysPerTurn(int plays) { playsPerTurn_ = std::max(plays, 1); }

    // Opens the file dialog, window-modal and without an event loop of its own.
    void openPlays();
    // Opens this file, at once or, before the search's first load has built its tables, then.
    void openFile(const QString &fileName);
    // From the choice of a file until its plays are in, or it is refused or canceled.
    bool busy() const { return !pending_.isEmpty() || opener_ || adding_.isActive(); }
    // The window is still being brought up to date with the plays added, a part at a turn.
    bool refreshing() const { return refreshing_.isActive(); }
    PlayOpener *opener() const { return opener_; }
    QFileDialog *fileDialog() const { return dialog_; }
    // The plays the last file added (those the window had already left out).
    std::int32_t lastAdded() const { return lastAdded_; }

signals:
    // The file's plays are in, or it was refused, canceled or left at the program's end.
    void done();

private:
    void updateAction();
    void startWhenReady();
    void readFinished(PlayOpener::Outcome outcome);
    void addSome();
    void refuse(const QString &reason);
    void letGo();
    QString columnName(int column) const;

    SolverWindow &window_;
    RandomSearch &search_;
    QAction *action_;
    FileChooser chooser_;
    int chunkBytes_ = PlayOpener::DefaultChunkBytes;
    int chunksPerTurn_ = 0;
    // A few milliseconds' work.
    int playsPerTurn_ = 1 << 14;
    QPointer<QFileDialog> dialog_;
    QPointer<PlayOpener> opener_;
    QString pending_;
    QString fileName_;
    // Until the search has the tables that rank a play.
    QTimer waitForTables_;
    // The file's plays, added a part at each turn of the event loop.
    QTimer adding_;
    // Then, with the search stopped, the window brought up to date a part at a turn.
    QTimer refreshing_;
    std::vector<std::uint32_t> words_;
    std::size_t nextWord_ = 0;
    std::int32_t lastAdded_ = 0;
    QPointer<QProgressDialog> addingProgress_;
};

} // namespace vantrel::ui
