#pragma once

// The one-play-at-a-time path, included by each file that builds it for a processor.
// Everything here has internal linkage and calls nothing outside the file it is built
// in (only builtins), so that no copy built for a newer processor can stand in for the
// portable one at link time.

// own
#include "playdraws.h"
#include "playkernel_bits.h"
#include "playkernels.h"
#include "positiontable.h"

// Std
#include <cstddef>
#include <cstdint>

namespace vantrel::playkernels {
namespace {

// floor(x * count) for the draw x = high half of the state over 2^32: place 0 to count - 1.
inline std::uint64_t placeOf(std::uint64_t state, std::uint64_t count) { return ((state >> 32) * count) >> 32; }

// The illegal candidate at place bit leaves: the places above it move down by one. (That
// is pext(places, ~bit), which is no faster here and microcoded on older AMD processors.)
inline std::uint64_t removePlace(std::uint64_t places, std::uint64_t bit)
{
    const std::uint64_t below = bit - 1;
    return (places & below) | ((places >> 1) & ~below);
}

// Draws ahead: Chains states stepping Chains draws at once (x -> a x + c composed
// Chains times), one for each of Chains draws in a row, so that the next draws never
// wait on the multiply-add of the last.
constexpr int Chains = 4;
constexpr PlayDraws::Steps Chain = PlayDraws::steps(Chains);

// A play at a time: the candidate places still in play as a mask (bit k for place k),
// which starts every move as the legal jumps themselves, since place k holds jump k + 1
// until something below it leaves. A draw that lands on a set bit makes the nth legal jump,
// n the set bits below it; the table gives the child's mask at once.
template <Bits B>
void playScalar(const Tables &table, std::uint64_t seed, std::uint64_t first, std::size_t count, PackedPlay *out,
                std::uint32_t *words)
{
    const std::uint64_t *entries = table.entries;
    const std::uint16_t *childBoards = table.childBoards;
    const WordTables *wordTables = words != nullptr ? table.words : nullptr;
    for (std::size_t p = 0; p < count; ++p) {
        std::uint64_t state = PlayDraws::start(seed, first + p) * PlayDraws::A + PlayDraws::C;
        const std::uint64_t hole = placeOf(state, HoleCount);
        std::uint64_t entry = table.starts[hole];
        PackedPlay &play = out[p];
        play = PackedPlay{};
        play.startHole = static_cast<std::uint8_t>(hole + 1);
        std::uint64_t places = entry & PositionTable::PlacesMask;
        std::uint64_t row = (entry >> PositionTable::RowShift) & PositionTable::RowMask;
        std::uint64_t left = JumpCount;
        int moves = 0;
        std::uint16_t endBoard = 0;
        // The class word as the play goes (see WordTables).
        const std::uint32_t *column = wordTables != nullptr ? wordTables->column[hole] : nullptr;
        std::uint32_t word = wordTables != nullptr ? wordTables->start[hole] : 0;
        // One draw; true when it ended the play.
        const auto draw = [&](std::uint64_t drawn) {
            const std::uint64_t bit = std::uint64_t{1} << placeOf(drawn, left);
            if (!(places & bit)) {
                places = removePlace(places, bit);
                --left;
                return false;
            }
            const std::uint64_t made = row + countBits<B>(places & (bit - 1));
            entry = entries[made];
            endBoard = childBoards[made];
            if (column != nullptr)
                word += column[made];
            play.moves[moves++] = static_cast<std::uint8_t>(entry >> PositionTable::JumpShift);
            places = entry & PositionTable::PlacesMask;
            row = (entry >> PositionTable::RowShift) & PositionTable::RowMask;
            // The next move is made some ten draws on: its row will be in cache by then.
            __builtin_prefetch(entries + row);
            if (column != nullptr)
                __builtin_prefetch(column + row);
            left = JumpCount;
            return places == 0;
        };
        std::uint64_t s0 = state * PlayDraws::A + PlayDraws::C;
        std::uint64_t s1 = s0 * PlayDraws::A + PlayDraws::C;
        std::uint64_t s2 = s1 * PlayDraws::A + PlayDraws::C;
        std::uint64_t s3 = s2 * PlayDraws::A + PlayDraws::C;
        // A dead position's 36 draws end the play's stream: nothing reads them.
        while (!(draw(s0) || draw(s1) || draw(s2) || draw(s3))) {
            s0 = Chain.after(s0);
            s1 = Chain.after(s1);
            s2 = Chain.after(s2);
            s3 = Chain.after(s3);
        }
        play.endBits = endBoard;
        if (wordTables != nullptr)
            words[p] = word;
    }
}

} // namespace
} // namespace vantrel::playkernels
