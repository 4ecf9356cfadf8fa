#pragma once

// board
#include "board/hole.h"
#include "board/lastpegcensus.h"
#include "board/onebasedarray.h"

// Qt
#include <QAbstractTableModel>

// Std
#include <cstdint>
#include <memory>

namespace vantrel::ui {

class PlayListModel;

// The plays that leave one peg as a table: a row for each start hole, a column for each hole
// the last peg can stand in, and in each cell the plays found of those there are. A play counts
// in the cell of each of its rotations, as the filter asks its holes, so a cell holds the plays
// that a filter of one peg, that start hole and that last peg shows. The plays found are the
// list's (those it has announced); the plays there are come from the census.
class LastPegTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    LastPegTableModel(const PlayListModel &plays, const JumpList &jumps, QObject *parent = nullptr);
    ~LastPegTableModel() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Takes up the plays the list has announced since the last call; the cells that changed
    // say so. The census is counted at the first call.
    void refresh();

    std::uint64_t found(Hole start, Hole lastPeg) const { return found_[start][lastPeg]; }
    // The plays there are; 0 before the first refresh.
    std::uint64_t possible(Hole start, Hole lastPeg) const { return census_ ? (*census_)(start, lastPeg) : 0; }
    bool isComplete(Hole start, Hole lastPeg) const
    {
        return possible(start, lastPeg) != 0 && found(start, lastPeg) == possible(start, lastPeg);
    }
    static Hole startOf(const QModelIndex &index) { return index.row() + 1; }
    static Hole lastPegOf(const QModelIndex &index) { return index.column() + 1; }

private:
    const PlayListModel &plays_;
    const JumpList &jumps_;
    std::unique_ptr<const LastPegCensus> census_;
    OneBasedArray<OneBasedArray<std::uint64_t, HoleCount>, HoleCount> found_{};
};

} // namespace vantrel::ui
