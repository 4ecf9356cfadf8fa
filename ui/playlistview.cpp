// own
#include "playlistview.h"

// Qt
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QScrollBar>

// Std
#include <algorithm>

namespace vantrel::ui {

PlayListView::PlayListView(QWidget *parent) : QTableView(parent)
{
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
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setVerticalScrollMode(ScrollPerItem);
    updateRowHeight();
}

void PlayListView::updateRowHeight()
{
    const int height = std::max(fontMetrics().height() + 2, 8);
    verticalHeader()->setMinimumSectionSize(height);
    verticalHeader()->setDefaultSectionSize(height);
}

void PlayListView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Tabbing in puts the focus frame on a row without selecting it; Enter means that row.
        const QModelIndex current = currentIndex();
        if (current.isValid() && selectionModel() && !selectionModel()->hasSelection())
            selectionModel()->select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        emit enterPressed();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void PlayListView::alignRowsToTop()
{
    // Scrolled to the end, Qt sets the last row flush with the bottom, which cuts the top
    // row under the header; the list scrolls by whole rows instead, flush with the top.
    const int wanted = verticalHeader()->sectionPosition(verticalHeader()->logicalIndex(verticalScrollBar()->value()));
    if (wanted < 0 || verticalHeader()->offset() == wanted)
        return;
    verticalHeader()->setOffset(wanted);
    viewport()->update();
}

void PlayListView::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    alignRowsToTop();
}

void PlayListView::updateGeometries()
{
    QTableView::updateGeometries();
    alignRowsToTop();
}

void PlayListView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        updateRowHeight();
    QTableView::changeEvent(event);
}

} // namespace vantrel::ui
