#pragma once

// own
#include "board.h"
#include "jump.h"
#include "onebasedarray.h"

// Std
#include <cstdint>
#include <vector>

namespace vantrel {

inline constexpr int JumpCount = 36;

// The 36 jumps, numbered 1 to 36; the number of a jump is its identity everywhere.
// Besides the entries it keeps masks derived from them, so that the searches test a
// jump with one AND and a position for deadness with one table read.
class JumpList {
public:
    const Jump &operator[](int j) const { return jumps_[j]; }
    static constexpr int size() { return JumpCount; }
    bool isBuilt() const { return !legalByPosition_.empty(); }

    // Bits 1 to 36: the jumps legal on the board.
    std::uint64_t legalJumps(Board b) const { return legalByPosition_[b.bits()]; }
    bool isLegal(Board b, int j) const
    {
        return (b.bits() & needMask_[j]) == pegMask_[j];
    }
    // From and Over lose their pegs and To gains one: one XOR with the three bits.
    void apply(Board &b, int j) const { b = Board::fromBits(static_cast<std::uint16_t>(b.bits() ^ needMask_[j])); }

private:
    friend void BuildJumpList(JumpList &list);

    OneBasedArray<Jump, JumpCount> jumps_;
    OneBasedArray<std::uint16_t, JumpCount> pegMask_;  // From and Over
    OneBasedArray<std::uint16_t, JumpCount> needMask_; // From, Over and To
    std::vector<std::uint64_t> legalByPosition_;       // indexed by the board's bits
};

// Fills entries 1 to 36 in their fixed order and the tables derived from them.
void BuildJumpList(JumpList &list);

// Every hole but e holds a peg.
void SetStartPosition(Board &board, Hole e);
// From and Over hold pegs and To is empty.
bool IsLegalJump(const JumpList &list, const Board &board, int j);
// Only for a jump that IsLegalJump has just passed.
void ApplyJump(const JumpList &list, Board &board, int j);
// No jump 1 to 36 is legal.
bool IsDead(const JumpList &list, const Board &board);
int CountPegs(const Board &board);

} // namespace vantrel
