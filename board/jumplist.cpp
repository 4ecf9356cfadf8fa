// own
#include "jumplist.h"

// Std
#include <bit>
#include <cassert>

namespace vantrel {

namespace {

// Row j - 1 holds jump j, so reordering rows would renumber the jumps and move their bits in the
// legality table.
constexpr Jump JumpTable[JumpCount] = {
    {1, 2, 4},    {2, 4, 7},    {4, 7, 11},  {11, 7, 4},  {7, 4, 2},   {4, 2, 1},
    {1, 3, 6},    {3, 6, 10},   {6, 10, 15}, {15, 10, 6}, {10, 6, 3},  {6, 3, 1},
    {11, 12, 13}, {12, 13, 14}, {13, 14, 15}, {15, 14, 13}, {14, 13, 12}, {13, 12, 11},
    {4, 5, 6},    {6, 5, 4},    {7, 8, 9},   {8, 9, 10},  {10, 9, 8},  {9, 8, 7},
    {12, 8, 5},   {8, 5, 3},    {3, 5, 8},   {5, 8, 12},  {6, 9, 13},  {13, 9, 6},
    {4, 8, 13},   {13, 8, 4},   {2, 5, 9},   {5, 9, 14},  {14, 9, 5},  {9, 5, 2},
};

constexpr std::uint16_t bitOf(Hole h) { return static_cast<std::uint16_t>(1u << (h - 1)); }

} // namespace

void BuildJumpList(JumpList &list)
{
    for (int j = 1; j <= JumpCount; ++j) {
        const Jump &jump = JumpTable[j - 1];
        list.jumps_[j] = jump;
        list.pegMask_[j] = static_cast<std::uint16_t>(bitOf(jump.From) | bitOf(jump.Over));
        list.needMask_[j] = static_cast<std::uint16_t>(list.pegMask_[j] | bitOf(jump.To));
    }
    // One entry for each of the 2^15 = 32768 peg patterns; until this assign the vector is empty,
    // which is what isBuilt() tests.
    list.legalByPosition_.assign(std::size_t{1} << HoleCount, 0);
    for (std::uint32_t bits = 0; bits <= Board::FullBits; ++bits) {
        std::uint64_t legal = 0;
        for (int j = 1; j <= JumpCount; ++j) {
            // Masking keeps just the jump's three holes, so equality demands pegs in From and Over
            // and none in To. Jump 1 (1, 2, 4) has peg mask 3 and need mask 11: board 3 passes,
            // board 11 has hole 4 filled and fails.
            if ((bits & list.needMask_[j]) == list.pegMask_[j])
                legal |= std::uint64_t{1} << j;
        }
        list.legalByPosition_[bits] = legal;
    }
}

void SetStartPosition(Board &board, Hole e)
{
    assert(e >= 1 && e <= HoleCount);
    board = Board::fromBits(static_cast<std::uint16_t>(Board::FullBits & ~bitOf(e)));
}

bool IsLegalJump(const JumpList &list, const Board &board, int j)
{
    assert(j >= 1 && j <= JumpCount && list.isBuilt());
    return list.isLegal(board, j);
}

void ApplyJump(const JumpList &list, Board &board, int j)
{
    // The XOR in apply() toggles all three holes unchecked, so with an illegal jump a peg already
    // in To would vanish.
    assert(IsLegalJump(list, board, j));
    list.apply(board, j);
}

bool IsDead(const JumpList &list, const Board &board)
{
    assert(list.isBuilt());
    return list.legalJumps(board) == 0;
}

// A Board keeps the bits above hole 15 clear, so the result is 0 to 15.
int CountPegs(const Board &board) { return std::popcount(board.bits()); }

} // namespace vantrel
