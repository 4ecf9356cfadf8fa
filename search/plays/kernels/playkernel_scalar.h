#pragma once

// The one-play-at-a-time kernel, included by each file that builds it for a processor.
// Everything here has internal linkage and calls nothing outside the file it is built
// in (only builtins), so that no copy built for a newer processor can stand in for the
// portable one at link time.

// own
#include "playkernel_draws.h"

// Std
#include <cstddef>
#include <cstdint>

namespace vantrel::playkernels {
namespace {

// floor(x * count) for the draw x = high half of the state over 2^32: place 0 to count - 1.
inline std::uint64_t placeOf(std::uint64_t state, std::uint64_t count) { return ((state >> 32) * count) >> 32; }

enum class Bits { Plain, Popcnt };

template <Bits B>
inline std::uint64_t countBits(std::uint64_t x)
{
    if constexpr (B == Bits::Plain) {
        // The processor may lack popcnt, and the builtin would call out of this file.
        x -= (x >> 1) & 0x5555555555555555ULL;
        x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
        x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0fULL;
        return (x * 0x0101010101010101ULL) >> 56;
    } else {
        return static_cast<std::uint64_t>(__builtin_popcountll(x));
    }
}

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
constexpr std::uint64_t ChainA = DrawA * DrawA * DrawA * DrawA;
constexpr std::uint64_t ChainC = ((DrawC * DrawA + DrawC) * DrawA + DrawC) * DrawA + DrawC;

// A play at a time: the candidate places still in play as a mask (bit k for place k),
// which starts every move as the legal jumps themselves, since place k holds jump k + 1
// until something below it leaves. A draw that lands on a set bit makes the legal jump of
// that rank; the table gives the child's mask at once.
template <Bits B>
void makeScalar(const Tables &table, std::uint64_t seed, std::uint64_t first, std::size_t count, PackedPlay *out)
{
    const std::uint64_t *entries = table.entries;
    const std::uint16_t *childBoards = table.childBoards;
    for (std::size_t p = 0; p < count; ++p) {
        std::uint64_t state = streamStart(seed, first + p) * DrawA + DrawC;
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
            play.moves[moves++] = static_cast<std::uint8_t>(entry >> PositionTable::JumpShift);
            places = entry & PositionTable::PlacesMask;
            row = (entry >> PositionTable::RowShift) & PositionTable::RowMask;
            // The next move is made some ten draws on: its row will be in cache by then.
            __builtin_prefetch(entries + row);
            left = JumpCount;
            return places == 0;
        };
        std::uint64_t s0 = state * DrawA + DrawC;
        std::uint64_t s1 = s0 * DrawA + DrawC;
        std::uint64_t s2 = s1 * DrawA + DrawC;
        std::uint64_t s3 = s2 * DrawA + DrawC;
        // A dead position's 36 draws end the play's stream: nothing reads them.
        while (!(draw(s0) || draw(s1) || draw(s2) || draw(s3))) {
            s0 = s0 * ChainA + ChainC;
            s1 = s1 * ChainA + ChainC;
            s2 = s2 * ChainA + ChainC;
            s3 = s3 * ChainA + ChainC;
        }
        play.endBits = endBoard;
    }
}

} // namespace
} // namespace vantrel::playkernels
