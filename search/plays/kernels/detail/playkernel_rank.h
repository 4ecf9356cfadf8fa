#pragma once

// A finished play's class word from PlayClasses' tables (see playclasses.h for what the
// word is). Internal linkage, as the paths (see playkernel_scalar.h).

// own
#include "playkernel_bits.h"
#include "playkernels.h"

// board
#include "board/playrecord.h"

// Std
#include <cstddef>
#include <cstdint>

namespace vantrel::playkernels {
namespace {

template <Bits B>
[[gnu::always_inline]] inline std::uint32_t wordOf(const RankTables &table, const PackedPlay &play)
{
    const RankTables::StartForm &form = table.forms[play.startHole];
    const std::uint8_t *toClass = table.turns[form.toClass];
    std::uint32_t number = form.offset;
    std::uint32_t bits = form.classStartBits;
    for (int m = 0; m < MoveSlotCount && play.moves[m] != 0; ++m) {
        const int j = toClass[play.moves[m]];
        const std::uint32_t *node = &table.nodes[table.placeOf[bits]];
        const std::uint64_t below = (node[0] | (std::uint64_t{node[1]} << 32)) & ((std::uint64_t{1} << j) - 1);
        number += node[2 + countBits<B>(below)];
        bits ^= table.needs[j];
    }
    return number << 2 | form.rotation;
}

template <Bits B>
void rankPlays(const RankTables &table, const PackedPlay *plays, std::size_t count, std::uint32_t *out)
{
    for (std::size_t p = 0; p < count; ++p)
        out[p] = wordOf<B>(table, plays[p]);
}

} // namespace
} // namespace vantrel::playkernels
