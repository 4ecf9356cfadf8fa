// own
#include "frmendings.h"
#include "controls.h"
#include "frmfilter.h"
#include "lastpegtablemodel.h"
#include "programend.h"

// Qt
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTableView>
#include <QVBoxLayout>

// Std
#include <algorithm>

namespace vantrel::ui {

// Shows a table of one-peg endings by start hole and last hole, and turns a chosen cell into a
// filter on the play list. The model supplies the cells; a timer refreshes it while the dialog is
// visible, and open() refreshes it once more before showing. The action that opens the dialog is
// added to the parent window, so window must not be null. The filter window is held by reference
// and must remain valid as long as cells can be chosen.
frmEndings::frmEndings(const PlayListModel &plays, const JumpList &jumps, frmFilter &filter, QWidget *window)
    : QDialog(window, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      filter_(filter)
{
    setObjectName(QStringLiteral("frmEndings"));
    setWindowTitle(tr("Where One Peg Ends"));
    setModal(false);

    lblExplain = new QLabel(tr("The plays that leave one peg, by start hole (rows) and the hole of the last peg "
                               "(columns): found of those there are, \u2713 where every one is found. A play counts "
                               "in each of its three rotations. Click a cell to show its plays in the list."),
                            this);
    lblExplain->setObjectName(QStringLiteral("lblExplain"));
    lblExplain->setWordWrap(true);

    model_ = new LastPegTableModel(plays, jumps, this);
    tblEndings = new QTableView(this);
    tblEndings->setObjectName(QStringLiteral("tblEndings"));
    tblEndings->setAccessibleName(windowTitle());
    tblEndings->setModel(model_);
    tblEndings->setSelectionMode(QAbstractItemView::SingleSelection);
    tblEndings->setSelectionBehavior(QAbstractItemView::SelectItems);
    tblEndings->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblEndings->setWordWrap(false);
    tblEndings->setCornerButtonEnabled(false);
    tblEndings->horizontalHeader()->setSectionsClickable(false);
    tblEndings->verticalHeader()->setSectionsClickable(false);
    // Room for the widest cell there can be, so that the columns do not jump as counts grow.
    const QFontMetrics metrics = tblEndings->fontMetrics();
    // Measured for a tick and a five-digit count with the locale's group separator, plus the focus
    // margin on both sides and two average characters to spare.
    const int cell = metrics.horizontalAdvance(QStringLiteral("\u2713 ") + QLocale().toString(88'888)) +
                     2 * tblEndings->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + metrics.averageCharWidth() * 2;
    tblEndings->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tblEndings->horizontalHeader()->setDefaultSectionSize(cell);
    // The header's own minimum, taken from style and font, could otherwise be wider than cell and
    // upset the width summed below.
    tblEndings->horizontalHeader()->setMinimumSectionSize(1);
    tblEndings->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Two lines of text and half a line's height to spare: a line spacing of 16 and a height of 14
    // give 39 pixels.
    tblEndings->verticalHeader()->setDefaultSectionSize(2 * metrics.lineSpacing() + metrics.height() / 2);
    tblEndings->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tblEndings->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the scroll bars off the table must show whole, so its size is summed from its parts: a
    // row header of 30, 15 columns of 70 and a frame of 1 on both sides make 1082. The 15 has to
    // match the model's rows and columns, or some would be cut off.
    const int width = tblEndings->verticalHeader()->sizeHint().width() + 15 * cell + 2 * tblEndings->frameWidth();
    const int height = tblEndings->horizontalHeader()->sizeHint().height() +
                       15 * tblEndings->verticalHeader()->defaultSectionSize() + 2 * tblEndings->frameWidth();
    tblEndings->setFixedSize(width, height);
    // A word-wrapped label has no settled height until its width is fixed; the layout needs it to
    // size the dialog.
    lblExplain->setFixedWidth(width);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblExplain);
    layout->addWidget(tblEndings);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(tblEndings, &QAbstractItemView::clicked, this, &frmEndings::chooseCell);
    // Activated brings in the keyboard. Where the style activates on a single click, both signals
    // arrive and the same filter is set twice.
    connect(tblEndings, &QAbstractItemView::activated, this, &frmEndings::chooseCell);

    open_ = addWindowAction(*window, this, tr("&Where One Peg Ends…"), "actWhereOnePegEnds",
                            QKeySequence(Qt::CTRL | Qt::Key_E));
    connect(open_, &QAction::triggered, this, &frmEndings::open);

    refreshTimer_.setInterval(250);
    connect(&refreshTimer_, &QTimer::timeout, this, &frmEndings::refresh);
}

frmEndings::~frmEndings() = default;

void frmEndings::open()
{
    if (programEnding())
        return;
    // The timer stands still while the dialog is hidden, so without this the first quarter of a
    // second would show old counts.
    refresh();
    showInFront(*this, placed_, [this] { placeBesideWindow(); });
    tblEndings->setFocus();
    // Gives the arrow keys a cell to start from the first time; later openings keep the cell last
    // used. Setting the current cell emits neither clicked nor activated, so opening leaves the
    // filter as it is.
    if (!tblEndings->currentIndex().isValid())
        tblEndings->setCurrentIndex(model_->index(0, 0));
}

void frmEndings::refresh()
{
    if (programEnding())
        return;
    model_->refresh();
}

void frmEndings::chooseCell(const QModelIndex &index)
{
    if (programEnding() || !index.isValid())
        return;
    // The table counts plays that leave one peg, so that part of the filter is fixed; the cell's
    // row and column supply the start hole and the last peg's hole.
    filter_.setFilter({PlayFilter::Pegs::One, LastPegTableModel::startOf(index), LastPegTableModel::lastPegOf(index)});
}

void frmEndings::showEvent(QShowEvent *event)
{
    refreshTimer_.start();
    QDialog::showEvent(event);
}

void frmEndings::hideEvent(QHideEvent *event)
{
    // Paired with the start in showEvent, so that no refresh runs for a table nobody sees.
    refreshTimer_.stop();
    QDialog::hideEvent(event);
}

// Runs through showInFront on the first opening alone; after that the dialog stays where the user
// has moved it.
void frmEndings::placeBesideWindow()
{
    // Below the solver window where there is room, else above it (the filter window and the
    // progress window take its sides); with room for neither, at the top of the screen, over the
    // window's counts rather than its list, which shows the plays of the cell clicked.
    placeBeside(*this, {ToolSide::Below, ToolSide::Above}, WhereNoneFits::TakeLast);
}

} // namespace vantrel::ui
