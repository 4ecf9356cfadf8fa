#pragma once

// own
#include "wordtables.h"

// board
#include "board/jumplist.h"
#include "board/rotations.h"

// Std
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vantrel {

// Every position a play can reach, with its children in order of the legal jump that
// leads to each: the random search's moves as one table read. A play holds its position
// as a row, where the position's children start; the legal jump r-th in order (0 for
// the lowest jump number) leads to entry row + r, which packs all a move needs next, in one
// of two layouts. With the places low:
//   bits 0-35   the child's legal jumps as candidate places (bit j-1 for jump j),
//   bits 36-57  the child's row (none, 0, for a child with no legal jump: a play's end),
//   bits 58-63  the jump number, on top so that one shift takes it out alone.
// With the places high, for paths that test a place by shifting it into the sign bit:
//   bits 0-5    the jump number,
//   bits 6-27   the child's row,
//   bits 28-63  the candidate places, place k (jump k + 1) at bit 63 - k.
// Plain data, so that code built for other processors reads it without calling anything
// compiled for this one.
struct PositionTable {
    enum class Layout { PlacesLow, PlacesHigh };

    static constexpr std::uint64_t PlacesMask = (std::uint64_t{1} << JumpCount) - 1;
    static constexpr int RowShift = 36;
    static constexpr std::uint64_t RowMask = (std::uint64_t{1} << 22) - 1;
    static constexpr int JumpShift = 58;
    static constexpr std::uint64_t HighPlacesMask = PlacesMask << (64 - JumpCount);
    static constexpr int HighRowShift = 6;
    static constexpr std::uint64_t HighJumpMask = 63;
    static constexpr std::size_t IndexRange = std::size_t{1} << 16;

    // Throws std::length_error for a table of more than IndexRange entries.
    explicit PositionTable(const JumpList &jumps, Layout layout = Layout::PlacesLow);

    // Up to IndexRange entries (about 53,000 are used), checked in every build: with the
    // places low the table is padded to IndexRange, so that a lane's read at its row + nth,
    // hit or not, whatever is left in an idle lane, stays inside once cut to 16 bits.
    // Throws std::length_error beyond.
    static void checkEntryCount(std::size_t count);

    std::vector<std::uint64_t> entries;
    std::vector<std::uint16_t> childBoards; // entry e leads to the board childBoards[e]; places low only
    std::uint64_t starts[HoleCount] = {};   // the start position of hole h + 1, as an entry with jump 0
    std::uint16_t needMasks[JumpCount + 1] = {}; // jump j changes the holes in needMasks[j] (0 for none)
    // With PlayClasses' tables given: what each entry's move adds to its play's class word,
    // by rotation to the class's form, and where each start hole's word begins.
    void addWords(const JumpList &jumps, const playkernels::RankTables &ranks);
    std::vector<std::uint32_t> wordColumns[RotationCount + 1];
    playkernels::WordTables words;
    bool hasWords() const { return words.column[0] != nullptr; }
    std::size_t positions = 0;              // reachable from some start hole, dead ones too
    int maxLegal = 0;
    Layout layout = Layout::PlacesLow;

    std::size_t bytes() const
    {
        std::size_t total = entries.size() * sizeof(std::uint64_t) + childBoards.size() * sizeof(std::uint16_t);
        for (const std::vector<std::uint32_t> &column : wordColumns)
            total += column.size() * sizeof(std::uint32_t);
        return total;
    }
};

} // namespace vantrel
