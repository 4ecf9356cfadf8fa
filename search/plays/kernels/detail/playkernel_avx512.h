#pragma once

// The hand-written AVX-512 path's buffers (playmaker_avx512.cpp): the plays waiting to
// begin and the finished ones waiting to be written out. Internal linkage, as
// playkernel_scalar.h.

// own
#include "playdraws.h"
#include "playkernels.h"
#include "positiontable.h"

// Std
#include <cstddef>
#include <cstdint>

namespace vantrel::playkernels {
namespace {

// A lane's trail: the start hole, then the jumps made, 6 bits each, shifted in from the
// right across two words (low, high): 4 + 13 x 6 bits at most. The hole, never 0, marks
// where the moves begin.

// Plays not yet begun, a window at a time: each play's state after its start hole's
// draw and its start hole, so that the lanes take up the next plays in a few loads.
// Padded so that a vector load at any place stays inside.
template <int Pad>
struct LaneStarts {
    static constexpr std::size_t Window = 512;
    alignas(64) std::uint64_t state[Window + Pad];
    alignas(64) std::uint64_t hole[Window + Pad];
    std::size_t begin = 0; // play number of element 0, counted from first
    std::size_t end = 0;

    void fill(std::uint64_t seed, std::uint64_t first, std::size_t from, std::size_t count)
    {
        begin = from;
        end = from + (count - from < Window ? count - from : Window);
        for (std::size_t p = begin; p < end; ++p) {
            const std::uint64_t drawn = PlayDraws::start(seed, first + p) * PlayDraws::A + PlayDraws::C;
            state[p - begin] = drawn;
            hole[p - begin] = (((drawn >> 32) * HoleCount) >> 32) + 1;
        }
    }
};

// Finished plays wait here to be written out, in batches; InFlight lanes may end at one
// turn, and a vector store of 8 may run past the last.
constexpr std::size_t FinishedFlush = 256;
__extension__ typedef unsigned __int128 Trail;

template <int InFlight>
struct FinishedPlays {
    static constexpr std::size_t Capacity = FinishedFlush + InFlight + 8;
    alignas(64) std::uint64_t low[Capacity];
    alignas(64) std::uint64_t high[Capacity];
    alignas(64) std::uint64_t slot[Capacity];
    std::size_t size = 0;

    void writeOut(const Tables &table, PackedPlay *out)
    {
        for (std::size_t f = 0; f < size; ++f) {
            const Trail trail = static_cast<Trail>(high[f]) << 64 | low[f];
            const int top = high[f] != 0 ? 127 - __builtin_clzll(high[f]) : 63 - __builtin_clzll(low[f]);
            const int moves = top / 6; // the hole takes at most 4 bits above them
            // Move m's jump at the same place in every play: no branch on the count.
            const Trail aligned = trail << (6 * (MoveSlotCount - moves));
            const auto hole = static_cast<unsigned>(aligned >> (6 * MoveSlotCount));
            PackedPlay &play = out[slot[f]];
            play.startHole = static_cast<std::uint8_t>(hole);
            auto board = static_cast<std::uint16_t>(Board::FullBits & ~(1u << (hole - 1)));
            for (int m = 0; m < MoveSlotCount; ++m) {
                const auto jump = static_cast<unsigned>(aligned >> (6 * (MoveSlotCount - 1 - m))) & 63;
                play.moves[m] = static_cast<std::uint8_t>(jump);
                board = static_cast<std::uint16_t>(board ^ table.needMasks[jump]);
            }
            play.endBits = board;
        }
        size = 0;
    }
};

} // namespace
} // namespace vantrel::playkernels
