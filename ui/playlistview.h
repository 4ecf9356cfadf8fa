#pragma once

// Qt
#include <QAbstractItemView>

class QHeaderView;

namespace vantrel::ui {

// A report view of a flat table that keeps nothing per row, so that it holds millions
// of rows and takes new ones, or a new order, at no cost beyond the rows it paints:
// scrolling is by whole rows, and every row has the same height.
class PlayListView : public QAbstractItemView {
    Q_OBJECT
public:
    explicit PlayListView(QWidget *parent = nullptr);

    QHeaderView *header() const { return header_; }
    void setModel(QAbstractItemModel *model) override;

    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint &point) const override;

    int rowHeight() const { return rowHeight_; }
    int firstVisibleRow() const;
    int visibleRowCount() const;

signals:
    // Enter or Return on the list.
    void enterPressed();

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex &) const override { return false; }
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    void paintEvent(QPaintEvent *event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    int rowAt(int y) const;
    void updateRowHeight();

    QHeaderView *header_;
    int rowHeight_ = 16;
};

} // namespace vantrel::ui
