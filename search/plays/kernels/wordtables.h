#pragma once

// board
#include "board/hole.h"
#include "board/jumplist.h"

// Std
#include <cstdint>

namespace vantrel::playkernels {

// PlayClasses' tables as plain pointers, so that code built for other processors reads them
// without calling anything compiled for this one.
struct RankTables {
    struct StartForm {
        std::uint32_t offset = 0;         // the numbers of the classes of smaller start holes
        std::uint32_t classStartBits = 0; // the class form's start position
        std::uint8_t classStart = 0;
        std::uint8_t toClass = 0;  // the rotation that carries the play to the class's form
        std::uint8_t rotation = 0; // and back
    };
    const StartForm *forms;                     // by start hole, 1 to HoleCount
    const std::uint8_t (*turns)[JumpCount + 1]; // turns[q][j]: jump j under rotation q
    const std::uint16_t *needs;                 // by jump: the holes it changes
    const std::uint16_t *placeOf;               // by position: where its node starts in nodes
    const std::uint32_t *nodes;
};

// A play's class word made as the play is made: it begins at its start hole's value, and
// each move adds what the column of that hole's rotation holds at the move's entry of the
// table of positions. Both are in the word's units (the class number counts in fours, the
// rotation is the low two bits), so that the word is one sum.
struct WordTables {
    const std::uint32_t *column[HoleCount] = {}; // by start hole - 1
    std::uint32_t start[HoleCount] = {};
};

} // namespace vantrel::playkernels
