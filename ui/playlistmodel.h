#pragma once

// board
#include "board/playlog.h"

// Qt
#include <QAbstractTableModel>

// Std
#include <array>
#include <cstdint>
#include <vector>

namespace vantrel::ui {

// The list of plays as a view over a window's PlayLog: a row's text is made when the
// view asks for it, never stored. The order is a mapping from row to play number:
// "Play #" up or down, or "Pegs Left" as buckets by pegs left, each in play order, so
// that a new play joins the end of its bucket at once and a reorder sorts nothing.
class PlayListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit PlayListModel(const PlayLog &log, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // A play number (an integer) searched exactly in the column "Play #" is found at once, by
    // its row in the current order, as the list's keyboard search asks; every other search
    // goes row by row, as Qt's.
    QModelIndexList match(const QModelIndex &start, int role, const QVariant &value, int hits = 1,
                          Qt::MatchFlags flags = Qt::MatchFlags(Qt::MatchStartsWith | Qt::MatchWrap)) const override;

    // Adds the rows of the plays recorded since the last call, in batches.
    void announce();

    // The list's sort settings: column 0 "Play #" or 1 "Pegs Left", and the order.
    int sortKey() const { return sortKey_; }
    Qt::SortOrder sortOrder() const { return sortOrder_; }
    void setSort(int key, Qt::SortOrder order);

    std::int32_t playAt(int row) const;
    int rowOf(std::int32_t play) const;

    std::size_t bytesUsed() const;

private:
    static constexpr int MaxPegs = 14;
    // Row in ascending order of the current key.
    std::int32_t playAtAscending(int row) const;
    int ascendingRowOf(std::int32_t play) const;
    int bucketStart(int pegs) const;

    const PlayLog &log_;
    std::int32_t shown_ = 0;
    int sortKey_ = 0;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    std::array<std::vector<std::int32_t>, MaxPegs + 1> buckets_; // by pegs left
};

} // namespace vantrel::ui
