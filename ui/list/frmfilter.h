#pragma once

// own
#include "playfilter.h"
#include "playlistview.h"

// Qt
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>

// Std
#include <cstdint>

class QAction;
class QComboBox;
class QPushButton;

namespace vantrel::ui {

class PlayListModel;

// The list's filter: a small window beside the solver window, open while the user likes, in
// which each choice shows at once only the plays that match. It says how many match, and so
// does the list's header while a filter is set. The selected play stays selected while the
// filter shows it, and comes back selected when a later filter shows it again.
class frmFilter : public QDialog {
    Q_OBJECT
public:
    frmFilter(PlayListModel &model, PlayListView &view, QWidget *window);

    // "Filter Plays…" with its key, for the list's menu and the window.
    QAction *openAction() const { return open_; }
    void open();

    // As the user's choices would set it; the boxes follow.
    void setFilter(const PlayFilter &filter);
    PlayFilter filter() const;
    void clear();

    // The plays shown of those listed: in this window and the list's header.
    QString shownText() const;
    QLabel *listShownLabel() const { return lblListShown; }

    QComboBox *cboPegs;
    QComboBox *cboStartHole;
    QComboBox *cboLastPegHole;
    // What "start hole" means, with the rotations.
    QLabel *lblRotations;
    QLabel *lblShown;
    QPushButton *cmdClear;
    QPushButton *cmdClose;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fromBoxes();
    void apply(const PlayFilter &filter);
    void rememberSelection();
    void updateCounts();
    void placeListLabel();
    void placeBesideWindow();

    PlayListModel &model_;
    // Kept apart from the window: the list and its header go first when the window is destroyed.
    QPointer<PlayListView> view_;
    QPointer<QHeaderView> header_;
    QPointer<QObject> headerObject_;
    QAction *open_;
    QPointer<QLabel> lblListShown;
    // The play last selected, kept while the filter hides it.
    std::int32_t keptPlay_ = 0;
    bool settingBoxes_ = false;
    bool placed_ = false;
};

} // namespace vantrel::ui
