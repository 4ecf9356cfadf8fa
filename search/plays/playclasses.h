#pragma once

// own
#include "search/plays/kernels/playkernels.h"

// board
#include "board/packedplay.h"
#include "board/jumplist.h"
#include "board/playcensus.h"
#include "board/rotations.h"

// Std
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vantrel {

// A finished play's rotation class as a dense number, 0 to Count - 1, and back.
//
// From a position, the finished plays through its legal jumps, taken in order of jump
// number, form consecutive ranges; so a play's rank among all finished plays from its
// start hole is the sum, over its moves, of the plays through the legal jumps below the
// one it made. A class is ranked in its form with the smallest start hole (no play is
// its own rotated copy, so that form is one play), offset by the plays from the smaller
// start holes of that kind: the three plays of a class share one number, and the
// numbers run through 0 to Count - 1 without a gap.
//
// A play's word is its class number times four plus the rotation that carries the
// class's form to it (0, 1 or 2): 32 bits that give back the play exactly.
class PlayClasses {
public:
    static constexpr std::uint32_t Count = 2'445'130;

    // every: the finished plays from each position over every jump (it is filled in here
    // as far as it is not yet). The tables refer to jumps, which must outlive them.
    PlayClasses(const JumpList &jumps, const StartRotationals &startRotationals, const Rotationals &rotationals,
                PlayCounts &every);

    std::uint32_t word(const PackedPlay &play) const;
    static std::uint32_t classOf(std::uint32_t word) { return word >> 2; }
    static int rotationOf(std::uint32_t word) { return static_cast<int>(word & 3); }

    // The play of a word, its last position included.
    PackedPlay play(std::uint32_t word) const;

    // The tables' memory: the ranges of the positions that can occur in a class's form.
    std::size_t bytesUsed() const;

    // The tables as plain pointers, for the paths: a PlayMaker given them works out the words.
    playkernels::RankTables rankTables() const { return {forms_, turns_, needs_, placeOf_.data(), nodes_.data()}; }

private:
    using StartForm = playkernels::RankTables::StartForm;

    const JumpList &jumps_;
    StartForm forms_[HoleCount + 1] = {};
    std::uint8_t turns_[RotationCount + 1][JumpCount + 1] = {}; // turns_[q][j]: jump j under rotation q
    std::uint8_t holeTurns_[RotationCount + 1][HoleCount + 1] = {};
    std::uint16_t needs_[JumpCount + 1] = {};
    // By position: where its node starts in nodes_. A node is the position's legal jumps
    // (two words) and, for each in order, the plays through the legal jumps below it. The
    // 9,662 positions of class forms that have a move take 54,949 words: 16 bits place them.
    std::vector<std::uint16_t> placeOf_;
    std::vector<std::uint32_t> nodes_;
};

} // namespace vantrel
