// The plays in AVX2 lanes: the AVX-512 kernel's plan on 4 lanes a group, for processors
// without AVX-512. AVX2 has no 64-bit multiply, no lane masks and no popcount of lanes:
// the multiply is made of three 32-bit ones, masks are blends, and a hit's rank is
// counted on the integer side, where its table entry is read anyway. Built for AVX2,
// BMI2 and popcnt, and called only on processors that have them; it calls nothing
// outside this file but builtins and intrinsics (see playmaker_avx512.cpp).

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop

// own
#include "playkernel_built.h"
#include "playkernel_lanes.h"

// Std
#include <cstddef>
#include <cstdint>

namespace vantrel::playkernels {
namespace {

constexpr int Lanes = 4;
// Three groups of 4: their state takes 15 of the 16 registers.
constexpr int Groups = 3;
#define VANTREL_GROUPS(X) X(0) X(1) X(2) // named locals a group, as in the AVX-512 kernel
// Draws between two turns at the ended lanes, as in the AVX-512 kernel.
constexpr int DrawsPerTurn = 8;

using Starts = LaneStarts<Lanes>;
using Finished = FinishedPlays<Lanes * Groups>;

// Lane i of laneMasks[m] is all ones when bit i of m is set.
struct LaneMasks {
    alignas(32) std::uint64_t lanes[16][Lanes];
    constexpr LaneMasks() : lanes()
    {
        for (int m = 0; m < 16; ++m) {
            for (int i = 0; i < Lanes; ++i)
                lanes[m][i] = (m >> i) & 1 ? ~std::uint64_t{0} : 0;
        }
    }
};
constexpr LaneMasks laneMasks;

inline __m256i laneMask(unsigned m) { return _mm256_load_si256(reinterpret_cast<const __m256i *>(laneMasks.lanes[m])); }
inline __m256i broadcast(std::uint64_t v) { return _mm256_set1_epi64x(static_cast<long long>(v)); }

// A lane's row and candidates left share a word: the row in the high half (the table's
// index), the count in the low half, where the 32-bit multiply of the draw reads it.
constexpr int RowAt = 32;

// The state x 6364136223846793005 + 1442695040888963407, of 64 bits, from 32-bit multiplies.
inline __m256i nextState(__m256i s)
{
    const __m256i aLow = broadcast(PlayDraws::A & 0xffffffffu);
    const __m256i aHigh = broadcast(PlayDraws::A >> 32);
    const __m256i low = _mm256_mul_epu32(s, aLow);
    const __m256i cross = _mm256_add_epi64(_mm256_mul_epu32(_mm256_srli_epi64(s, 32), aLow), _mm256_mul_epu32(s, aHigh));
    return _mm256_add_epi64(_mm256_add_epi64(low, _mm256_slli_epi64(cross, 32)), broadcast(PlayDraws::C));
}

// One draw in each of a group's 4 lanes, and the move it makes where it hits; returns
// the lanes whose play has ended.
__attribute__((always_inline)) inline unsigned step(const std::uint64_t *entries, __m256i &state, __m256i &places,
                                                    __m256i &rowLeft, __m256i &low, __m256i &high)
{
    const __m256i one = broadcast(1);
    state = nextState(state);
    const __m256i place = _mm256_srli_epi64(_mm256_mul_epu32(_mm256_srli_epi64(state, 32), rowLeft), 32);
    const __m256i bit = _mm256_sllv_epi64(one, place);
    const __m256i miss = _mm256_cmpeq_epi64(_mm256_and_si256(places, bit), _mm256_setzero_si256());
    const unsigned hits = ~static_cast<unsigned>(_mm256_movemask_pd(_mm256_castsi256_pd(miss))) & 15u;
    const __m256i below = _mm256_sub_epi64(bit, one);
    const __m256i kept = _mm256_and_si256(places, below);

    // The entries of the hit lanes, read on the integer side: row + the rank of the place.
    alignas(32) std::uint64_t keptLanes[Lanes];
    alignas(32) std::uint64_t rowLanes[Lanes];
    _mm256_store_si256(reinterpret_cast<__m256i *>(keptLanes), kept);
    _mm256_store_si256(reinterpret_cast<__m256i *>(rowLanes), rowLeft);
    const auto entryOf = [&](unsigned lane) {
        // The table has 2^16 entries, so that a lane with nothing to read reads inside it.
        const std::uint64_t made = (rowLanes[lane] >> RowAt) + static_cast<std::uint64_t>(__builtin_popcountll(keptLanes[lane]));
        return entries[made & (PositionTable::IndexRange - 1)];
    };
    const unsigned firstHit = hits & (0u - hits);
    const unsigned rest = hits & (hits - 1);
    const unsigned secondHit = rest & (0u - rest);
    __m256i entry = _mm256_blendv_epi8(_mm256_setzero_si256(), broadcast(entryOf(__builtin_ctz(firstHit | 16) & 3)),
                                       laneMask(firstHit));
    entry = _mm256_blendv_epi8(entry, broadcast(entryOf(__builtin_ctz(secondHit | 16) & 3)), laneMask(secondHit));
    for (unsigned more = rest & (rest - 1); more != 0; more &= more - 1) [[unlikely]] {
        const unsigned lane = static_cast<unsigned>(__builtin_ctz(more));
        entry = _mm256_blendv_epi8(entry, broadcast(entryOf(lane)), laneMask(1u << lane));
    }

    // A miss strikes the place out, those above it move down; a hit takes the child.
    const __m256i childPlaces = _mm256_and_si256(entry, broadcast(PositionTable::PlacesMask));
    places = _mm256_blendv_epi8(childPlaces, _mm256_or_si256(kept, _mm256_andnot_si256(below, _mm256_srli_epi64(places, 1))), miss);
    const __m256i childRowLeft = _mm256_or_si256(
        _mm256_and_si256(_mm256_srli_epi64(entry, PositionTable::RowShift - RowAt), broadcast(PositionTable::RowMask << RowAt)),
        broadcast(JumpCount));
    rowLeft = _mm256_blendv_epi8(childRowLeft, _mm256_sub_epi64(rowLeft, one), miss);
    high = _mm256_blendv_epi8(_mm256_or_si256(_mm256_slli_epi64(high, 6), _mm256_srli_epi64(low, 58)), high, miss);
    low = _mm256_blendv_epi8(_mm256_or_si256(_mm256_slli_epi64(low, 6), _mm256_srli_epi64(entry, PositionTable::JumpShift)), low, miss);
    const __m256i dead = _mm256_cmpeq_epi64(childPlaces, _mm256_setzero_si256());
    return hits & static_cast<unsigned>(_mm256_movemask_pd(_mm256_castsi256_pd(dead)));
}

struct Turn {
    Turn(const Tables &table_, std::uint64_t seed_, std::uint64_t first_, std::size_t count_)
        : table(table_), seed(seed_), first(first_), count(count_)
    {
    }
    const Tables &table;
    std::uint64_t seed;
    std::uint64_t first;
    std::size_t count;
    std::size_t next = 0; // the next play to begin, counted from first
    Starts starts;
    Finished finished;
};

// The plays of a group's ended lanes go to finished; those lanes and the empty ones take
// up the next plays in lane order while there are plays left, the rest stay empty. A
// turn comes every few draws, so plain code on the lanes in memory does.
__attribute__((always_inline)) inline void takeTurn(Turn &t, __m256i &state, __m256i &places, __m256i &rowLeft,
                                                  __m256i &low, __m256i &high, std::uint64_t *slots, unsigned &ended,
                                                  unsigned &empty)
{
    unsigned free = ended | empty;
    if (free == 0)
        return;
    alignas(32) std::uint64_t s[Lanes], p[Lanes], r[Lanes], l[Lanes], h[Lanes];
    _mm256_store_si256(reinterpret_cast<__m256i *>(s), state);
    _mm256_store_si256(reinterpret_cast<__m256i *>(p), places);
    _mm256_store_si256(reinterpret_cast<__m256i *>(r), rowLeft);
    _mm256_store_si256(reinterpret_cast<__m256i *>(l), low);
    _mm256_store_si256(reinterpret_cast<__m256i *>(h), high);
    for (unsigned m = ended; m != 0; m &= m - 1) {
        const int lane = __builtin_ctz(m);
        t.finished.low[t.finished.size] = l[lane];
        t.finished.high[t.finished.size] = h[lane];
        t.finished.slot[t.finished.size] = slots[lane];
        ++t.finished.size;
    }
    for (; free != 0 && t.next < t.starts.end; free &= free - 1) {
        const int lane = __builtin_ctz(free);
        const std::size_t at = t.next - t.starts.begin;
        const std::uint64_t hole = t.starts.hole[at];
        const std::uint64_t start = t.table.starts[hole - 1];
        s[lane] = t.starts.state[at];
        p[lane] = start & PositionTable::PlacesMask;
        r[lane] = ((start >> PositionTable::RowShift) & PositionTable::RowMask) << RowAt | JumpCount;
        l[lane] = hole;
        h[lane] = 0;
        slots[lane] = t.next++;
    }
    state = _mm256_load_si256(reinterpret_cast<const __m256i *>(s));
    places = _mm256_load_si256(reinterpret_cast<const __m256i *>(p));
    rowLeft = _mm256_load_si256(reinterpret_cast<const __m256i *>(r));
    low = _mm256_load_si256(reinterpret_cast<const __m256i *>(l));
    high = _mm256_load_si256(reinterpret_cast<const __m256i *>(h));
    ended = 0;
    empty = free;
}

} // namespace

const InstructionSets avx2BuiltWith = builtWith();

void makeAvx2(const Tables &table, std::uint64_t seed, std::uint64_t first, std::size_t count, PackedPlay *out)
{
    if (count == 0)
        return;
    const std::uint64_t *entries = table.entries;
    Turn turn(table, seed, first, count);
    std::uint64_t slots[Groups][Lanes] = {};

#define VANTREL_GROUP_LOCALS(n)                                                                                        \
    __m256i state##n = _mm256_setzero_si256(), places##n = state##n, rowLeft##n = state##n, low##n = state##n,       \
            high##n = state##n;                                                                                        \
    unsigned ended##n = 0, empty##n = 15;
#define VANTREL_GROUP_STEP(n) ended##n |= step(entries, state##n, places##n, rowLeft##n, low##n, high##n);
#define VANTREL_GROUP_TURN(n) takeTurn(turn, state##n, places##n, rowLeft##n, low##n, high##n, slots[n], ended##n, empty##n);
#define VANTREL_GROUP_EMPTY(n) &empty##n

    VANTREL_GROUPS(VANTREL_GROUP_LOCALS)
    for (;;) {
        if (turn.starts.end - turn.next < Lanes * Groups && turn.starts.end < count)
            turn.starts.fill(seed, first, turn.next, count);
        VANTREL_GROUPS(VANTREL_GROUP_TURN)
        if (turn.finished.size >= FinishedFlush)
            turn.finished.writeOut(table, out);
        if (turn.next == count && (15u VANTREL_GROUPS(VANTREL_GROUP_EMPTY)) == 15u)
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

} // namespace vantrel::playkernels
