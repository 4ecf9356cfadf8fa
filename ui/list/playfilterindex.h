#pragma once

// own
#include "chunklist.h"
#include "playfilter.h"

// board
#include "board/playrecord.h"

// Std
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vantrel::ui {

// The plays of a log by what a filter asks of them, so that the list can show the plays that
// match without a pass over every play when the filter changes, nor when plays come in.
//
// Each play has a kind: its pegs left with its start hole, and for a play that leaves one peg
// also the hole of that peg; a few hundred kinds in all. The plays are taken in chunks of 1,024
// consecutive numbers, and each chunk keeps how many plays of each kind it holds, and of each
// pegs left and each start hole of the plays that leave one peg. A filter is a set of kinds;
// setting one sums the chunks' counts of its kinds (per pegs left, for the list sorted by pegs
// left) into running totals, taking the count of a whole pegs left or start hole where the
// filter takes all of its kinds, so that no filter sums more than a few dozen counts a chunk.
// A kind matches when any of its rotations does (the holes of a kind say what they are), so the
// rotation a play is shown in is known from its kind, without a replay of its moves.
// The k-th matching play is then found by a binary search over the chunks and a look at the
// plays of one chunk.
class PlayFilterIndex {
public:
    // For every pegs left at once.
    static constexpr int AnyPegs = -1;
    static constexpr int MaxPegs = 14;

    // No play yet, and the filter that every play matches.
    PlayFilterIndex() { setFilter({}); }

    // Takes the next play: play number size() + 1.
    void add(const PlayRecord &play);
    std::int32_t size() const { return static_cast<std::int32_t>(kinds_.size()); }

    void setFilter(const PlayFilter &filter);
    const PlayFilter &filter() const { return filter_; }

    bool matches(std::int32_t play) const { return selected_[kinds_[static_cast<std::size_t>(play - 1)]]; }
    // The rotation a matching play is shown in (see PlayFilter::matchingRotation); 0 for the others.
    int rotationOf(std::int32_t play) const
    {
        return rotations_[kinds_[static_cast<std::size_t>(play - 1)]];
    }
    // The plays taken that leave one peg, in their own rotations: from start, the peg in lastPeg.
    std::uint32_t onePegCount(Hole start, Hole lastPeg) const
    {
        return kindTotals_[static_cast<std::size_t>(kindOf(1, start, lastPeg))];
    }
    // The matching plays that leave pegs pegs left (AnyPegs for all), in play order: how many,
    // the k-th of them (from 0), and how many come before a matching play.
    std::int32_t count(int pegs) const { return totals(pegs).back(); }
    std::int32_t matchAt(int pegs, std::int32_t k) const;
    std::int32_t rankOf(int pegs, std::int32_t play) const;
    // Every matching play, in play order.
    std::vector<std::int32_t> matchingPlays() const;

    std::size_t bytesUsed() const;

private:
    static constexpr int ChunkShift = 10;
    static constexpr std::int32_t ChunkSize = std::int32_t{1} << ChunkShift;
    // One peg: 16 start holes by 16 holes of the last peg; other pegs left (0, 2 to 14): 16 start holes.
    static constexpr int OnePegKinds = 16 * 16;
    static constexpr int KindCount = OnePegKinds + MaxPegs * 16;

    static int kindOf(int pegs, Hole start, Hole lastPeg);
    static int pegsOf(int kind);
    bool counts(int pegs, int kind) const { return selected_[kind] && (pegs == AnyPegs || pegsOf(kind) == pegs); }
    const std::vector<std::int32_t> &totals(int pegs) const
    {
        return pegs == AnyPegs ? totals_[MaxPegs + 1] : totals_[static_cast<std::size_t>(pegs)];
    }
    std::vector<std::int32_t> &totals(int pegs)
    {
        return pegs == AnyPegs ? totals_[MaxPegs + 1] : totals_[static_cast<std::size_t>(pegs)];
    }

    // A count for each chunk of plays. The hundreds of these lists all grow at the same chunk of
    // plays; as chunk lists, none of them ever copies what it holds.
    using ChunkCounts = ChunkList<std::uint16_t, 8>;

    PlayFilter filter_;
    ChunkList<std::uint16_t, 15> kinds_;            // by play
    std::array<ChunkCounts, KindCount> chunkCounts_; // by kind, then chunk
    std::array<ChunkCounts, MaxPegs + 1> chunkPegs_;  // by pegs left, then chunk
    std::array<ChunkCounts, 16> chunkOnePegStarts_;  // one peg left, by start hole
    std::array<std::uint32_t, KindCount> kindTotals_{};
    std::bitset<KindCount> selected_;
    // By kind: the rotation its plays are shown in under the filter.
    std::array<std::uint8_t, KindCount> rotations_{};
    // By pegs left (the last for all): the matching plays in the chunks before each chunk,
    // and all of them at the end.
    std::array<std::vector<std::int32_t>, MaxPegs + 2> totals_;
};

} // namespace vantrel::ui
