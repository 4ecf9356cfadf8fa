// The list's view on its own, over a model of 2.4 million rows: which row is under a point
// and where a row is, at the first, a middle and the last row; keys at both ends; a click;
// scrolling by whole rows; new rows; painting only what shows; and the table that assistive
// technology sees.

// own
#include "uitesting.h"

// ui
#include "playlistview.h"

// Qt
#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QAccessible>
#include <QHeaderView>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

// Std
#include <algorithm>

using vantrel::ui::PlayListView;

namespace {

constexpr int ManyRowCount = 2400000;

// Rows that cost nothing to hold: a cell's text is its row and column. It notes the rows whose
// text is asked for display.
class ManyRows final : public QAbstractTableModel {
public:
    explicit ManyRows(int rows) : rows_(rows) {}
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
            return {};
        if (role == Qt::DisplayRole)
            shownRows.insert(index.row());
        return text(index.row(), index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
            return {};
        return section == 0 ? QStringLiteral("Row") : QStringLiteral("Column");
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
    }
    void changeRows(int first, int last) { emit dataChanged(index(first, 0), index(last, 1)); }
    void insertRows(int at, int count)
    {
        beginInsertRows({}, at, at + count - 1);
        rows_ += count;
        endInsertRows();
    }
    static QString text(int row, int column) { return QStringLiteral("%1:%2").arg(row).arg(column); }

    mutable QSet<int> shownRows;

private:
    int rows_;
};

// The list as the windows have it: 313 × 105 pixels at 96 dpi, header included.
struct ShownList {
    explicit ShownList(int rows) : model(rows)
    {
        view.setModel(&model);
        view.setGeometry(100, 100, 313, 105);
        view.show();
    }
    QModelIndex index(int row, int column = 0) const { return model.index(row, column); }
    int selectedRow() const
    {
        const QModelIndexList rows = view.selectionModel()->selectedRows();
        return rows.size() == 1 ? rows.first().row() : -1;
    }
    // The top row sits flush under the header.
    bool wholeRowsShown() const
    {
        const QModelIndex top = view.indexAt(QPoint(1, 0));
        return top.isValid() && view.visualRect(top).top() == 0 && view.topRow() == top.row() &&
               view.verticalOffset() == top.row() * view.rowHeight();
    }
    bool currentRowShown() const
    {
        return view.currentIndex().isValid() && view.viewport()->rect().contains(view.visualRect(view.currentIndex()));
    }

    ManyRows model;
    // The offset is protected in QTableView; the test reads it as the view's own users do not.
    class View : public PlayListView {
    public:
        using PlayListView::verticalOffset;
    } view;
};

QList<int> rowsShown(const ShownList &list)
{
    QList<int> rows;
    for (int y = 0; y < list.view.viewport()->height(); y += list.view.rowHeight())
        rows << list.view.indexAt(QPoint(1, y)).row();
    return rows;
}

} // namespace

class PlayListViewTest : public QObject {
    Q_OBJECT

private slots:
    // The view keeps nothing per row: the vertical header, where QTableView keeps a section a
    // row, has none, and stays hidden with the corner button.
    void keepsNoRecordPerRow()
    {
        ShownList list(ManyRowCount);
        QVERIFY(QTest::qWaitForWindowExposed(&list.view));
        QCOMPARE(list.view.verticalHeader()->count(), 0);
        QVERIFY(list.view.verticalHeader()->isHidden());
        QVERIFY(list.view.verticalHeader()->model() != list.view.model());
        // The corner button, the view's only button, is not shown.
        const QList<QAbstractButton *> buttons = list.view.findChildren<QAbstractButton *>();
        QVERIFY(!buttons.isEmpty());
        for (const QAbstractButton *button : buttons)
            QVERIFY(!button->isVisible());
        list.model.insertRows(ManyRowCount / 2, 20000);
        QCOMPARE(list.view.verticalHeader()->count(), 0);
        QCOMPARE(list.view.horizontalHeader()->count(), 2);
        QVERIFY(!list.view.showGrid());
    }

    void rowGeometry_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("first") << 0;
        QTest::newRow("middle") << ManyRowCount / 2 + 17;
        QTest::newRow("last") << ManyRowCount - 1;
    }
    void rowGeometry()
    {
        QFETCH(int, row);
        ShownList list(ManyRowCount);
        PlayListView &view = list.view;
        const int height = view.rowHeight();
        QCOMPARE(height, std::max(view.fontMetrics().height() + 2, 8));
        view.scrollTo(list.index(row));
        QVERIFY(list.wholeRowsShown());
        for (int column = 0; column < 2; ++column) {
            const QModelIndex index = list.index(row, column);
            const QRect rect = view.visualRect(index);
            QCOMPARE(rect.height(), height);
            QCOMPARE(rect.top(), (row - view.topRow()) * height);
            QCOMPARE(rect.left(), view.columnViewportPosition(column));
            QCOMPARE(rect.width(), view.columnWidth(column));
            QVERIFY(view.viewport()->rect().contains(rect));
            // Every pixel row of the rect is that row, and the pixels just outside are its neighbours.
            QCOMPARE(view.indexAt(rect.center()), index);
            QCOMPARE(view.indexAt(rect.topLeft()), index);
            QCOMPARE(view.indexAt(rect.bottomRight()), index);
            QCOMPARE(view.rowAt(rect.top()), row);
            QCOMPARE(view.rowAt(rect.bottom()), row);
            QCOMPARE(view.rowAt(rect.bottom() + 1), row + 1 < ManyRowCount ? row + 1 : -1);
            QCOMPARE(view.rowAt(rect.top() - 1), rect.top() > 0 ? row - 1 : -1);
            QCOMPARE(view.rowViewportPosition(row), rect.top());
        }
        // At the end, the last row shows whole at the bottom of whole rows.
        if (row == ManyRowCount - 1)
            QCOMPARE(view.topRow(), ManyRowCount - view.rowsPerPage());
        // A row off the screen has its place all the same, above or below.
        QCOMPARE(view.visualRect(list.index(0)).top(), -view.topRow() * height);
        QCOMPARE(view.rowViewportPosition(ManyRowCount - 1), (ManyRowCount - 1 - view.topRow()) * height);
        // Left of the columns and below the last row there is no row.
        QVERIFY(!view.indexAt(QPoint(view.columnViewportPosition(1) + view.columnWidth(1) + 1, 1)).isValid());
        QVERIFY(!view.indexAt(QPoint(1, -1)).isValid());
    }

    // Positions asked of scrollTo, each clamped to the rows there are.
    void scrollHints_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("hint");
        QTest::addColumn<int>("topBefore");
        // The top expected: the row itself plus an offset, or the row at the bottom of the page.
        QTest::addColumn<bool>("rowAtBottom");
        QTest::addColumn<int>("offset");
        const int middle = ManyRowCount / 2;
        const int ensure = QAbstractItemView::EnsureVisible;
        QTest::newRow("below, made visible at the bottom") << middle << ensure << 0 << true << 0;
        QTest::newRow("above, made visible at the top") << middle << ensure << middle + 50 << false << 0;
        QTest::newRow("already visible: nothing moves") << middle << ensure << middle - 1 << false << -1;
        QTest::newRow("at the top") << middle << int(QAbstractItemView::PositionAtTop) << 0 << false << 0;
        QTest::newRow("at the bottom") << middle << int(QAbstractItemView::PositionAtBottom) << 0 << true << 0;
        QTest::newRow("in the centre") << middle << int(QAbstractItemView::PositionAtCenter) << 0 << false << -9999;
        QTest::newRow("first row at the bottom: clamped") << 0 << int(QAbstractItemView::PositionAtBottom) << 7 << true << 0;
        QTest::newRow("last row at the top: clamped") << ManyRowCount - 1 << int(QAbstractItemView::PositionAtTop) << 0 << false << 0;
    }
    void scrollHints()
    {
        QFETCH(int, row);
        QFETCH(int, hint);
        QFETCH(int, topBefore);
        QFETCH(bool, rowAtBottom);
        QFETCH(int, offset);
        ShownList list(ManyRowCount);
        PlayListView &view = list.view;
        view.verticalScrollBar()->setValue(topBefore);
        QCOMPARE(view.topRow(), topBefore);
        view.scrollTo(list.index(row), QAbstractItemView::ScrollHint(hint));
        const int perPage = view.rowsPerPage();
        // -9999: the row in the middle of the page, as many rows above as below it, give or take one.
        const int expected = rowAtBottom ? row - perPage + 1 : offset == -9999 ? row - (perPage - 1) / 2 : row + offset;
        QCOMPARE(view.topRow(), std::clamp(expected, 0, ManyRowCount - perPage));
        QVERIFY(list.wholeRowsShown());
        QVERIFY(view.viewport()->rect().contains(view.visualRect(list.index(row))));
    }

    // The scroll bar counts whole rows: a step is a row, a page the rows that show whole.
    void scrollsByWholeRows()
    {
        ShownList list(ManyRowCount);
        PlayListView &view = list.view;
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QScrollBar *bar = view.verticalScrollBar();
        const int perPage = view.rowsPerPage();
        QCOMPARE(perPage, view.viewport()->height() / view.rowHeight());
        QCOMPARE(bar->minimum(), 0);
        QCOMPARE(bar->maximum(), ManyRowCount - perPage);
        QCOMPARE(bar->singleStep(), 1);
        QCOMPARE(bar->pageStep(), perPage);
        QVERIFY(bar->isVisible());
        for (const int value : {1, 2, 1000, ManyRowCount / 2, ManyRowCount - perPage - 1, ManyRowCount - perPage, 3}) {
            bar->setValue(value);
            QCOMPARE(view.topRow(), value);
            QVERIFY(list.wholeRowsShown());
            QCOMPARE(rowsShown(list).first(), value);
        }
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(view.topRow(), 4);
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(view.topRow(), 4 + perPage);
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        QVERIFY(list.wholeRowsShown());
        QCOMPARE(view.indexAt(QPoint(1, (perPage - 1) * view.rowHeight())).row(), ManyRowCount - 1);
        QVERIFY(!view.indexAt(QPoint(1, perPage * view.rowHeight())).isValid());
    }

    // A list shown empty that is then given its rows brings up its scroll bar.
    void modelSetOnAShownList()
    {
        ManyRows model(ManyRowCount);
        PlayListView view;
        view.setGeometry(100, 100, 313, 105);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(!view.verticalScrollBar()->isVisible());
        view.setModel(&model);
        QTRY_VERIFY(view.verticalScrollBar()->isVisible());
        QCOMPARE(view.verticalScrollBar()->maximum(), ManyRowCount - view.rowsPerPage());
        view.scrollTo(model.index(ManyRowCount - 1, 0));
        QCOMPARE(view.topRow(), ManyRowCount - view.rowsPerPage());
    }

    // New rows, at the end or in the middle: the range grows, the top row stays where it is
    // counted, and the selected row follows its entry.
    void newRowsKeepTheTopRow_data()
    {
        QTest::addColumn<int>("at");
        QTest::newRow("at the end") << ManyRowCount;
        QTest::newRow("in the middle, above the top row") << ManyRowCount / 2;
        QTest::newRow("at the start") << 0;
    }
    void newRowsKeepTheTopRow()
    {
        QFETCH(int, at);
        ShownList list(ManyRowCount);
        PlayListView &view = list.view;
        const int top = ManyRowCount / 2 + 1000;
        view.verticalScrollBar()->setValue(top);
        view.selectRow(top + 1);
        list.model.insertRows(at, 20000);
        QCOMPARE(view.verticalScrollBar()->maximum(), ManyRowCount + 20000 - view.rowsPerPage());
        QCOMPARE(view.topRow(), top);
        QCOMPARE(view.visualRect(view.indexAt(QPoint(1, 0))).top(), 0);
        QCOMPARE(list.selectedRow(), at <= top + 1 ? top + 1 + 20000 : top + 1);
        QCOMPARE(view.model()->rowCount(), ManyRowCount + 20000);
    }

    // A repaint asks the model for the rows that show and no others.
    void paintsOnlyTheRowsThatShow()
    {
        ShownList list(ManyRowCount);
        PlayListView &view = list.view;
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        for (const int top : {0, ManyRowCount / 2, ManyRowCount - view.rowsPerPage()}) {
            view.verticalScrollBar()->setValue(top);
            list.model.shownRows.clear();
            view.viewport()->repaint();
            QVERIFY(!list.model.shownRows.isEmpty());
            const int last = std::min(ManyRowCount - 1, top + view.viewport()->height() / view.rowHeight());
            for (const int row : std::as_const(list.model.shownRows))
                QVERIFY2(row >= top && row <= last, qPrintable(QStringLiteral("row %1 painted").arg(row)));
            QVERIFY(list.model.shownRows.contains(top));
            QVERIFY(list.model.shownRows.contains(top + view.rowsPerPage() - 1));
        }
        // Rows that change are painted again where they show, and only there.
        const int top = ManyRowCount / 2;
        view.verticalScrollBar()->setValue(top);
        QCoreApplication::processEvents();
        list.model.shownRows.clear();
        list.model.changeRows(top - 100, top - 1);
        QCoreApplication::processEvents();
        QVERIFY(list.model.shownRows.isEmpty());
        list.model.changeRows(top - 100, top + 1);
        QCoreApplication::processEvents();
        QVERIFY(list.model.shownRows.contains(top));
        QVERIFY(list.model.shownRows.contains(top + 1));
    }

    void keyboardMovesByRows_data()
    {
        // The start row and the expected row: from the first or the last row, plus rows and pages.
        QTest::addColumn<bool>("fromLast");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("toLast");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pages");
        QTest::newRow("first, Up: stays") << false << int(Qt::Key_Up) << false << 0 << 0;
        QTest::newRow("first, Page Up: stays") << false << int(Qt::Key_PageUp) << false << 0 << 0;
        QTest::newRow("first, Home: stays") << false << int(Qt::Key_Home) << false << 0 << 0;
        QTest::newRow("first, Down") << false << int(Qt::Key_Down) << false << 1 << 0;
        QTest::newRow("first, Page Down") << false << int(Qt::Key_PageDown) << false << 0 << 1;
        QTest::newRow("first, End") << false << int(Qt::Key_End) << true << 0 << 0;
        QTest::newRow("last, Down: stays") << true << int(Qt::Key_Down) << true << 0 << 0;
        QTest::newRow("last, Page Down: stays") << true << int(Qt::Key_PageDown) << true << 0 << 0;
        QTest::newRow("last, End: stays") << true << int(Qt::Key_End) << true << 0 << 0;
        QTest::newRow("last, Up") << true << int(Qt::Key_Up) << true << -1 << 0;
        QTest::newRow("last, Page Up") << true << int(Qt::Key_PageUp) << true << 0 << -1;
        QTest::newRow("last, Home") << true << int(Qt::Key_Home) << false << 0 << 0;
        QTest::newRow("last, Left: stays in the row") << true << int(Qt::Key_Left) << true << 0 << 0;
        QTest::newRow("first, Right: stays in the row") << false << int(Qt::Key_Right) << false << 0 << 0;
    }
    void keyboardMovesByRows()
    {
        QFETCH(bool, fromLast);
        QFETCH(int, key);
        QFETCH(bool, toLast);
        QFETCH(int, rows);
        QFETCH(int, pages);
        ShownList list(ManyRowCount);
        PlayListView &view = list.view;
        view.setFocus();
        const int start = fromLast ? ManyRowCount - 1 : 0;
        view.selectRow(start);
        view.scrollTo(list.index(start));
        QCOMPARE(list.selectedRow(), start);
        QTest::keyClick(&view, Qt::Key(key));
        const int expected = (toLast ? ManyRowCount - 1 : 0) + rows + pages * view.rowsPerPage();
        QCOMPARE(view.currentIndex().row(), expected);
        QCOMPARE(list.selectedRow(), expected);
        QVERIFY(list.wholeRowsShown());
        QVERIFY(list.currentRowShown());
    }

    void clickSelectsTheRowUnderTheMouse_data()
    {
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("shownRow"); // counted from the top of the viewport
        QTest::newRow("first row") << 0 << 0;
        QTest::newRow("middle, third row shown") << ManyRowCount / 2 << 2;
        QTest::newRow("last row") << ManyRowCount << -1; // scrolled to the end, the last row shown
    }
    void clickSelectsTheRowUnderTheMouse()
    {
        QFETCH(int, top);
        QFETCH(int, shownRow);
        ShownList list(ManyRowCount);
        PlayListView &view = list.view;
        view.verticalScrollBar()->setValue(top);
        const int onScreen = shownRow >= 0 ? shownRow : view.rowsPerPage() - 1;
        const int row = view.topRow() + onScreen;
        QSignalSpy clicked(&view, &QAbstractItemView::clicked);
        const QPoint at(view.columnViewportPosition(1) + 3, onScreen * view.rowHeight() + view.rowHeight() / 2);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(list.selectedRow(), row);
        QCOMPARE(view.currentIndex(), list.index(row, 1));
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked.first().first().value<QModelIndex>(), list.index(row, 1));
        QVERIFY(list.wholeRowsShown());
        if (shownRow < 0)
            QCOMPARE(row, ManyRowCount - 1);
    }

    // A click on blank space under the rows of a short list selects nothing, as in Qt's table.
    void clickBelowTheRowsSelectsNothing()
    {
        ShownList list(2);
        PlayListView &view = list.view;
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(!view.verticalScrollBar()->isVisible());
        view.selectRow(1);
        QSignalSpy clicked(&view, &QAbstractItemView::clicked);
        const QPoint blank(5, view.viewport()->height() - 2);
        QVERIFY(!view.indexAt(blank).isValid());
        QCOMPARE(view.verticalScrollBar()->maximum(), 0);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, blank);
        QCOMPARE(list.selectedRow(), -1);
        QCOMPARE(clicked.size(), 0);
    }

    // Qt's accessible table over the list: its size, a header and the selected cell.
    void assistiveTechnologySeesTheTable_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("first") << 0;
        QTest::newRow("middle") << ManyRowCount / 2 + 3;
        QTest::newRow("last") << ManyRowCount - 1;
    }
    void assistiveTechnologySeesTheTable()
    {
        QFETCH(int, row);
        ShownList list(ManyRowCount);
        PlayListView &view = list.view;
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.setAccessibleName(QStringLiteral("Plays"));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&view);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Table);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Plays"));
        QAccessibleTableInterface *table = iface->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->rowCount(), ManyRowCount);
        QCOMPARE(table->columnCount(), 2);

        view.selectRow(row);
        view.scrollTo(list.index(row));
        QCOMPARE(table->selectedRowCount(), 1);
        QCOMPARE(table->selectedRows(), QList<int>{row});
        QCOMPARE(table->selectedCellCount(), 2);
        QVERIFY(table->isRowSelected(row));
        const QList<QAccessibleInterface *> selected = table->selectedCells();
        QCOMPARE(selected.size(), 2);
        QStringList texts;
        for (QAccessibleInterface *cell : selected)
            texts << cell->text(QAccessible::Name);
        texts.sort();
        QCOMPARE(texts, QStringList({ManyRows::text(row, 0), ManyRows::text(row, 1)}));

        for (int column = 0; column < 2; ++column) {
            QAccessibleInterface *cell = table->cellAt(row, column);
            QVERIFY(cell);
            QCOMPARE(cell->text(QAccessible::Name), ManyRows::text(row, column));
            QVERIFY(cell->state().selected);
            QVERIFY(!cell->state().invisible);
            // Its place on the screen is the row's.
            const QRect global(view.viewport()->mapToGlobal(view.visualRect(list.index(row, column)).topLeft()),
                               view.visualRect(list.index(row, column)).size());
            QCOMPARE(cell->rect(), global);
            QCOMPARE(iface->childAt(global.center().x(), global.center().y()), cell);
            QAccessibleTableCellInterface *tableCell = cell->tableCellInterface();
            QVERIFY(tableCell);
            QCOMPARE(tableCell->rowIndex(), row);
            QCOMPARE(tableCell->columnIndex(), column);
            QCOMPARE(vantrel::uitest::columnHeaderNames(*tableCell),
                     QStringList{column == 0 ? QStringLiteral("Row") : QStringLiteral("Column")});
        }
        // A row scrolled away is there, only not on the screen.
        const int away = row == 0 ? ManyRowCount - 1 : 0;
        QAccessibleInterface *awayCell = table->cellAt(away, 0);
        QVERIFY(awayCell);
        QCOMPARE(awayCell->text(QAccessible::Name), ManyRows::text(away, 0));
        QVERIFY(awayCell->state().invisible);
        QVERIFY(!awayCell->state().selected);
    }
};

QTEST_MAIN(PlayListViewTest)
#include "playlistview_test.moc"
