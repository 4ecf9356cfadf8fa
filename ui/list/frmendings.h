#pragma once

// Qt
#include <QDialog>
#include <QTimer>

class QAction;
class QLabel;
class QTableView;

namespace vantrel {
class JumpList;
}

namespace vantrel::ui {

class frmFilter;
class LastPegTableModel;
class PlayListModel;

// Where one peg can end: a window beside the random window with the table of start holes by
// the hole of the last peg, each cell the plays found of those there are, brought up to date
// four times a second while it is open. A click on a cell, or Enter on it, sets the list's
// filter to the plays of that cell.
class frmEndings : public QDialog {
    Q_OBJECT
public:
    frmEndings(const PlayListModel &plays, const JumpList &jumps, frmFilter &filter, QWidget *window);
    ~frmEndings() override;

    // "Where One Peg Ends…" with its key, for the list's menu and the window.
    QAction *openAction() const { return open_; }
    void open();

    // Brings the table up to date with the plays the list has; the timer calls it while open.
    void refresh();
    // Sets the list's filter to the plays of the cell.
    void chooseCell(const QModelIndex &index);

    LastPegTableModel *tableModel() const { return model_; }

    QLabel *lblExplain;
    QTableView *tblEndings;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void placeBesideWindow();

    frmFilter &filter_;
    LastPegTableModel *model_;
    QAction *open_;
    QTimer refreshTimer_;
    bool placed_ = false;
};

} // namespace vantrel::ui
