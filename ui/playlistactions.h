#pragma once

// own
#include "playsaver.h"

// Qt
#include <QObject>
#include <QPointer>
#include <QString>

// Std
#include <functional>

class QAction;
class QMenu;
class QPoint;
class QWidget;

namespace vantrel::ui {

class PlayListView;
class SolverWindow;

// What the user can take away from the list of plays: "Copy Play" (also the copy key) puts
// the selected play on the clipboard as one line, and "Save Plays As…" writes every play
// recorded at that moment to a CSV file while the search goes on. Installed by the window
// on its list: the context menu and the copy key's action.
class PlayListActions : public QObject {
    Q_OBJECT
public:
    // Asks where to save; an empty path means the user changed their mind.
    using PathChooser = std::function<QString(QWidget *parent)>;

    explicit PlayListActions(SolverWindow &window);
    ~PlayListActions() override;

    QAction *copyAction() const { return copy_; }
    QAction *saveAction() const { return save_; }
    // The plays the filter shows, only while one is set.
    QAction *saveShownAction() const { return saveShown_; }
    QMenu *menu() const { return menu_; }

    // The file dialog by default; tests give a path without one.
    void setPathChooser(PathChooser chooser);
    // Rows written at each turn of the event loop (tests choose small chunks).
    void setRowsPerChunk(int rows) { rowsPerChunk_ = rows; }

    void copyPlay();
    // Refused while a save runs: its entry is disabled meanwhile. shownOnly: only the plays
    // the list's filter shows.
    void savePlays(bool shownOnly = false);
    // The running save, null when none.
    PlaySaver *saver() const { return saver_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The play of the selected row, 0 when none is selected.
    std::int32_t selectedPlay() const;
    void updateActions();
    void showMenu(const QPoint &at);
    void saveFinished(PlaySaver::Outcome outcome, const QString &reason, const QString &path);

    SolverWindow &window_;
    // Kept apart from the window: the list's last events come while the window is destroyed.
    QPointer<PlayListView> view_;
    QAction *copy_;
    QAction *save_;
    QAction *saveShown_;
    QMenu *menu_;
    PathChooser chooser_;
    int rowsPerChunk_ = PlaySaver::DefaultRowsPerChunk;
    QPointer<PlaySaver> saver_;
};

} // namespace vantrel::ui
