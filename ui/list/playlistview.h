#pragma once

// Qt
#include <QElapsedTimer>
#include <QTableView>

namespace vantrel::ui {

// The report view of the list of plays: full rows, one selected at a time, no editing, no
// grid, no row headers. Every row has the same height and the view places row r at
// r × that height itself, so that it keeps nothing per row: QTableView keeps a vertical
// header section per row and lays all of them out again after every insertion, which on a
// long list makes every batch of new plays slow and costs memory for every row. The list
// scrolls by whole rows, the top row flush under the column headers.
//
// What it still takes from QTableView, and what a Qt upgrade must check:
// - the horizontal header for the columns (columnViewportPosition, columnAt, columnWidth), the
//   selection model, the delegate, and Qt's accessible table, which reads rows from the model
//   and places from visualRect and indexAt;
// - the vertical header stays, hidden, on a model without rows: QTableView::setModel and
//   setSelectionModel hand it the list's models through the virtual setModel and
//   setSelectionModel, which it refuses;
// - QTableView::updateGeometries sets the vertical scroll bar from that header; the range is put
//   right here at once, the bar's signals blocked meanwhile;
// - QTableView::scrollContentsBy scrolls rows by the header's offset, so it is given only dx;
// - QTableView lays rows out again (updateGeometries) when that header's count changes, which
//   it never does: a new model, a reset and new rows lay them out here;
// - QTableView finds the rows a dataChanged repaints from that header: the view repaints what
//   shows instead;
// - QTableView::setSelection, selectRow and QAbstractItemView's mouse, key and hover handling
//   reach rows only through indexAt, visualRect, moveCursor and visualRegionForSelection.
// QTableView's own rowAt, rowViewportPosition and rowHeight(int) read the empty header: the
// ones below hide them. Row spans, hidden or moved rows, per-row heights, resizing rows to
// contents and the grid are not drawn or kept; the program uses none of them.
class PlayListView : public QTableView {
    Q_OBJECT
public:
    explicit PlayListView(QWidget *parent = nullptr);

    QHeaderView *header() const { return horizontalHeader(); }

    // Row geometry in viewport coordinates: the row under y (-1 for none), a row's top.
    int rowAt(int y) const;
    int rowViewportPosition(int row) const;
    int rowHeight() const { return rowHeight_; }
    // The row at the top of the viewport, and how many whole rows the viewport shows.
    int topRow() const { return shownTop_; }
    int rowsPerPage() const;

    QRect visualRect(const QModelIndex &index) const override;
    QModelIndex indexAt(const QPoint &point) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    void reset() override;
    // Digits typed one after another are a play number: the row showing it becomes the current
    // and selected one, in the current order, found by the model at once (a search through
    // the rows' texts, as Qt's, would cost a moment a million rows). No column holds letters:
    // any other text finds nothing and costs nothing, and ends the number typed.
    void keyboardSearch(const QString &search) override;

signals:
    // Enter or Return on the list.
    void enterPressed();

protected:
    int verticalOffset() const override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    void paintEvent(QPaintEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;

protected slots:
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = QList<int>()) override;

private:
    int rowCount() const;
    void updateRowHeight();
    void updateVerticalRange();
    // Brings the rows shown up to the scroll bar's value.
    void followScrollBar();

    int rowHeight_ = 1;
    int shownTop_ = 0;
    // The digits typed so far, and since when: a pause longer than the desktop's keyboard
    // input interval starts a new number, as does any other key.
    QString typed_;
    QElapsedTimer typedAt_;
    QPoint hoverAt_{-1, -1};
};

} // namespace vantrel::ui
