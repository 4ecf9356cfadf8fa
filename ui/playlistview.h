#pragma once

// Qt
#include <QTableView>

namespace vantrel::ui {

// The report view of the list of plays: full rows, one selected at a time, no editing,
// no grid, no row headers, and every row the same height, so that the view keeps little
// per row and takes batches of new rows cheaply. Qt's table view brings the list's
// header and cells to assistive technology.
class PlayListView : public QTableView {
    Q_OBJECT
public:
    explicit PlayListView(QWidget *parent = nullptr);

    QHeaderView *header() const { return horizontalHeader(); }

signals:
    // Enter or Return on the list.
    void enterPressed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;

private:
    void updateRowHeight();
    void alignRowsToTop();
};

} // namespace vantrel::ui
