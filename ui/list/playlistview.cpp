// own
#include "playlistview.h"

// Qt
#include <QAbstractItemDelegate>
#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionSlider>

// Std
#include <algorithm>
#include <climits>
#include <cstdint>

namespace vantrel::ui {

namespace {

// Shows a table whose rows share one height, placing them by arithmetic on the top row and the row
// height, with nothing stored per row. The vertical scroll bar leads: its value is a row number,
// code that wants to scroll sets that value, and followScrollBar copies it to shownTop_ and moves
// or repaints the viewport. Painting, hit testing and selection regions all read shownTop_, so
// they agree with each other. The bar's range depends on the row count, the row height and the
// viewport, so it has to be renewed before a new value is set or followed.
class NoRows final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex & = {}) const override { return 0; }
    int columnCount(const QModelIndex & = {}) const override { return 0; }
    QVariant data(const QModelIndex &, int) const override { return {}; }
};

// The table's vertical header, kept without sections: whatever models the table hands it,
// it stays on its own model without rows.
class NoRowsHeader final : public QHeaderView {
public:
    explicit NoRowsHeader(QWidget *parent) : QHeaderView(Qt::Vertical, parent), noRows_(new NoRows(this))
    {
        // Named in full because this class's own setModel ignores its argument; without this call
        // the header would have no model.
        QHeaderView::setModel(noRows_);
    }
    void setModel(QAbstractItemModel *) override {}
    void setSelectionModel(QItemSelectionModel *selectionModel) override
    {
        // QHeaderView::setModel makes a selection model over its new model and hands it in here,
        // so the one made during construction passes. One over the list's model is dropped, since
        // a selection model has to belong to the model its view shows.
        if (selectionModel && selectionModel->model() == noRows_)
            QHeaderView::setSelectionModel(selectionModel);
    }

private:
    NoRows *noRows_;
};

// The list's scroll bar, repainted only when a change of its range would show: new rows change
// the range at every refresh of a running search, while on a long list the handle moves by a
// pixel only now and then, and a style draws a scroll bar at some cost.
class RowsScrollBar final : public QScrollBar {
public:
    RowsScrollBar(Qt::Orientation orientation, QWidget *parent) : QScrollBar(orientation, parent) {}

protected:
    void sliderChange(SliderChange change) override
    {
        const Look now = look();
        // Returning before the base class is what saves the repaint. Other changes, such as a new
        // value, go through even when the look is the same.
        if (change == SliderRangeChange && now == shown_)
            return;
        shown_ = now;
        QScrollBar::sliderChange(change);
    }
    void paintEvent(QPaintEvent *event) override
    {
        // Paints also come from a resize or a new style; noting the look here keeps the comparison
        // in sliderChange against what is on screen.
        shown_ = look();
        QScrollBar::paintEvent(event);
    }

private:
    // What a range change can alter: the handle, and the ends' buttons, drawn disabled at an end.
    struct Look {
        QRect handle;
        bool atMinimum = false;
        bool atMaximum = false;
        friend bool operator==(const Look &, const Look &) = default;
    };
    // Asks the style for the handle's rectangle with the option the bar paints with, so the
    // style's rounding and smallest handle length are already in the result.
    Look look() const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return {style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this),
                value() == minimum(), value() == maximum()};
    }

    Look shown_;
};

// Qt's coordinates are int, but a row number times a height can pass INT_MAX: at 20 pixels a row,
// row 200000000 lies at 4000000000, which becomes 2147483647. Callers must multiply in 64 bits, or
// the overflow happens before the clamp.
int clampToInt(std::int64_t value) { return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX)); }

} // namespace

PlayListView::PlayListView(QWidget *parent) : QTableView(parent)
{
    // Has to come before verticalHeader()->hide() below, which would otherwise hide the default
    // header that is replaced here.
    setVerticalHeader(new NoRowsHeader(this));
    setVerticalScrollBar(new RowsScrollBar(Qt::Vertical, this));
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setSortingEnabled(false);
    // Tab leaves the list, as it leaves every other control.
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setVerticalScrollMode(ScrollPerItem);
    // rowHeight_ starts at 1 and the measured height is at least 8, so this first call finds a
    // difference and lays the view out.
    updateRowHeight();
}

int PlayListView::rowCount() const { return model() ? model()->rowCount(rootIndex()) : 0; }

// Counts whole rows: 110 pixels with 20-pixel rows give 5, the sixth row being cut. The least is
// 1, so that paging still moves in a viewport lower than a row.
int PlayListView::rowsPerPage() const { return std::max(1, viewport()->height() / rowHeight_); }

int PlayListView::rowAt(int y) const
{
    // Integer division rounds toward zero, so without this test y = -5 would give the top row.
    if (y < 0)
        return -1;
    // With shownTop_ 40 and 20-pixel rows, y = 65 gives 40 + 3 = 43. A result at or past the row
    // count is blank space below the list, hence -1.
    const std::int64_t row = shownTop_ + static_cast<std::int64_t>(y / rowHeight_);
    return row < rowCount() ? static_cast<int>(row) : -1;
}

int PlayListView::rowViewportPosition(int row) const
{
    // Rows above the viewport come out negative: row 38 with shownTop_ 40 and 20-pixel rows lies
    // at -40.
    return clampToInt(static_cast<std::int64_t>(row - shownTop_) * rowHeight_);
}

// In pixels, though the scroll bar counts rows, and taken from shownTop_ rather than the bar, so
// that it matches the rows as placed even while the bar's value is ahead.
int PlayListView::verticalOffset() const { return clampToInt(static_cast<std::int64_t>(shownTop_) * rowHeight_); }

QRect PlayListView::visualRect(const QModelIndex &index) const
{
    // A row scrolled out of sight still gets its rectangle, above or below the viewport; only a
    // foreign or invalid index and a hidden column give an empty one.
    if (!index.isValid() || index.model() != model() || index.parent() != rootIndex() ||
        isColumnHidden(index.column()))
        return {};
    return {columnViewportPosition(index.column()), rowViewportPosition(index.row()), columnWidth(index.column()),
            rowHeight_};
}

QModelIndex PlayListView::indexAt(const QPoint &point) const
{
    const int row = rowAt(point.y());
    const int column = columnAt(point.x());
    if (row < 0 || column < 0)
        return {};
    return model()->index(row, column, rootIndex());
}

void PlayListView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!index.isValid() || index.model() != model() || index.parent() != rootIndex())
        return;
    // Rows may have been added since the last layout, and setValue stops at the maximum, so an old
    // range could keep the row out of reach.
    updateVerticalRange();
    const int row = index.row();
    const int perPage = rowsPerPage();
    int top = verticalScrollBar()->value();
    switch (hint) {
    // With 10 rows a page and top 40, row 35 makes top 35 and row 52 makes it 43, the page then
    // ending on 52. Rows 40 to 49 leave it alone.
    case EnsureVisible:
        if (row < top)
            top = row;
        else if (row >= top + perPage)
            top = row - perPage + 1;
        break;
    case PositionAtTop:
        top = row;
        break;
    case PositionAtBottom:
        top = row - perPage + 1;
        break;
    // With 10 rows a page, row 50 gives 50 - 4 = 46.
    case PositionAtCenter:
        top = row - (perPage - 1) / 2;
        break;
    }
    // setValue holds top within the range, so a negative top or one past the last page needs no
    // check above. A changed value comes back through scrollContentsBy, which moves the rows.
    verticalScrollBar()->setValue(top);

    // Both columns fit; should one ever not, bring it in from the side it is cut on.
    const int column = index.column();
    const int left = columnViewportPosition(column);
    if (left < 0 || left + columnWidth(column) > viewport()->width()) {
        QHeaderView *columns = horizontalHeader();
        // The value must be in the unit of the scroll mode: per item it is the column's place on
        // screen, per pixel its distance from the header's start.
        horizontalScrollBar()->setValue(horizontalScrollMode() == ScrollPerItem ? columns->visualIndex(column)
                                                                                : columns->sectionPosition(column));
    }
    update(index);
}

QModelIndex PlayListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers)
{
    const int rows = rowCount();
    const int columns = model() ? model()->columnCount(rootIndex()) : 0;
    if (rows == 0 || columns == 0)
        return {};
    // Without a current cell there is nothing to move from, so whichever key was pressed goes to
    // the first cell.
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return model()->index(0, 0, rootIndex());
    int row = current.row();
    int column = current.column();
    // Columns run the other way in a right-to-left layout, so the arrows swap before the switch.
    // MoveNext and MovePrevious follow column numbers and stay.
    if (isRightToLeft()) {
        if (cursorAction == MoveLeft)
            cursorAction = MoveRight;
        else if (cursorAction == MoveRight)
            cursorAction = MoveLeft;
    }
    switch (cursorAction) {
    case MoveUp:
        --row;
        break;
    case MoveDown:
        ++row;
        break;
    case MovePageUp:
        row -= rowsPerPage();
        break;
    case MovePageDown:
        row += rowsPerPage();
        break;
    // Home and End go to the first and last play, with or without Ctrl: a row is the unit here.
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = rows - 1;
        break;
    case MoveLeft:
    case MovePrevious:
        --column;
        break;
    case MoveRight:
    case MoveNext:
        ++column;
        break;
    }
    // The steps above may leave the table, and the clamp brings them back: page up from row 4 with
    // 10 rows a page gives -6 and lands on row 0. A move past an edge stays there and does not
    // wrap to the next row.
    return model()->index(std::clamp(row, 0, rows - 1), std::clamp(column, 0, columns - 1), rootIndex());
}

QRegion PlayListView::visualRegionForSelection(const QItemSelection &selection) const
{
    const int firstShown = shownTop_;
    // Includes a row cut by the bottom edge, which rowsPerPage() leaves out: 110 pixels with
    // 20-pixel rows give 109 / 20 = 5, so six rows count as shown.
    const int lastShown = shownTop_ + std::max(0, viewport()->height() - 1) / rowHeight_;
    QRegion region;
    for (const QItemSelectionRange &range : selection) {
        if (!range.isValid() || range.model() != model() || range.parent() != rootIndex())
            continue;
        // Cut to the rows shown, so a long range costs no more than a short one and its rectangle
        // stays within int.
        const int top = std::max(range.top(), firstShown);
        const int bottom = std::min(range.bottom(), lastShown);
        if (top > bottom)
            continue;
        // Starting with left above right marks that no column was found: if all columns of the
        // range are hidden, the test after the loop adds nothing.
        int left = INT_MAX;
        int right = INT_MIN;
        for (int column = range.left(); column <= range.right(); ++column) {
            if (isColumnHidden(column))
                continue;
            left = std::min(left, columnViewportPosition(column));
            right = std::max(right, columnViewportPosition(column) + columnWidth(column));
        }
        if (left < right)
            region += QRect(left, rowViewportPosition(top), right - left, (bottom - top + 1) * rowHeight_);
    }
    return region;
}

void PlayListView::paintEvent(QPaintEvent *event)
{
    const int rows = rowCount();
    QHeaderView *columns = horizontalHeader();
    if (rows == 0 || columns->count() == 0)
        return;
    const QRect dirty = event->region().boundingRect();
    // The dirty area may start anywhere, so only the rows it touches are walked, however long the
    // list is.
    const int first = rowAt(std::max(dirty.top(), 0));
    if (first < 0)
        return; // only blank space below the last row
    // Here -1 means the dirty area reaches below the last row, so painting ends with that row.
    const int bottomRow = rowAt(dirty.bottom());
    const int last = bottomRow < 0 ? rows - 1 : bottomRow;

    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // Looked up at every paint from the stored position, because scrolling puts another row under
    // a mouse that has not moved.
    const QModelIndex hovered = hoverAt_.y() >= 0 ? indexAt(hoverAt_) : QModelIndex();
    const QModelIndex current = currentIndex();
    const bool focused = hasFocus() || viewport()->hasFocus();
    QItemSelectionModel *selection = selectionModel();
    QPainter painter(viewport());
    for (int row = first; row <= last; ++row) {
        const int y = rowViewportPosition(row);
        // Follows the row number, not the place on screen: scrolled pixels are reused, and stripes
        // counted from the top would no longer match after a scroll by an odd number of rows.
        const bool alternate = alternatingRowColors() && (row & 1) != 0;
        for (int visual = 0; visual < columns->count(); ++visual) {
            const int column = columns->logicalIndex(visual);
            if (columns->isSectionHidden(column))
                continue;
            const QRect cell(columnViewportPosition(column), y, columnWidth(column), rowHeight_);
            if (!cell.intersects(dirty))
                continue;
            const QModelIndex index = model()->index(row, column, rootIndex());
            // As QTableView draws a cell.
            QStyleOptionViewItem cellOption = option;
            cellOption.rect = cell;
            cellOption.features.setFlag(QStyleOptionViewItem::Alternate, alternate);
            if (selection && selection->isSelected(index))
                cellOption.state |= QStyle::State_Selected;
            if (index == hovered)
                cellOption.state |= QStyle::State_MouseOver;
            // In a disabled view the cells keep the view's own state and colours; otherwise the
            // model's flags decide for each cell.
            if (option.state & QStyle::State_Enabled) {
                const bool enabled = (model()->flags(index) & Qt::ItemIsEnabled) != 0;
                if (!enabled)
                    cellOption.state &= ~QStyle::State_Enabled;
                cellOption.palette.setCurrentColorGroup(enabled ? QPalette::Normal : QPalette::Disabled);
            }
            if (index == current && focused)
                cellOption.state |= QStyle::State_HasFocus;
            // The row's panel goes first, as the delegate paints the cell on top of it.
            style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &cellOption, &painter, this);
            itemDelegateForIndex(index)->paint(&painter, cellOption, index);
        }
    }
}

bool PlayListView::viewportEvent(QEvent *event)
{
    // Where the mouse hovers, for styles that draw it: the row under it changes as the list scrolls.
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        hoverAt_ = static_cast<QHoverEvent *>(event)->position().toPoint();
        break;
    case QEvent::HoverLeave:
    case QEvent::Leave:
        // A negative y is what paintEvent reads as no hover.
        hoverAt_ = QPoint(-1, -1);
        break;
    default:
        break;
    }
    return QTableView::viewportEvent(event);
}

void PlayListView::updateRowHeight()
{
    // The lower bound keeps rowHeight_ above zero, which every division by it relies on.
    const int height = std::max(fontMetrics().height() + 2, 8);
    if (height == rowHeight_)
        return;
    rowHeight_ = height;
    // Another height changes how many rows fit, and with that the page step and the maximum. The
    // top row keeps its number unless the new maximum is below it.
    updateGeometries();
    viewport()->update();
}

void PlayListView::updateVerticalRange()
{
    QScrollBar *bar = verticalScrollBar();
    const int perPage = rowsPerPage();
    bar->setPageStep(perPage);
    bar->setSingleStep(1);
    // The highest value puts the last row at the bottom of a page: 1000 rows at 10 a page give 0
    // to 990. When all rows fit, the range is 0 to 0. If the value lies past a new maximum,
    // setRange lowers it and the view scrolls along.
    bar->setRange(0, std::max(0, rowCount() - perPage));
}

void PlayListView::followScrollBar()
{
    const int top = verticalScrollBar()->value();
    // Nothing to do when already in step, so it may be called again after any change of the bar.
    if (top == shownTop_)
        return;
    // A positive dy moves the contents down: going from row 40 to row 37 with 20-pixel rows gives
    // 60.
    const std::int64_t dy = static_cast<std::int64_t>(shownTop_ - top) * rowHeight_;
    // Set before the viewport moves, since paintEvent places the uncovered rows by it.
    shownTop_ = top;
    // A move shorter than the viewport keeps the pixels that stay in view and paints only the
    // uncovered strip; a longer one leaves nothing to keep.
    if (dy > -viewport()->height() && dy < viewport()->height()) {
        scrollDirtyRegion(0, static_cast<int>(dy));
        viewport()->scroll(0, static_cast<int>(dy));
    } else {
        viewport()->update();
    }
}

// The second argument counts rows, as the bar does, and goes unused: followScrollBar finds the
// distance from the bar's value and shownTop_.
void PlayListView::scrollContentsBy(int dx, int)
{
    if (dx != 0)
        QTableView::scrollContentsBy(dx, 0);
    followScrollBar();
}

void PlayListView::updateGeometries()
{
    QScrollBar *bar = verticalScrollBar();
    const int top = bar->value();
    const int maximum = bar->maximum();
    {
        // QTableView leaves the vertical range of a header without rows: taken back unseen by
        // the bar's listeners, and then the range of the rows there are, seen.
        const QSignalBlocker blocker(bar);
        QTableView::updateGeometries();
        // The maximum goes back before the value, because setValue would be held to whatever range
        // the base class left.
        bar->setRange(0, maximum);
        bar->setValue(top);
    }
    updateVerticalRange();
    followScrollBar();
}

// The delayed layout ends in updateGeometries, where the new row count reaches the scroll range.
void PlayListView::reset()
{
    QTableView::reset();
    // QTableView lays its rows out again when the vertical header's count changes; that header
    // counts nothing here.
    scheduleDelayedItemsLayout();
}

void PlayListView::rowsInserted(const QModelIndex &parent, int start, int end)
{
    QTableView::rowsInserted(parent, start, end);
    if (parent != rootIndex())
        return;
    // The bar's value stays when the maximum grows, so rows inserted above the top push down what
    // is on screen, and y below becomes 0 for a full repaint. With shownTop_ 40 and 20-pixel rows,
    // an insertion at row 43 repaints from y = 60.
    updateVerticalRange();
    // Rows at or above the bottom of the viewport moved down; those below it change nothing seen.
    const int y = std::max(0, rowViewportPosition(start));
    if (y < viewport()->height())
        viewport()->update(0, y, viewport()->width(), viewport()->height() - y);
}

void PlayListView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles)
{
    QTableView::dataChanged(topLeft, bottomRight, roles);
    // The upper bound is one row past the whole rows, so that a row cut by the bottom edge counts
    // as shown.
    if (topLeft.isValid() && bottomRight.isValid() && topLeft.parent() == rootIndex() &&
        bottomRight.row() >= shownTop_ && topLeft.row() <= shownTop_ + rowsPerPage())
        viewport()->update();
}

void PlayListView::keyboardSearch(const QString &search)
{
    if (!typedAt_.isValid() || typedAt_.hasExpired(QApplication::keyboardInputInterval()))
        typed_.clear();
    // Restarted at each key, so the interval runs between two keys and not from the first digit.
    typedAt_.start();
    // all_of is true for an empty text, hence the separate test.
    const bool digits = !search.isEmpty() && std::all_of(search.begin(), search.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    if (!digits || !model()) {
        typed_.clear();
        return;
    }
    // Ten digits hold every play number; more would overflow and find nothing anyway.
    typed_ = (typed_ + search).right(10);
    const QModelIndex first = model()->index(0, 0, rootIndex());
    if (!first.isValid())
        return;
    // Searches again at each digit: typing 1, 2, 3 looks for 1, then 12, then 123. The value is
    // 64-bit because ten digits can exceed an int, and leading zeros drop out, 007 looking for 7.
    const QModelIndexList found =
        model()->match(first, Qt::DisplayRole, QVariant::fromValue(typed_.toLongLong()), 1, Qt::MatchExactly | Qt::MatchWrap);
    if (found.isEmpty())
        return;
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    const QModelIndex target = model()->index(found.first().row(), column, rootIndex());
    if (selectionModel())
        selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Asked for explicitly: if the target is already the current cell, setCurrentIndex reports no
    // change, yet the row may be scrolled out of sight.
    scrollTo(target);
}

void PlayListView::focusOutEvent(QFocusEvent *event)
{
    typed_.clear();
    QTableView::focusOutEvent(event);
}

void PlayListView::keyPressEvent(QKeyEvent *event)
{
    // Only digits go on with a number; QAbstractItemView passes the text of keys to keyboardSearch.
    if (event->text().isEmpty() || !event->text().at(0).isDigit() || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        typed_.clear();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Tabbing in puts the focus frame on a row without selecting it; Enter means that row.
        const QModelIndex current = currentIndex();
        if (current.isValid() && selectionModel() && !selectionModel()->hasSelection())
            selectionModel()->select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // Emitted even when the list is empty or nothing is selected, so a receiver has to check
        // the selection itself.
        emit enterPressed();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void PlayListView::changeEvent(QEvent *event)
{
    // The widget already has its new font when this event arrives, so fontMetrics() measures the
    // right one.
    if (event->type() == QEvent::FontChange)
        updateRowHeight();
    QTableView::changeEvent(event);
}

} // namespace vantrel::ui
