// own
#include "frmfilter.h"
#include "controls.h"
#include "playlistmodel.h"
#include "playlistview.h"
#include "programend.h"

// text
#include "text/formats.h"

// Qt
#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

// Std
#include <algorithm>

namespace vantrel::ui {

namespace {

QString count(std::int64_t n) { return QString::fromStdString(CensusCountText(static_cast<std::uint64_t>(n), userNumberSeparators())); }

// "Any", then the holes 1 to 15; the item's data is the hole, 0 for any.
void addHoles(QComboBox *box)
{
    box->addItem(frmFilter::tr("Any", "any hole"), 0);
    for (int hole = 1; hole <= HoleCount; ++hole)
        box->addItem(QString::number(hole), hole);
}

} // namespace

frmFilter::frmFilter(PlayListModel &model, PlayListView &view, QWidget *window)
    // A title and a close box only: the window has the size of its contents.
    : QDialog(window, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      model_(model), view_(&view), header_(view.header()), headerObject_(view.header())
{
    setObjectName(QStringLiteral("frmFilter"));
    setWindowTitle(tr("Filter Plays"));
    setModal(false);

    cboPegs = new QComboBox(this);
    cboPegs->setObjectName(QStringLiteral("cboPegs"));
    cboPegs->addItem(tr("Any", "any number of pegs"), static_cast<int>(PlayFilter::Pegs::Any));
    cboPegs->addItem(QStringLiteral("1"), static_cast<int>(PlayFilter::Pegs::One));
    cboPegs->addItem(QStringLiteral("2"), static_cast<int>(PlayFilter::Pegs::Two));
    cboPegs->addItem(QStringLiteral("3"), static_cast<int>(PlayFilter::Pegs::Three));
    cboPegs->addItem(tr("4 or more"), static_cast<int>(PlayFilter::Pegs::FourOrMore));
    cboStartHole = new QComboBox(this);
    cboStartHole->setObjectName(QStringLiteral("cboStartHole"));
    addHoles(cboStartHole);
    cboLastPegHole = new QComboBox(this);
    cboLastPegHole->setObjectName(QStringLiteral("cboLastPegHole"));
    addHoles(cboLastPegHole);
    //: A choice of "Last peg in hole:": the one peg left stands in the hole that was empty at the start.
    cboLastPegHole->addItem(tr("Where it began"), PlayFilter::AtStart);
    cboLastPegHole->setToolTip(tr("Only for plays that leave one peg: the hole it stands in"));

    auto *form = new QFormLayout;
    form->addRow(tr("&Pegs left:"), cboPegs);
    form->addRow(tr("S&tart hole:"), cboStartHole);
    //: The hole where the one peg a play leaves stands.
    form->addRow(tr("&Last peg in hole:"), cboLastPegHole);

    // A play is kept in the rotation it happened to be found in: the holes are asked of all three.
    lblRotations = new QLabel(tr("The start hole is the hole that is empty when the play begins. "
                                 "A play is shown when any of its three rotations matches, and "
                                 "then in that rotation."),
                              this);
    lblRotations->setObjectName(QStringLiteral("lblRotations"));
    lblRotations->setWordWrap(true);
    cboStartHole->setToolTip(lblRotations->text());

    lblShown = new QLabel(this);
    lblShown->setObjectName(QStringLiteral("lblShown"));

    cmdClear = new QPushButton(tr("&Clear"), this);
    cmdClear->setObjectName(QStringLiteral("cmdClear"));
    cmdClear->setAutoDefault(false);
    cmdClose = new QPushButton(tr("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(cmdClear, QDialogButtonBox::ResetRole);
    buttons->addButton(cmdClose, QDialogButtonBox::RejectRole);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(lblRotations);
    layout->addWidget(lblShown);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Beside the list's columns, in its header: how many of the plays the list shows.
    lblListShown = new QLabel(view.header());
    lblListShown->setObjectName(QStringLiteral("lblListShown"));
    lblListShown->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblListShown->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblListShown->hide();
    view.header()->installEventFilter(this);
    connect(view.header(), &QHeaderView::sectionResized, this, &frmFilter::placeListLabel);

    open_ = addWindowAction(*window, this, tr("&Filter Plays…"), "actFilterPlays", QKeySequence::Find);
    connect(open_, &QAction::triggered, this, &frmFilter::open);

    const auto changed = [this] { fromBoxes(); };
    connect(cboPegs, &QComboBox::currentIndexChanged, this, changed);
    connect(cboStartHole, &QComboBox::currentIndexChanged, this, changed);
    connect(cboLastPegHole, &QComboBox::currentIndexChanged, this, changed);
    connect(cmdClear, &QPushButton::clicked, this, &frmFilter::clear);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::hide);
    connect(&model, &QAbstractItemModel::rowsInserted, this, &frmFilter::updateCounts);
    connect(&model, &QAbstractItemModel::layoutChanged, this, &frmFilter::updateCounts);
    if (QItemSelectionModel *selection = view.selectionModel())
        connect(selection, &QItemSelectionModel::selectionChanged, this, &frmFilter::rememberSelection);
    updateCounts();
}

void frmFilter::open()
{
    if (programEnding())
        return;
    updateCounts();
    showInFront(*this, placed_, [this] { placeBesideWindow(); });
    cboPegs->setFocus();
}

PlayFilter frmFilter::filter() const { return model_.filter(); }

void frmFilter::setFilter(const PlayFilter &filter)
{
    {
        settingBoxes_ = true;
        cboPegs->setCurrentIndex(cboPegs->findData(static_cast<int>(filter.pegs)));
        cboStartHole->setCurrentIndex(cboStartHole->findData(filter.startHole));
        cboLastPegHole->setCurrentIndex(cboLastPegHole->findData(filter.lastPegHole));
        settingBoxes_ = false;
    }
    fromBoxes();
}

void frmFilter::clear() { setFilter({}); }

void frmFilter::fromBoxes()
{
    if (settingBoxes_ || programEnding())
        return;
    PlayFilter filter;
    filter.pegs = static_cast<PlayFilter::Pegs>(cboPegs->currentData().toInt());
    filter.startHole = cboStartHole->currentData().toInt();
    // Only a play that leaves one peg has a last peg: with more pegs asked for, the box is off.
    const bool onePeg = filter.pegs == PlayFilter::Pegs::Any || filter.pegs == PlayFilter::Pegs::One;
    cboLastPegHole->setEnabled(onePeg);
    filter.lastPegHole = onePeg ? cboLastPegHole->currentData().toInt() : 0;
    apply(filter);
}

void frmFilter::apply(const PlayFilter &filter)
{
    model_.setFilter(filter);
    QItemSelectionModel *selection = view_ ? view_->selectionModel() : nullptr;
    if (!selection)
        return;
    // The play selected before a filter hid it is selected again once it shows.
    if (!selection->hasSelection() && keptPlay_ > 0) {
        const int row = model_.rowOf(keptPlay_);
        if (row >= 0) {
            const QModelIndex index = model_.index(row, 0);
            selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
    }
    if (const QModelIndex current = view_->currentIndex(); current.isValid())
        view_->scrollTo(current);
}

void frmFilter::rememberSelection()
{
    if (!view_ || !view_->selectionModel())
        return;
    const QModelIndexList rows = view_->selectionModel()->selectedRows(0);
    if (!rows.isEmpty())
        keptPlay_ = model_.playAt(rows.first().row());
}

QString frmFilter::shownText() const
{
    if (!model_.isFiltered())
        return tr("All %1 plays shown").arg(count(model_.announcedCount()));
    //: How many plays the filter shows, of all those listed.
    return tr("%1 of %2 plays shown").arg(count(model_.shownCount()), count(model_.announcedCount()));
}

void frmFilter::updateCounts()
{
    // Nothing shows a count while this window is closed and no filter is set; open() counts.
    if (!isVisible() && !model_.isFiltered() && (!lblListShown || lblListShown->isHidden()))
        return;
    lblShown->setText(shownText());
    if (!lblListShown)
        return;
    lblListShown->setVisible(model_.isFiltered());
    if (model_.isFiltered()) {
        //: Beside the list's column headers while a filter is set: the plays it shows.
        lblListShown->setText(tr("%1 shown").arg(count(model_.shownCount())));
        placeListLabel();
    }
}

void frmFilter::placeListLabel()
{
    const QHeaderView *header = header_;
    if (!header || !lblListShown)
        return;
    const int last = header->count() - 1;
    const int left = last < 0 ? 0 : header->sectionViewportPosition(last) + header->sectionSize(last);
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    lblListShown->setGeometry(left + margin, 0, std::max(0, header->width() - left - margin), header->height());
}

void frmFilter::placeBesideWindow()
{
    // Beside the solver window, so that the list stays in sight: to its right, else to its
    // left, else where the window system puts it.
    placeBeside(*this, {ToolSide::Right, ToolSide::Left}, WhereNoneFits::LeaveIt);
}

bool frmFilter::eventFilter(QObject *watched, QEvent *event)
{
    // Compared as objects: the header's last events come while it is destroyed, no longer a header.
    if (event->type() == QEvent::Resize && watched == headerObject_)
        placeListLabel();
    return QDialog::eventFilter(watched, event);
}

} // namespace vantrel::ui
