// own
#include "playlistview.h"

// Qt
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

// Std
#include <algorithm>

namespace vantrel::ui {

PlayListView::PlayListView(QWidget *parent) : QAbstractItemView(parent), header_(new QHeaderView(Qt::Horizontal, this))
{
    header_->setSectionsClickable(true);
    header_->setStretchLastSection(false);
    header_->setSectionResizeMode(QHeaderView::Interactive);
    header_->setHighlightSections(false);
    header_->setFocusPolicy(Qt::NoFocus);
    connect(header_, &QHeaderView::sectionResized, this, [this] {
        updateGeometries();
        viewport()->update();
    });
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    updateRowHeight();
}

void PlayListView::setModel(QAbstractItemModel *model)
{
    QAbstractItemView::setModel(model);
    header_->setModel(model);
    updateGeometries();
}

void PlayListView::updateRowHeight()
{
    rowHeight_ = std::max(fontMetrics().height() + 2, 8);
}

int PlayListView::firstVisibleRow() const { return verticalScrollBar()->value(); }

int PlayListView::visibleRowCount() const { return std::max(1, viewport()->height() / rowHeight_); }

int PlayListView::horizontalOffset() const { return horizontalScrollBar()->value(); }

int PlayListView::verticalOffset() const { return verticalScrollBar()->value() * rowHeight_; }

int PlayListView::rowAt(int y) const
{
    if (!model() || y < 0)
        return -1;
    const int row = firstVisibleRow() + y / rowHeight_;
    return row < model()->rowCount() ? row : -1;
}

QRect PlayListView::visualRect(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != model())
        return {};
    const int top = (index.row() - firstVisibleRow()) * rowHeight_;
    return QRect(header_->sectionViewportPosition(index.column()), top, header_->sectionSize(index.column()),
                 rowHeight_);
}

QModelIndex PlayListView::indexAt(const QPoint &point) const
{
    const int row = rowAt(point.y());
    const int column = header_->logicalIndexAt(point.x());
    if (row < 0 || column < 0)
        return {};
    return model()->index(row, column);
}

void PlayListView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!index.isValid())
        return;
    const int row = index.row();
    const int first = firstVisibleRow();
    const int visible = visibleRowCount();
    switch (hint) {
    case PositionAtTop:
        verticalScrollBar()->setValue(row);
        break;
    case PositionAtBottom:
        verticalScrollBar()->setValue(row - visible + 1);
        break;
    case PositionAtCenter:
        verticalScrollBar()->setValue(row - visible / 2);
        break;
    case EnsureVisible:
        if (row < first)
            verticalScrollBar()->setValue(row);
        else if (row >= first + visible)
            verticalScrollBar()->setValue(row - visible + 1);
        break;
    }
}

QModelIndex PlayListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers)
{
    if (!model() || model()->rowCount() == 0)
        return {};
    const int last = model()->rowCount() - 1;
    const QModelIndex current = currentIndex();
    int row = current.isValid() ? current.row() : -1;
    switch (cursorAction) {
    case MoveUp:
    case MovePrevious:
        row = row < 0 ? 0 : row - 1;
        break;
    case MoveDown:
    case MoveNext:
        row = row + 1;
        break;
    case MovePageUp:
        row = row - visibleRowCount();
        break;
    case MovePageDown:
        row = row < 0 ? visibleRowCount() - 1 : row + visibleRowCount();
        break;
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = last;
        break;
    case MoveLeft:
    case MoveRight:
        row = std::max(row, 0);
        break;
    }
    return model()->index(std::clamp(row, 0, last), 0);
}

void PlayListView::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command)
{
    if (!model() || !selectionModel())
        return;
    const int top = rowAt(std::max(rect.top(), 0));
    const int bottom = rowAt(rect.bottom());
    if (top < 0) {
        selectionModel()->clearSelection();
        return;
    }
    const int lastRow = bottom < 0 ? model()->rowCount() - 1 : bottom;
    const QItemSelection selection(model()->index(top, 0), model()->index(lastRow, model()->columnCount() - 1));
    selectionModel()->select(selection, command | QItemSelectionModel::Rows);
}

QRegion PlayListView::visualRegionForSelection(const QItemSelection &selection) const
{
    QRegion region;
    const int first = firstVisibleRow();
    const int last = first + visibleRowCount();
    for (const QItemSelectionRange &range : selection) {
        const int top = std::max(range.top(), first);
        const int bottom = std::min(range.bottom(), last);
        if (top > bottom)
            continue;
        region += QRect(0, (top - first) * rowHeight_, viewport()->width(), (bottom - top + 1) * rowHeight_);
    }
    return region;
}

void PlayListView::paintEvent(QPaintEvent *event)
{
    if (!model())
        return;
    QPainter painter(viewport());
    const int first = firstVisibleRow();
    const int rows = model()->rowCount();
    const int last = std::min(rows - 1, first + event->rect().bottom() / rowHeight_);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QModelIndex current = currentIndex();
    const bool focused = hasFocus();
    for (int row = first + std::max(0, event->rect().top() / rowHeight_); row <= last; ++row) {
        for (int column = 0; column < model()->columnCount(); ++column) {
            const QModelIndex index = model()->index(row, column);
            QStyleOptionViewItem cell = option;
            cell.rect = visualRect(index);
            if (selectionModel() && selectionModel()->isSelected(index))
                cell.state |= QStyle::State_Selected;
            if (focused && current.row() == row)
                cell.state |= QStyle::State_HasFocus;
            itemDelegateForIndex(index)->paint(&painter, cell, index);
        }
    }
}

void PlayListView::updateGeometries()
{
    const int headerHeight = header_->sizeHint().height();
    setViewportMargins(0, headerHeight, 0, 0);
    const QRect contents = contentsRect();
    header_->setGeometry(contents.left(), contents.top(), viewport()->width(), headerHeight);
    const int rows = model() ? model()->rowCount() : 0;
    verticalScrollBar()->setRange(0, std::max(0, rows - visibleRowCount()));
    verticalScrollBar()->setPageStep(visibleRowCount());
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setRange(0, std::max(0, header_->length() - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    header_->setOffset(horizontalScrollBar()->value());
    QAbstractItemView::updateGeometries();
}

void PlayListView::scrollContentsBy(int dx, int)
{
    if (dx != 0)
        header_->setOffset(horizontalScrollBar()->value());
    viewport()->update();
}

void PlayListView::rowsInserted(const QModelIndex &parent, int start, int end)
{
    QAbstractItemView::rowsInserted(parent, start, end);
    updateGeometries();
}

void PlayListView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit enterPressed();
        event->accept();
        return;
    }
    QAbstractItemView::keyPressEvent(event);
}

bool PlayListView::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        updateRowHeight();
    return QAbstractItemView::viewportEvent(event);
}

} // namespace vantrel::ui
