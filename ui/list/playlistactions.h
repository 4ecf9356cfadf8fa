#pragma once

// own
#include "playsaver.h"
#include "programend.h"

// search
#include "search/searchdriver.h"

// Qt
#include <QFileDialog>
#include <QObject>
#include <QPointer>
#include <QString>

// Std
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QMenu;
class QPoint;
class QWidget;

namespace vantrel::ui {

class PlayListModel;
class PlayListView;

// What the user can take away from the list of plays: "Copy Play" (also the copy key) puts
// the selected play on the clipboard as one line, and "Save Plays As…" writes every play
// recorded at that moment to a CSV file while the search goes on, also while the file
// dialog is open. Installed by the window on its list: the context menu and the copy key's
// action. A save under way holds the user's ending of the program until it is done.
class PlayListActions : public QObject {
    Q_OBJECT
public:
    // Asks for the file to save to at once, in place of the file dialog (tests); no name
    // means the user changed their mind.
    using FileChooser = std::function<QString(QWidget *parent)>;

    // The actions on view, a window's list, over model and the plays of search.
    PlayListActions(PlayListView &view, const PlayListModel &model, const SearchDriver &search);
    ~PlayListActions() override;

    QAction *copyAction() const { return copy_; }
    QAction *saveAction() const { return save_; }
    // The plays the filter shows, only while one is set.
    QAction *saveShownAction() const { return saveShown_; }
    QMenu *menu() const { return menu_; }

    // The file dialog by default (an empty chooser); tests give a file name without one.
    void setFileChooser(FileChooser chooser);
    // Tests: the rows the saver writes at a time, and at most how many of those chunks at
    // each turn of the event loop (0: as fast as it can).
    void setRowsPerChunk(int rows) { rowsPerChunk_ = rows; }
    void setChunksPerTurn(int chunks) { chunksPerTurn_ = chunks; }

    // Where the file dialog opens: the folder last saved to in this run of the program, else
    // the user's documents.
    static QString saveFolder();
    // The file name the user chose, with ".csv" added to a name without an extension.
    static QString withCsvSuffix(const QString &fileName);

    void copyPlay();
    // Opens the file dialog, window-modal and without an event loop of its own, so that a
    // running search goes on; the save starts when a file is chosen. Refused while a save
    // runs or its dialog is open: its entry is disabled meanwhile. shownOnly: only the plays
    // the list's filter shows.
    void savePlays(bool shownOnly = false);
    // The running save, null when none.
    PlaySaver *saver() const { return saver_; }
    // The open file dialog, null when none.
    QFileDialog *fileDialog() const { return dialog_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The play of the selected row, 0 when none is selected.
    std::int32_t selectedPlay() const;
    void updateActions();
    void showMenu(const QPoint &at);
    // The plays a filter shows, in play order, and the rotation each is shown in (empty: their own).
    struct ShownPlays {
        std::vector<std::int32_t> plays;
        std::vector<std::uint8_t> rotations;
    };
    void startSave(const QString &fileName, std::int32_t count, std::optional<ShownPlays> shown);
    void saveFinished(PlaySaver::Outcome outcome, const QString &reason, const QString &fileName);

    const PlayListModel &model_;
    const SearchDriver &search_;
    // The dialogs' parent.
    QWidget &window_;
    // Kept apart from the window: the list's last events come while the window is destroyed.
    QPointer<PlayListView> view_;
    QAction *copy_;
    QAction *save_;
    QAction *saveShown_;
    QMenu *menu_;
    FileChooser chooser_;
    int rowsPerChunk_ = PlaySaver::DefaultRowsPerChunk;
    int chunksPerTurn_ = 0;
    QPointer<QFileDialog> dialog_;
    QPointer<PlaySaver> saver_;
    // From the start of a save until it is done, its failure message included.
    std::unique_ptr<EndHold> hold_;
};

} // namespace vantrel::ui
