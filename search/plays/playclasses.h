#pragma once

// own
#include "playcensus.h"
#include "search/plays/kernels/playmaker.h"

// board
#include "board/jumplist.h"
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

    std::uint32_t word(const PackedPlay &play) const { return wordOf<false>(play); }
    // The words of count plays, as word() gives them. Any path past the portable one
    // counts bits with the popcnt instruction, which every processor with such a path has.
    void words(const PackedPlay *plays, std::size_t count, std::uint32_t *out, PlayPath path) const;
    static std::uint32_t classOf(std::uint32_t word) { return word >> 2; }
    static int rotationOf(std::uint32_t word) { return static_cast<int>(word & 3); }

    // The play of a word, its last position included.
    PackedPlay play(std::uint32_t word) const;

    // The tables' memory: the ranges of the positions that can occur in a class's form.
    std::size_t bytesUsed() const;

private:
    struct StartForm {
        std::uint32_t offset = 0;         // the numbers of the classes of smaller start holes
        std::uint32_t classStartBits = 0; // the class form's start position
        std::uint8_t classStart = 0;
        std::uint8_t toClass = 0;  // the rotation that carries the play to the class's form
        std::uint8_t rotation = 0; // and back
    };

    // Inlined into callers built for the popcnt instruction or not.
    template <bool Instruction>
    [[gnu::always_inline]] inline std::uint32_t wordOf(const PackedPlay &play) const
    {
        const StartForm &form = forms_[play.startHole];
        const std::uint8_t *toClass = turns_[form.toClass];
        std::uint32_t number = form.offset;
        std::uint32_t bits = form.classStartBits;
        for (int m = 0; m < MoveSlotCount && play.moves[m] != 0; ++m) {
            const int j = toClass[play.moves[m]];
            const std::uint32_t *node = &nodes_[placeOf_[bits]];
            const std::uint64_t below = (node[0] | (std::uint64_t{node[1]} << 32)) & ((std::uint64_t{1} << j) - 1);
            number += node[2 + (Instruction ? __builtin_popcountll(below) : popcount64(below))];
            bits ^= needs_[j];
        }
        return number << 2 | form.rotation;
    }
    void wordsPortable(const PackedPlay *plays, std::size_t count, std::uint32_t *out) const;
    void wordsPopcnt(const PackedPlay *plays, std::size_t count, std::uint32_t *out) const;

    // Counted bits by halves, without the popcnt instruction of newer processors.
    static int popcount64(std::uint64_t x)
    {
        x -= (x >> 1) & 0x5555555555555555ULL;
        x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
        x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0fULL;
        return static_cast<int>((x * 0x0101010101010101ULL) >> 56);
    }

    const JumpList &jumps_;
    bool hasPopcnt_ = false;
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
