#pragma once

// own
#include "hole.h"
#include "jumplist.h"
#include "onebasedarray.h"
#include "playrecord.h"

// Std
#include <cstdint>

namespace vantrel {

inline constexpr int RotationCount = 2;

// StartRotationals(q, h): the hole that rotation q carries hole h to.
// Rotation 1 turns the board a third of a turn clockwise, taking hole 1 to 15, 15 to 11 and 11
// to 1; rotation 2 turns it back.
class StartRotationals {
public:
    Hole operator()(int q, Hole h) const { return rows_[q][h]; }

private:
    friend void BuildStartRotationals(StartRotationals &table);
    OneBasedArray<OneBasedArray<Hole, HoleCount>, RotationCount> rows_;
};

// Rotationals(q, j): the jump that rotation q carries jump j to.
class Rotationals {
public:
    std::int32_t operator()(int q, int j) const { return rows_[q][j]; }

private:
    friend void BuildRotationals(Rotationals &table);
    OneBasedArray<OneBasedArray<std::int32_t, JumpCount>, RotationCount> rows_;
};

void BuildStartRotationals(StartRotationals &table);
void BuildRotationals(Rotationals &table);

// The hole, and the play, that rotation q carries h or play to; rotation 0 leaves them as they
// are. Hole 0 and an empty move slot stay as they are.
Hole RotatedHole(int q, Hole h);
PlayRecord RotatedPlay(int q, const PlayRecord &play);

} // namespace vantrel
