// The plays in AVX-512 lanes: every lane carries a play of its own with its own stream,
// so the draws, the masks of candidate places and the moves of 8 x Groups plays go
// forward together, branch-free. Built for AVX-512 (F, DQ, VPOPCNTDQ, VBMI2) and BMI2, and
// called only on processors that have them. Like the one-play path it calls nothing
// outside this file but builtins and intrinsics, and keeps its buffers on the stack
// rather than in library containers, whose out-of-line copies built here could stand in
// for the portable ones at link time.

// GCC 12 takes the undefined vector that its unmasked AVX-512 intrinsics start from for
// an uninitialised read (fixed in GCC 13).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop

// own
#include "playkernel_built.h"
#include "playkernel_avx512.h"

// Std
#include <cstddef>
#include <cstdint>

namespace vantrel::playkernels {
namespace {

constexpr int Lanes = 8;
// Groups of 8 lanes in flight: enough to hide one group's chain of dependent steps
// behind the others, few enough that their state stays in the 32 registers.
// Each group's state is a set of named locals (an array of vectors would live in
// memory), made by the macros below for every group in VANTREL_GROUPS.
constexpr int Groups = 5;
#define VANTREL_GROUPS(X) X(0) X(1) X(2) X(3) X(4)
// Draws between two turns at the ended lanes. A play's end is rare and unforeseeable
// (one draw in a hundred), so a test after every draw would mispredict; a lane whose
// play ended waits idle, with no candidate place, until the next turn.
constexpr int DrawsPerTurn = 8;

using Starts = LaneStarts<Lanes>;
using Finished = FinishedPlays<Lanes * Groups>;

inline __m512i loadPadded(const std::uint64_t *p) { return _mm512_loadu_si512(static_cast<const void *>(p)); }
inline void storePadded(std::uint64_t *p, __m512i v) { _mm512_storeu_si512(static_cast<void *>(p), v); }

struct Constants {
    __m512i a = _mm512_set1_epi64(static_cast<long long>(PlayDraws::A));
    __m512i c = _mm512_set1_epi64(static_cast<long long>(PlayDraws::C));
    __m512i one = _mm512_set1_epi64(1);
    __m512i all = _mm512_set1_epi64(JumpCount);
    __m512i placesMask = _mm512_set1_epi64(static_cast<long long>(PositionTable::PlacesMask));
    __m512i rowMask = _mm512_set1_epi64(static_cast<long long>(PositionTable::RowMask));
};

// One draw in each of a group's 8 lanes, and the move it makes where it hits; returns
// the lanes whose play has ended. The lanes' state is passed by reference to locals of
// the caller, so that, inlined, it stays in registers.
__attribute__((always_inline)) inline __mmask8 step(const Constants &k, const std::uint64_t *entries, __m512i &state,
                                                   __m512i &places, __m512i &left, __m512i &row, __m512i &low,
                                                   __m512i &high)
{
    // The draw: place floor(x * left) of the candidates still in play.
    state = _mm512_add_epi64(_mm512_mullo_epi64(state, k.a), k.c);
    const __m512i place = _mm512_srli_epi64(_mm512_mul_epu32(_mm512_srli_epi64(state, 32), left), 32);
    const __m512i bit = _mm512_sllv_epi64(k.one, place);
    const __mmask8 hit = _mm512_test_epi64_mask(places, bit);
    const __m512i below = _mm512_sub_epi64(bit, k.one);
    const __m512i nth = _mm512_popcnt_epi64(_mm512_and_si512(places, below));
    // A hit makes the nth legal jump, n the candidates below it: the child's places and row
    // from the table. One lane in nine hits, and a gather costs as much however few lanes it
    // loads, so the first two hits (all of them in 19 steps of 20) are read as plain loads,
    // on the integer side of the core, and only the rare rest with a gather.
    const __m512i made = _mm512_add_epi64(row, nth);
    alignas(64) std::uint64_t index[Lanes];
    _mm512_store_si512(index, made);
    const unsigned hits = hit;
    const unsigned first = hits & (0u - hits);
    const unsigned rest = hits & (hits - 1);
    const unsigned second = rest & (0u - rest);
    // Lane 0 where there is no such hit: its read, cut to the table's 2^16 entries, is not used.
    constexpr std::uint64_t inTable = PositionTable::IndexRange - 1;
    const auto e0 = static_cast<long long>(entries[index[__builtin_ctz(first | 0x100) & 7] & inTable]);
    const auto e1 = static_cast<long long>(entries[index[__builtin_ctz(second | 0x100) & 7] & inTable]);
    __m512i entry = _mm512_mask_set1_epi64(_mm512_maskz_set1_epi64(static_cast<__mmask8>(first), e0),
                                           static_cast<__mmask8>(second), e1);
    const unsigned more = rest & (rest - 1);
    if (more != 0) [[unlikely]]
        entry = _mm512_mask_i64gather_epi64(entry, static_cast<__mmask8>(more), made, entries, 8);
    // A miss strikes the place out: those above it move down (below ? places : places >> 1).
    places = _mm512_ternarylogic_epi64(below, places, _mm512_srli_epi64(places, 1), 0xca);
    left = _mm512_sub_epi64(left, k.one);
    places = _mm512_mask_and_epi64(places, hit, entry, k.placesMask);
    left = _mm512_mask_mov_epi64(left, hit, k.all);
    row = _mm512_mask_and_epi64(row, hit, _mm512_srli_epi64(entry, PositionTable::RowShift), k.rowMask);
    high = _mm512_mask_shldi_epi64(high, hit, high, low, 6);
    low = _mm512_mask_shldi_epi64(low, hit, low, entry, 6);
    return _mm512_mask_testn_epi64_mask(hit, entry, k.placesMask);
}

// What a turn at the ended lanes shares between the groups.
struct Turn {
    Turn(std::uint64_t seed_, std::uint64_t first_, std::size_t count_, const std::uint64_t *startEntries)
        : seed(seed_), first(first_), count(count_)
    {
        alignas(64) std::uint64_t holes[2 * Lanes] = {};
        for (int h = 0; h < HoleCount; ++h)
            holes[h] = startEntries[h];
        startLow = _mm512_load_si512(holes);
        startHigh = _mm512_load_si512(holes + Lanes);
    }

    std::uint64_t seed;
    std::uint64_t first;
    std::size_t count;
    std::size_t next = 0; // the next play to begin, counted from first
    Starts starts;
    Finished finished;
    __m512i startLow, startHigh; // the start entries of holes 1-8 and 9-15
};

// The plays of a group's ended lanes go to finished; those lanes and the empty ones take
// up the next plays in lane order while there are plays left, the rest stay empty.
// Branch-free: most turns find nothing to do in most groups.
__attribute__((always_inline)) inline void takeTurn(Turn &t, __m512i &state, __m512i &places, __m512i &left,
                                                  __m512i &row, __m512i &low, __m512i &high, std::uint64_t *slots,
                                                  __mmask8 &ended, __mmask8 &empty)
{
    const __m512i slot = _mm512_load_si512(slots);
    storePadded(t.finished.low + t.finished.size, _mm512_maskz_compress_epi64(ended, low));
    storePadded(t.finished.high + t.finished.size, _mm512_maskz_compress_epi64(ended, high));
    storePadded(t.finished.slot + t.finished.size, _mm512_maskz_compress_epi64(ended, slot));
    t.finished.size += static_cast<std::size_t>(__builtin_popcount(ended));

    const unsigned free = static_cast<unsigned>(ended | empty);
    const std::size_t waiting = t.starts.end - t.next;
    const unsigned wanted = static_cast<unsigned>(__builtin_popcount(free));
    const unsigned taken = wanted < waiting ? wanted : static_cast<unsigned>(waiting);
    const auto begun = static_cast<__mmask8>(_pdep_u32((1u << taken) - 1, free));
    const std::size_t at = t.next - t.starts.begin;
    state = _mm512_mask_expand_epi64(state, begun, loadPadded(t.starts.state + at));
    low = _mm512_mask_expand_epi64(low, begun, loadPadded(t.starts.hole + at));
    high = _mm512_mask_mov_epi64(high, begun, _mm512_setzero_si512());
    const __m512i start = _mm512_permutex2var_epi64(t.startLow, _mm512_sub_epi64(low, _mm512_set1_epi64(1)), t.startHigh);
    places = _mm512_mask_and_epi64(places, begun, start, _mm512_set1_epi64(static_cast<long long>(PositionTable::PlacesMask)));
    row = _mm512_mask_and_epi64(row, begun, _mm512_srli_epi64(start, PositionTable::RowShift),
                                _mm512_set1_epi64(static_cast<long long>(PositionTable::RowMask)));
    left = _mm512_mask_mov_epi64(left, begun, _mm512_set1_epi64(JumpCount));
    const __m512i numbers = _mm512_add_epi64(_mm512_set1_epi64(static_cast<long long>(t.next)), _mm512_set_epi64(7, 6, 5, 4, 3, 2, 1, 0));
    _mm512_store_si512(slots, _mm512_mask_expand_epi64(slot, begun, numbers));
    t.next += taken;
    ended = 0;
    empty = static_cast<__mmask8>(free & ~begun);
}

} // namespace

// Its words are ranked after it (its row says so).
void playAvx512(const Tables &table, std::uint64_t seed, std::uint64_t first, std::size_t count, PackedPlay *out,
                std::uint32_t * /*words*/)
{
    if (count == 0)
        return;
    const Constants k;
    const std::uint64_t *entries = table.entries;
    Turn turn(seed, first, count, table.starts);
    alignas(64) std::uint64_t slots[Groups][Lanes] = {};

#define VANTREL_GROUP_LOCALS(n)                                                                                        \
    __m512i state##n = _mm512_setzero_si512(), places##n = state##n, left##n = state##n, row##n = state##n,          \
            low##n = state##n, high##n = state##n;                                                                     \
    __mmask8 ended##n = 0, empty##n = 0xff;
#define VANTREL_GROUP_STEP(n) ended##n |= step(k, entries, state##n, places##n, left##n, row##n, low##n, high##n);
#define VANTREL_GROUP_TURN(n) takeTurn(turn, state##n, places##n, left##n, row##n, low##n, high##n, slots[n], ended##n, empty##n);
#define VANTREL_GROUP_EMPTY(n) &empty##n

    VANTREL_GROUPS(VANTREL_GROUP_LOCALS)
    for (;;) {
        if (turn.starts.end - turn.next < Lanes * Groups && turn.starts.end < count)
            turn.starts.fill(seed, first, turn.next, count);
        VANTREL_GROUPS(VANTREL_GROUP_TURN)
        if (turn.finished.size >= FinishedFlush)
            turn.finished.writeOut(table, out);
        if (turn.next == count && (0xff VANTREL_GROUPS(VANTREL_GROUP_EMPTY)) == 0xff)
            break;
#pragma GCC unroll 16
        for (int d = 0; d < DrawsPerTurn; ++d) {
            VANTREL_GROUPS(VANTREL_GROUP_STEP)
        }
    }
    turn.finished.writeOut(table, out);
#undef VANTREL_GROUP_LOCALS
#undef VANTREL_GROUP_STEP
#undef VANTREL_GROUP_TURN
#undef VANTREL_GROUP_EMPTY
}

// Hand-written: it counts the candidates below each draw in the lanes (VPOPCNTDQ) and
// shifts each move into a trail across two words (VBMI2), which Highway's AVX-512 target leaves out.
constinit const PathRow rowAvx512{
    .path = PlayPath::Avx512,
    .name = "avx512",
    .needs = InstructionSet::Popcnt | InstructionSet::Bmi1 | InstructionSet::Bmi2 | InstructionSet::Sse42
             | InstructionSet::Avx | InstructionSet::Avx2 | InstructionSet::Avx512f | InstructionSet::Avx512dq
             | InstructionSet::Avx512vpopcntdq | InstructionSet::Avx512vbmi2,
    .builtWith = builtWith(),
    .wordsAsItPlays = false,
    .play = &playAvx512,
    .rank = &rankPopcnt,
};

} // namespace vantrel::playkernels
