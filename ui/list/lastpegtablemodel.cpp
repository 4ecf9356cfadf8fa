// own
#include "lastpegtablemodel.h"
#include "controls.h"
#include "frmendings.h"
#include "playlistmodel.h"

// board
#include "board/rotations.h"

// text
#include "text/formats.h"

// Qt
#include <QFont>
#include <QPalette>
#include <QApplication>

namespace vantrel::ui {

namespace {

// Fills a grid of start hole by last peg hole with two numbers a cell: the plays found so far and
// the plays that exist. refresh() brings in the data: it builds the census once the jumps are
// ready, then recounts found_ from the list and signals the cells whose count moved. data() reads
// only these stored numbers, so painting does not query the list. Until the census exists the
// cells stay blank.
QString count(std::uint64_t n) { return QString::fromStdString(CensusCountText(n, userNumberSeparators())); }

} // namespace

LastPegTableModel::LastPegTableModel(const PlayListModel &plays, const JumpList &jumps, QObject *parent)
    : QAbstractTableModel(parent), plays_(plays), jumps_(jumps)
{
}

LastPegTableModel::~LastPegTableModel() = default;

// The table is flat: a valid parent is a cell, and a cell has no rows beneath it.
int LastPegTableModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : HoleCount; }

int LastPegTableModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : HoleCount; }

void LastPegTableModel::refresh()
{
    // Before the jumps are built nothing is counted and found_ stays at zero; a later call does
    // both steps.
    if (!census_) {
        if (!jumps_.isBuilt())
            return;
        census_ = std::make_unique<const LastPegCensus>(jumps_);
        // Every cell turns from blank to a count or a dash here. The loop below would not signal a
        // cell whose found count stays 0.
        emit dataChanged(index(0, 0), index(HoleCount - 1, HoleCount - 1));
    }
    // A cell holds the plays whose own holes any rotation carries to its holes.
    for (Hole start = 1; start <= HoleCount; ++start) {
        for (Hole last = 1; last <= HoleCount; ++last) {
            // Counted afresh on each call, not added to the old value. Both holes turn by the same
            // q, so each term is one rotation of the same pair.
            std::uint64_t n = 0;
            for (int q = 0; q <= RotationCount; ++q)
                n += plays_.onePegCount(RotatedHole(q, start), RotatedHole(q, last));
            if (n == found_[start][last])
                continue;
            found_[start][last] = n;
            const QModelIndex cell = index(start - 1, last - 1);
            emit dataChanged(cell, cell);
        }
    }
}

QVariant LastPegTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= HoleCount || index.column() >= HoleCount)
        return {};
    const Hole start = startOf(index);
    const Hole last = lastPegOf(index);
    const std::uint64_t found = this->found(start, last);
    const std::uint64_t possible = this->possible(start, last);
    switch (role) {
    case Qt::DisplayRole:
        // possible() is 0 both without a census and for a pair that no play reaches. Asking
        // census_ first keeps the dash for the second case.
        if (!census_)
            return QString();
        if (possible == 0)
            return QStringLiteral("\u2013");
        // Two lines, so that fifteen columns fit a screen: the plays found over "/" and those there
        // are; a complete cell has the mark before its count.
        return QStringLiteral("%1%2\n/%3").arg(found == possible ? QStringLiteral("\u2713 ") : QString(), count(found),
                                               count(possible));
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:
        if (!census_)
            return QString();
        if (possible == 0)
            return frmEndings::tr("From hole %1, no play leaves its last peg in hole %2").arg(start).arg(last);
        if (found == possible)
            return frmEndings::tr("From hole %1, last peg in hole %2: all %3 plays found, complete")
                .arg(start)
                .arg(last)
                .arg(count(possible));
        return frmEndings::tr("From hole %1, last peg in hole %2: %3 of %4 plays found")
            .arg(start)
            .arg(last)
            .arg(count(found), count(possible));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    case Qt::FontRole:
        // Without the test for 0, a cell no play can reach would pass as complete, 0 being equal
        // to 0.
        if (census_ && found == possible && possible != 0) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::ForegroundRole:
        if (census_ && possible == 0)
            return QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
        return {};
    default:
        return {};
    }
}

QVariant LastPegTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section < 0 || section >= HoleCount)
        return {};
    const int hole = section + 1;
    switch (role) {
    case Qt::DisplayRole:
        return QString::number(hole);
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:
        // Both headers show the same numbers, so the tip tells a start hole from a last peg hole.
        return orientation == Qt::Vertical ? frmEndings::tr("Start hole %1").arg(hole)
                                           : frmEndings::tr("Last peg in hole %1").arg(hole);
    default:
        return {};
    }
}

Qt::ItemFlags LastPegTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace vantrel::ui
