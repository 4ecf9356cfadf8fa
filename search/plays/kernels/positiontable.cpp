// own
#include "positiontable.h"

// Std
#include <algorithm>
#include <bit>
#include <stdexcept>

namespace vantrel {

// Numbers the positions a play can reach and packs their moves into entries, so that following a
// play is a chain of table reads. The constructor finds the positions, gives each a row with one
// entry per legal jump, then packs the entries. addWords has to come after it, since it reads
// those rows to fill, for each rotation in use, a column parallel to entries. checkEntryCount is
// called before any padding and lets exactly 65,536 entries pass.
void PositionTable::checkEntryCount(std::size_t count)
{
    if (count > IndexRange)
        throw std::length_error("PositionTable: more entries than a lane's read cut to 16 bits reaches");
}

PositionTable::PositionTable(const JumpList &jumps, Layout layout_) : layout(layout_)
{
    const auto legalOf = [&jumps](std::uint16_t bits) { return jumps.legalJumps(Board::fromBits(bits)); };
    const auto childOf = [&jumps](std::uint16_t bits, int j) {
        Board child = Board::fromBits(bits);
        jumps.apply(child, j);
        return child.bits();
    };

    // Breadth first from the 15 start positions; rows in the order found, so that the
    // early positions, which every play passes, sit together.
    std::vector<std::uint16_t> found;
    std::vector<bool> seen(std::size_t{1} << HoleCount, false);
    const auto see = [&](std::uint16_t bits) {
        if (!seen[bits]) {
            seen[bits] = true;
            found.push_back(bits);
        }
    };
    for (Hole h = 1; h <= HoleCount; ++h) {
        Board board;
        SetStartPosition(board, h);
        see(board.bits());
    }
    // found is both queue and result: see appends to it during the loop, which may move its
    // storage, so the loop goes by index and copies bits out.
    for (std::size_t n = 0; n < found.size(); ++n) {
        const std::uint16_t bits = found[n];
        for (std::uint64_t legal = legalOf(bits); legal != 0; legal &= legal - 1)
            see(childOf(bits, std::countr_zero(legal)));
    }
    positions = found.size();

    // Rows need a pass of their own, because an entry holds its child's row and the child may come
    // later in found. Legal counts of 2, 0 and 3 give rows 0, 2 and 2: a dead position takes no
    // entries.
    std::vector<std::uint32_t> rowOf(std::size_t{1} << HoleCount, 0);
    std::uint32_t rows = 0;
    for (const std::uint16_t bits : found) {
        const int legal = std::popcount(legalOf(bits));
        maxLegal = std::max(maxLegal, legal);
        rowOf[bits] = rows;
        rows += static_cast<std::uint32_t>(legal);
    }
    const auto entryOf = [&](std::uint16_t bits, int jump) {
        const std::uint64_t places = legalOf(bits) >> 1;
        // Row 0 is also a real row, so a play's end shows in its places being zero, not in its
        // row.
        const std::uint64_t row = places != 0 ? rowOf[bits] : 0;
        if (layout == Layout::PlacesLow)
            return places | row << RowShift | static_cast<std::uint64_t>(jump) << JumpShift;
        std::uint64_t high = 0;
        for (int k = 0; k < JumpCount; ++k)
            high |= (places >> k & 1) << (63 - k);
        return high | row << HighRowShift | static_cast<std::uint64_t>(jump);
    };
    entries.reserve(rows);
    childBoards.reserve(rows);
    for (const std::uint16_t bits : found) {
        for (std::uint64_t legal = legalOf(bits); legal != 0; legal &= legal - 1) {
            const int j = std::countr_zero(legal);
            const std::uint16_t child = childOf(bits, j);
            entries.push_back(entryOf(child, j));
            childBoards.push_back(child);
        }
    }
    checkEntryCount(entries.size());
    if (layout == Layout::PlacesLow) {
        entries.resize(std::max(entries.size(), IndexRange), 0);
        childBoards.resize(entries.size(), 0);
    } else {
        // The paths of this layout read only the rows of moves made, and rebuild a play's
        // last position from its moves: the table is its rows alone.
        childBoards.clear();
        childBoards.shrink_to_fit();
    }
    for (Hole h = 1; h <= HoleCount; ++h) {
        Board board;
        SetStartPosition(board, h);
        starts[h - 1] = entryOf(board.bits(), 0);
    }
    // Applied to an empty board, a jump leaves just the holes it changes. This relies on
    // JumpList::apply flipping holes without checking that the move is legal.
    for (int j = 1; j <= JumpCount; ++j)
        needMasks[j] = childOf(0, j);
}

void PositionTable::addWords(const JumpList &jumps, const playkernels::RankTables &ranks)
{
    const auto rowOf = [this](std::uint64_t entry) {
        return layout == Layout::PlacesLow ? (entry >> RowShift) & RowMask : (entry >> HighRowShift) & RowMask;
    };
    // Each position a play reaches, walked with its copy in the class's form under each
    // rotation its start holes take it by: the moves from it, in order of jump number, are its
    // row's entries.
    struct Step {
        std::uint16_t bits;
        std::uint16_t formBits;
        std::uint64_t row;
    };
    for (Hole h = 1; h <= HoleCount; ++h) {
        const playkernels::RankTables::StartForm &form = ranks.forms[h];
        std::vector<std::uint32_t> &column = wordColumns[form.toClass];
        words.start[h - 1] = form.offset << 2 | form.rotation;
        if (!column.empty())
            continue; // walked from an earlier hole of the same rotation: h's positions too
        column.assign(entries.size(), 0);
        std::vector<bool> seen(std::size_t{1} << HoleCount, false);
        std::vector<Step> toWalk;
        for (Hole from = h; from <= HoleCount; ++from) {
            if (ranks.forms[from].toClass != form.toClass)
                continue;
            Board board;
            SetStartPosition(board, from);
            seen[board.bits()] = true;
            toWalk.push_back({board.bits(), static_cast<std::uint16_t>(ranks.forms[from].classStartBits),
                              rowOf(starts[from - 1])});
        }
        const std::uint8_t *turn = ranks.turns[form.toClass];
        while (!toWalk.empty()) {
            const Step at = toWalk.back();
            toWalk.pop_back();
            std::uint64_t legal = jumps.legalJumps(Board::fromBits(at.bits));
            // A dead position's entry carries row 0, which belongs to another position, so the
            // walk leaves it before using its row.
            if (legal == 0)
                continue;
            // A node opens with the form's legal jumps in two 32-bit halves, low half first,
            // followed by one value per legal jump in ascending order.
            const std::uint32_t *node = &ranks.nodes[ranks.placeOf[at.formBits]];
            const std::uint64_t formLegal = node[0] | std::uint64_t{node[1]} << 32;
            for (std::uint64_t nth = 0; legal != 0; legal &= legal - 1, ++nth) {
                const int j = std::countr_zero(legal);
                const int turned = turn[j];
                // Rotation can reorder the jumps, so nth places the column entry while the node's
                // value goes by rank among the form's jumps: with 3, 8 and 20 legal there and
                // turned 8, one lies below and node[3] is read. A value of 7 is stored as 28,
                // clear of the rotation bits.
                const std::uint64_t below = formLegal & ((std::uint64_t{1} << turned) - 1);
                column[at.row + nth] = node[2 + std::popcount(below)] << 2;
                Board child = Board::fromBits(at.bits);
                jumps.apply(child, j);
                if (!seen[child.bits()]) {
                    seen[child.bits()] = true;
                    // Making the turned jump on the form's copy keeps it the rotated image of
                    // bits, whichever path reaches the position first.
                    toWalk.push_back({child.bits(), static_cast<std::uint16_t>(at.formBits ^ ranks.needs[turned]),
                                      rowOf(entries[at.row + nth])});
                }
            }
        }
    }
    // These pointers reach into wordColumns, so the columns must not be resized afterwards.
    for (Hole h = 1; h <= HoleCount; ++h)
        words.column[h - 1] = wordColumns[ranks.forms[h].toClass].data();
}

} // namespace vantrel
