// own
#include "playlistmodel.h"
#include "texts.h"

// text
#include "text/formats.h"

// Std
#include <algorithm>

namespace vantrel::ui {

// Maps each row of the table to a play number and back, and keeps that mapping right as plays are
// announced, re-sorted or filtered. Views come in through playAt and match, which go through the
// ascending order of the current key; descending order is the same mapping mirrored. Plays of the
// log become rows only through announce or announceSome, which feed the filter index and the
// buckets by pegs left in step. Changing the sort or the filter moves no play: it switches the
// mapping and carries the persistent indexes over. Play numbers start at 1 and rows at 0, so 0
// stands for no play and -1 for no row.
PlayListModel::PlayListModel(const PlayLog &log, QObject *parent) : QAbstractTableModel(parent), log_(log) {}

// A valid parent is a cell, and cells have no children in a flat table.
int PlayListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : rows(); }

int PlayListModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : 2; }

QVariant PlayListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rows())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        const std::int32_t play = playAt(index.row());
        if (index.column() == 0)
            return QString::fromStdString(PlayNumberText(play));
        return QString::number(log_[play].PegsLeft);
    }
    return {};
}

QVariant PlayListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
        return {};
    // Rows have no visible header, but assistive technology names each row by its play.
    if (orientation == Qt::Vertical)
        return section >= 0 && section < rows() ? QString::fromStdString(PlayNumberText(playAt(section))) : QVariant();
    return section == 0 ? Texts::playColumn() : Texts::pegsLeftColumn();
}

Qt::ItemFlags PlayListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

QModelIndexList PlayListModel::match(const QModelIndex &start, int role, const QVariant &value, int hits,
                                     Qt::MatchFlags flags) const
{
    const bool integer = value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong ||
                         value.typeId() == QMetaType::UInt || value.typeId() == QMetaType::ULongLong;
    const bool exactly = (flags & Qt::MatchTypeMask) == Qt::MatchExactly && !(flags & Qt::MatchRecursive);
    if (!integer || !exactly || role != Qt::DisplayRole || start.column() != 0 || start.parent().isValid() ||
        hits == 0)
        return QAbstractTableModel::match(start, role, value, hits, flags);
    const qlonglong play = value.toLongLong();
    if (play < 1 || play > shown_)
        return {};
    // Each play has one row; from start on, or anywhere when the search wraps.
    const int row = rowOf(static_cast<std::int32_t>(play));
    if (row < start.row() && !(flags & Qt::MatchWrap))
        return {};
    return {index(row, 0)};
}

// The first ascending row of a bucket is the total size of the buckets before it: with sizes 0, 3
// and 5 for 0, 1 and 2 pegs, bucket 2 starts at row 3.
int PlayListModel::bucketStart(int pegs) const
{
    int start = 0;
    for (int p = 0; p < pegs; ++p)
        start += static_cast<int>(buckets_[static_cast<std::size_t>(p)].size());
    return start;
}

// Expects a row already checked against rows(), as playAt does.
std::int32_t PlayListModel::playAtAscending(int row) const
{
    if (filtered_) {
        if (sortKey_ == 0)
            return index_.matchAt(PlayFilterIndex::AnyPegs, row);
        // Walks the announced counts rather than the index's own, because the index may already
        // hold plays whose rows are still being inserted.
        for (int p = 0; p <= MaxPegs; ++p) {
            const std::int32_t size = filteredByPegs_[static_cast<std::size_t>(p)];
            if (row < size)
                return index_.matchAt(p, row);
            row -= size;
        }
        return 0;
    }
    if (sortKey_ == 0)
        return row + 1;
    // Takes bucket sizes off the row until it falls inside one: with 3 plays at one peg and 5 at
    // two, row 4 becomes row 1 of the second, its second play.
    for (const auto &bucket : buckets_) {
        const int size = static_cast<int>(bucket.size());
        if (row < size)
            return bucket[static_cast<std::size_t>(row)];
        row -= size;
    }
    return 0;
}

int PlayListModel::ascendingRowOf(std::int32_t play) const
{
    if (filtered_) {
        if (!index_.matches(play))
            return -1;
        if (sortKey_ == 0)
            return index_.rankOf(PlayFilterIndex::AnyPegs, play);
        const int pegs = log_[play].PegsLeft;
        int before = 0;
        for (int p = 0; p < pegs; ++p)
            before += filteredByPegs_[static_cast<std::size_t>(p)];
        return before + index_.rankOf(pegs, play);
    }
    if (sortKey_ == 0)
        return play - 1;
    const int pegs = log_[play].PegsLeft;
    const auto &bucket = buckets_[static_cast<std::size_t>(pegs)];
    // The binary search relies on each bucket holding rising play numbers, which holds because
    // plays are only ever appended in log order.
    return bucketStart(pegs) + static_cast<int>(bucket.lowerBound(0, bucket.size(), play));
}

std::int32_t PlayListModel::playAt(int row) const
{
    if (row < 0 || row >= rows())
        return 0;
    // Descending order is the ascending one read from the end: of 10 rows, row 0 is ascending row
    // 9.
    return playAtAscending(sortOrder_ == Qt::AscendingOrder ? row : rows() - 1 - row);
}

int PlayListModel::rowOf(std::int32_t play) const
{
    if (play < 1 || play > shown_)
        return -1;
    const int row = ascendingRowOf(play);
    if (row < 0)
        return -1;
    return sortOrder_ == Qt::AscendingOrder ? row : rows() - 1 - row;
}

void PlayListModel::announce() { announceUpTo(log_.PlayCount()); }

bool PlayListModel::announceSome(std::int32_t most)
{
    const std::int32_t recorded = log_.PlayCount();
    // The sum is made in 64 bits so that a large `most` cannot overflow, then capped at the plays
    // recorded. At least one play is taken, so a caller looping while this returns true always
    // gets on. With 100 shown, 250 recorded and `most` 50, it announces up to 150 and returns
    // true.
    announceUpTo(static_cast<std::int32_t>(std::min<std::int64_t>(recorded, std::int64_t{shown_} + std::max(most, 1))));
    return shown_ < recorded;
}

void PlayListModel::announceUpTo(std::int32_t count)
{
    if (count <= shown_)
        return;
    // The index numbers plays by the order they are added, so none may be skipped or added twice.
    // It is fed without a filter too, so that one set later covers every announced play.
    for (std::int32_t n = index_.size() + 1; n <= count; ++n)
        index_.add(log_[n]);
    if (filtered_) {
        announceFiltered(count);
        return;
    }
    if (sortKey_ == 0) {
        const int added = count - shown_;
        // With 10 plays shown and 3 new, the rows are 10 to 12 ascending, or 0 to 2 descending,
        // where the newest come first.
        const int first = sortOrder_ == Qt::AscendingOrder ? shown_ : 0;
        beginInsertRows({}, first, first + added - 1);
        // The buckets are filled in this order as well, so that a later switch to pegs left finds
        // them complete.
        for (std::int32_t n = shown_ + 1; n <= count; ++n)
            buckets_[static_cast<std::size_t>(log_[n].PegsLeft)].push_back(n);
        shown_ = count;
        endInsertRows();
        return;
    }
    // New plays go to the end of their buckets: one insertion a bucket, lowest first,
    // so that each position counts the buckets already grown.
    std::array<int, MaxPegs + 1> added{};
    for (std::int32_t n = shown_ + 1; n <= count; ++n)
        ++added[static_cast<std::size_t>(log_[n].PegsLeft)];
    // Fixed before the loop, since shown_ grows with each bucket and would no longer mark the
    // first new play.
    const std::int32_t firstNew = shown_ + 1;
    for (int p = 0; p <= MaxPegs; ++p) {
        const auto c = added[static_cast<std::size_t>(p)];
        if (c == 0)
            continue;
        const int position = bucketStart(p) + static_cast<int>(buckets_[static_cast<std::size_t>(p)].size());
        // Descending, the new rows go above the plays of their bucket and below those with more
        // pegs. With buckets of 3 and 5 plays, a play added to the first has position 3 and goes
        // in at row 8 - 3 = 5.
        const int first = sortOrder_ == Qt::AscendingOrder ? position : shown_ - position;
        beginInsertRows({}, first, first + c - 1);
        auto &bucket = buckets_[static_cast<std::size_t>(p)];
        for (std::int32_t n = firstNew, taken = 0; taken < c; ++n) {
            if (log_[n].PegsLeft == p) {
                bucket.push_back(n);
                ++taken;
            }
        }
        shown_ += c;
        endInsertRows();
    }
}

void PlayListModel::announceFiltered(std::int32_t count)
{
    // Every new play joins the plays behind the filter's rows; the matching ones also get rows,
    // at the end of the list or of their pegs left, as without a filter.
    std::array<std::int32_t, MaxPegs + 1> added{};
    for (std::int32_t n = shown_ + 1; n <= count; ++n) {
        const int pegs = log_[n].PegsLeft;
        buckets_[static_cast<std::size_t>(pegs)].push_back(n);
        if (index_.matches(n))
            ++added[static_cast<std::size_t>(pegs)];
    }
    // May be set ahead of the insertions: with a filter the row count comes from filteredRows_,
    // which changes only between beginInsertRows and endInsertRows.
    shown_ = count;
    if (sortKey_ == 0) {
        std::int32_t total = 0;
        for (const std::int32_t c : added)
            total += c;
        if (total == 0)
            return;
        const int first = sortOrder_ == Qt::AscendingOrder ? filteredRows_ : 0;
        beginInsertRows({}, first, first + total - 1);
        for (int p = 0; p <= MaxPegs; ++p)
            filteredByPegs_[static_cast<std::size_t>(p)] += added[static_cast<std::size_t>(p)];
        filteredRows_ += total;
        endInsertRows();
        return;
    }
    int position = 0;
    for (int p = 0; p <= MaxPegs; ++p) {
        std::int32_t &shownHere = filteredByPegs_[static_cast<std::size_t>(p)];
        // Earlier buckets have already added their new rows to position, so it is now the
        // ascending end of this bucket in the list as it stands.
        position += shownHere;
        const std::int32_t c = added[static_cast<std::size_t>(p)];
        if (c == 0)
            continue;
        const int first = sortOrder_ == Qt::AscendingOrder ? position : filteredRows_ - position;
        beginInsertRows({}, first, first + c - 1);
        shownHere += c;
        filteredRows_ += c;
        endInsertRows();
        position += c;
    }
}

void PlayListModel::setFilter(const PlayFilter &filter)
{
    if (filter == index_.filter())
        return;
    emit layoutAboutToBeChanged();
    const QModelIndexList before = persistentIndexList();
    std::vector<std::int32_t> plays;
    plays.reserve(static_cast<std::size_t>(before.size()));
    // The play numbers must be read before the index takes the new filter; afterwards the same
    // rows would name other plays.
    for (const QModelIndex &index : before)
        plays.push_back(playAt(index.row()));
    index_.setFilter(filter);
    filtered_ = filter.isActive();
    // Between announcements the index holds exactly the announced plays, so its counts are the row
    // counts. They are taken afresh here because announcements without a filter do not keep them
    // up.
    filteredRows_ = index_.count(PlayFilterIndex::AnyPegs);
    for (int p = 0; p <= MaxPegs; ++p)
        filteredByPegs_[static_cast<std::size_t>(p)] = index_.count(p);
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i) {
        const int row = rowOf(plays[static_cast<std::size_t>(i)]);
        // An invalid index in the new list makes the persistent index of a hidden play invalid,
        // which drops it from a selection.
        after.append(row < 0 ? QModelIndex() : index(row, before[i].column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

std::vector<std::int32_t> PlayListModel::shownPlays() const
{
    if (filtered_)
        return index_.matchingPlays();
    std::vector<std::int32_t> plays(static_cast<std::size_t>(shown_));
    for (std::int32_t n = 1; n <= shown_; ++n)
        plays[static_cast<std::size_t>(n - 1)] = n;
    return plays;
}

int PlayListModel::rotationOf(std::int32_t play) const
{
    if (!filtered_ || play < 1 || play > index_.size())
        return 0;
    return index_.rotationOf(play);
}

PlayRecord PlayListModel::shownPlay(std::int32_t play) const { return RotatedPlay(rotationOf(play), log_[play]); }

std::vector<std::uint8_t> PlayListModel::rotationsOf(const std::vector<std::int32_t> &plays) const
{
    // A filter that asks for no holes leaves each play in its own rotation, so the empty list
    // spares one entry a play.
    if (!filtered_ || !index_.filter().asksHoles())
        return {};
    std::vector<std::uint8_t> rotations(plays.size());
    for (std::size_t i = 0; i < plays.size(); ++i)
        rotations[i] = static_cast<std::uint8_t>(rotationOf(plays[i]));
    return rotations;
}

void PlayListModel::setSort(int key, Qt::SortOrder order)
{
    if (key == sortKey_ && order == sortOrder_)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<std::int32_t> plays;
    plays.reserve(static_cast<std::size_t>(before.size()));
    // Read under the old order, before the key and order below change what a row means. The same
    // plays stay shown, so each finds a row again.
    for (const QModelIndex &index : before)
        plays.push_back(playAt(index.row()));
    sortKey_ = key;
    sortOrder_ = order;
    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype i = 0; i < before.size(); ++i)
        after.append(index(rowOf(plays[static_cast<std::size_t>(i)]), before[i].column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

std::size_t PlayListModel::bytesUsed() const
{
    std::size_t bytes = sizeof(*this);
    for (const auto &bucket : buckets_)
        bytes += bucket.bytesUsed();
    // index_ is a member and so already within sizeof(*this); its own size is taken off to count
    // it once.
    return bytes + index_.bytesUsed() - sizeof(index_);
}

} // namespace vantrel::ui
