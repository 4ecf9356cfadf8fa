// own
#include "playfilterindex.h"

// Std
#include <algorithm>
#include <cassert>

namespace vantrel::ui {

namespace {

// Answers which plays match a filter, by position and by rank, without testing every play. Each
// play is reduced to a small number, its kind, made of pegs left, start hole and last peg hole;
// plays of one kind get the same answer from a filter. add() files a play under its kind in the
// current chunk, and setFilter() judges each kind once and builds running totals over the chunks.
// matchAt() and rankOf() take a total up to a chunk, then walk that one chunk.
int clampTo(int value, int low, int high) { return value < low || value > high ? low : value; }

} // namespace

int PlayFilterIndex::kindOf(int pegs, Hole start, Hole lastPeg)
{
    pegs = std::clamp(pegs, 0, MaxPegs);
    // A hole out of range becomes 0, not the nearest hole, so 16 does not pass for hole 15. The
    // pegs above go to the nearest bound instead.
    start = clampTo(start, 0, HoleCount);
    // Start 5 and last peg 13 give 5 * 16 + 13 = 93; dividing by 16 gives back 5, remainder 13.
    if (pegs == 1)
        return start * 16 + clampTo(lastPeg, 0, HoleCount);
    // One peg has its own block, so the rows here run 0, 2, 3 and on: 3 pegs from hole 5 is
    // OnePegKinds + 2 * 16 + 5, and pegsOf() turns row 2 back into 3.
    return OnePegKinds + (pegs == 0 ? 0 : pegs - 1) * 16 + start;
}

int PlayFilterIndex::pegsOf(int kind)
{
    if (kind < OnePegKinds)
        return 1;
    const int row = (kind - OnePegKinds) / 16;
    return row == 0 ? 0 : row + 1;
}

void PlayFilterIndex::add(const PlayRecord &play)
{
    // Plays are numbered from 1 in the order added. The number is taken before kinds_ grows.
    const std::int32_t n = size() + 1;
    const auto chunk = static_cast<std::size_t>((n - 1) >> ChunkShift);
    // The first play of a new chunk opens a slot in every table together, as they share the chunk
    // index. A running total starts from the one before it, since it counts all earlier chunks
    // too.
    if (chunk == chunkCounts_[0].size()) {
        for (auto &counts : chunkCounts_)
            counts.push_back(0);
        for (auto &counts : chunkPegs_)
            counts.push_back(0);
        for (auto &counts : chunkOnePegStarts_)
            counts.push_back(0);
        for (auto &totals : totals_)
            totals.push_back(totals.empty() ? 0 : totals.back());
    }
    const int kind = kindOf(play.PegsLeft, play.StartHole, LastPegHole(play));
    kinds_.push_back(static_cast<std::uint16_t>(kind));
    ++chunkCounts_[static_cast<std::size_t>(kind)][chunk];
    ++chunkPegs_[static_cast<std::size_t>(pegsOf(kind))][chunk];
    if (kind < OnePegKinds)
        ++chunkOnePegStarts_[static_cast<std::size_t>(kind / 16)][chunk];
    ++kindTotals_[static_cast<std::size_t>(kind)];
    // New plays go only into the last chunk, so raising the last total keeps the sums right
    // without another setFilter().
    if (selected_[static_cast<std::size_t>(kind)]) {
        ++totals(pegsOf(kind)).back();
        ++totals(AnyPegs).back();
    }
}

void PlayFilterIndex::setFilter(const PlayFilter &filter)
{
    filter_ = filter;
    selected_.reset();
    for (int kind = 0; kind < KindCount; ++kind) {
        const int pegs = pegsOf(kind);
        const Hole start = kind < OnePegKinds ? kind / 16 : (kind - OnePegKinds) % 16;
        const Hole lastPeg = kind < OnePegKinds ? kind % 16 : 0;
        const int rotation = filter.matchingRotation(pegs, start, lastPeg);
        selected_[static_cast<std::size_t>(kind)] = rotation >= 0;
        // A kind that matches in no rotation has 0 stored here, the same as a match in its own
        // rotation; selected_ tells them apart.
        rotations_[static_cast<std::size_t>(kind)] = static_cast<std::uint8_t>(std::max(rotation, 0));
    }
    // Each chunk's matches by pegs left, summed over the kinds that match and that any play
    // has, or over whole pegs left and start holes; then the running totals over the chunks.
    const std::size_t chunks = chunkCounts_[0].size();
    // One entry more than there are chunks: entry c holds the matches before chunk c, and entry 0
    // stays 0.
    for (auto &totals : totals_)
        totals.assign(chunks + 1, 0);
    const auto add = [chunks](std::vector<std::int32_t> &sums, const ChunkCounts &counts) {
        for (std::size_t c = 0; c < chunks; ++c)
            sums[c + 1] += counts[c];
    };
    const auto all = [this](int first, int last, int step) {
        for (int kind = first; kind <= last; kind += step)
            if (!selected_[static_cast<std::size_t>(kind)])
                return false;
        return true;
    };
    // Kinds that no play has are passed over, which saves a walk over all chunks for nothing.
    const auto addKind = [&](std::vector<std::int32_t> &sums, int kind) {
        if (selected_[static_cast<std::size_t>(kind)] && kindTotals_[static_cast<std::size_t>(kind)] != 0)
            add(sums, chunkCounts_[static_cast<std::size_t>(kind)]);
    };
    for (int pegs = 0; pegs <= MaxPegs; ++pegs) {
        std::vector<std::int32_t> &sums = totals(pegs);
        const int first = pegs == 1 ? 0 : kindOf(pegs, 0, 0);
        const int last = pegs == 1 ? OnePegKinds - 1 : first + 15;
        // When a filter takes all kinds with this many pegs, one ready-made row replaces adding up
        // each kind.
        if (all(first, last, 1)) {
            add(sums, chunkPegs_[static_cast<std::size_t>(pegs)]);
        } else if (pegs == 1) {
            for (Hole start = 0; start < 16; ++start) {
                // A filter on the start hole alone takes all 16 last peg values of a start, so its
                // row can be added whole.
                if (all(start * 16, start * 16 + 15, 1))
                    add(sums, chunkOnePegStarts_[static_cast<std::size_t>(start)]);
                else
                    for (int kind = start * 16; kind < start * 16 + 16; ++kind)
                        addKind(sums, kind);
            }
        } else {
            for (int kind = first; kind <= last; ++kind)
                addKind(sums, kind);
        }
    }
    std::vector<std::int32_t> &every = totals(AnyPegs);
    for (int pegs = 0; pegs <= MaxPegs; ++pegs) {
        std::vector<std::int32_t> &sums = totals(pegs);
        for (std::size_t c = 0; c < chunks; ++c) {
            // This must come before the next line, while sums[c + 1] is still the chunk's own
            // count. Counts of 3, 0 and 2 become totals 0, 3, 3, 5.
            every[c + 1] += sums[c + 1];
            sums[c + 1] += sums[c];
        }
    }
    for (std::size_t c = 0; c < chunks; ++c)
        every[c + 1] += every[c];
}

std::int32_t PlayFilterIndex::matchAt(int pegs, std::int32_t k) const
{
    const std::vector<std::int32_t> &sums = totals(pegs);
    // k counts from 0. Plays start at 1, so a result of 0 means there is no such match.
    if (k < 0 || k >= sums.back())
        return 0;
    // The chunk whose matches hold the k-th: the last one with fewer than k + 1 before it.
    const auto chunk = static_cast<std::int32_t>(std::upper_bound(sums.begin(), sums.end(), k) - sums.begin()) - 1;
    // With totals 0, 3, 3, 5 and k = 3, the search passes the empty chunk 1 and lands on chunk 2,
    // with 0 matches left to skip.
    std::int32_t left = k - sums[static_cast<std::size_t>(chunk)];
    const std::int32_t first = chunk * ChunkSize + 1;
    // The last chunk may be only partly filled.
    const std::int32_t last = std::min(first + ChunkSize - 1, size());
    for (std::int32_t play = first; play <= last; ++play) {
        if (!counts(pegs, kinds_[static_cast<std::size_t>(play - 1)]))
            continue;
        if (left == 0)
            return play;
        --left;
    }
    assert(false && "a chunk's count disagrees with its plays");
    return 0;
}

// Counts the matches before the play and does not ask whether the play itself matches; for one
// that does, matchAt() with this rank leads back to it.
std::int32_t PlayFilterIndex::rankOf(int pegs, std::int32_t play) const
{
    if (play < 1 || play > size())
        return -1;
    const std::int32_t chunk = (play - 1) >> ChunkShift;
    std::int32_t rank = totals(pegs)[static_cast<std::size_t>(chunk)];
    for (std::int32_t n = chunk * ChunkSize + 1; n < play; ++n)
        rank += counts(pegs, kinds_[static_cast<std::size_t>(n - 1)]) ? 1 : 0;
    return rank;
}

std::vector<std::int32_t> PlayFilterIndex::matchingPlays() const
{
    std::vector<std::int32_t> plays;
    plays.reserve(static_cast<std::size_t>(count(AnyPegs)));
    for (std::int32_t n = 1; n <= size(); ++n)
        if (matches(n))
            plays.push_back(n);
    return plays;
}

std::size_t PlayFilterIndex::bytesUsed() const
{
    // sizeof covers the members themselves; the loops add what the tables hold beyond that, the
    // totals by capacity rather than by length.
    std::size_t bytes = sizeof(*this) + kinds_.bytesUsed();
    for (const auto &counts : chunkCounts_)
        bytes += counts.bytesUsed();
    for (const auto &counts : chunkPegs_)
        bytes += counts.bytesUsed();
    for (const auto &counts : chunkOnePegStarts_)
        bytes += counts.bytesUsed();
    for (const auto &totals : totals_)
        bytes += totals.capacity() * sizeof(totals[0]);
    return bytes;
}

} // namespace vantrel::ui
