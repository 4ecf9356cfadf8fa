#pragma once

// own
#include "chunklist.h"
#include "playfilter.h"
#include "playfilterindex.h"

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
// that a new play joins the end of its bucket at once and a reorder sorts nothing. A filter
// shows only the plays that match it, in either order, through an index of the plays by kind.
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
    // The same for the first `most` of them, so that a long run of new plays can be added in
    // parts with other work between; true while plays are left to add.
    bool announceSome(std::int32_t most);

    // The list's sort settings: column 0 "Play #" or 1 "Pegs Left", and the order.
    int sortKey() const { return sortKey_; }
    Qt::SortOrder sortOrder() const { return sortOrder_; }
    void setSort(int key, Qt::SortOrder order);

    std::int32_t playAt(int row) const;
    // -1 for a play the list does not show.
    int rowOf(std::int32_t play) const;

    // Shows only the plays that match; the rows of the plays that stay keep their persistent
    // indexes (the selection among them), the others' become invalid.
    void setFilter(const PlayFilter &filter);
    const PlayFilter &filter() const { return index_.filter(); }
    bool isFiltered() const { return filtered_; }
    // The plays shown, whatever the order: all those announced when no filter is set.
    std::int32_t shownCount() const { return rows(); }
    std::int32_t announcedCount() const { return shown_; }
    // The plays shown, in play order.
    std::vector<std::int32_t> shownPlays() const;
    // The rotation a play is shown in: the one in which it matches the filter's holes, its own
    // when that matches (and always without a filter); and the play as shown, under its own number.
    int rotationOf(std::int32_t play) const;
    PlayRecord shownPlay(std::int32_t play) const;
    // The rotations of these plays, empty when every one is shown in its own.
    std::vector<std::uint8_t> rotationsOf(const std::vector<std::int32_t> &plays) const;
    // The plays announced that leave one peg, in their own rotations: from start, the peg in lastPeg.
    std::uint32_t onePegCount(Hole start, Hole lastPeg) const { return index_.onePegCount(start, lastPeg); }

    std::size_t bytesUsed() const;

private:
    static constexpr int MaxPegs = PlayFilterIndex::MaxPegs;
    int rows() const { return filtered_ ? filteredRows_ : shown_; }
    // Row in ascending order of the current key.
    std::int32_t playAtAscending(int row) const;
    int ascendingRowOf(std::int32_t play) const;
    int bucketStart(int pegs) const;
    // The rows of the plays recorded up to count.
    void announceUpTo(std::int32_t count);
    // The plays recorded up to count, with a filter set.
    void announceFiltered(std::int32_t count);

    const PlayLog &log_;
    std::int32_t shown_ = 0;
    int sortKey_ = 0;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    std::array<ChunkList<std::int32_t, 14>, MaxPegs + 1> buckets_; // by pegs left
    PlayFilterIndex index_;
    bool filtered_ = false;
    // With a filter: the rows shown, in all and by pegs left (announced ones only).
    std::int32_t filteredRows_ = 0;
    std::array<std::int32_t, MaxPegs + 1> filteredByPegs_{};
};

} // namespace vantrel::ui
