// The plays in SIMD lanes, written once with Highway and built for each target the table of
// paths names (AVX2, AVX-512, NEON, SVE): a lane carries a play of its own with its own
// stream. The vector step only draws: a lane whose draw misses strikes that candidate
// place; a lane whose draw hits is frozen, and keeps drawing the same hit. Every few steps
// one scalar turn makes the frozen lanes' moves, with one read of the position's row each.
// So the vector step reads no table and takes no branch, and the table is read with plain
// loads, which cost less than a gather even from the first-level cache.

// The 2-lane x86 targets make fewer plays than the one-play paths; the SVE2 ones add
// nothing these lanes use.
#ifndef HWY_DISABLED_TARGETS
#define HWY_DISABLED_TARGETS (HWY_SSSE3 | HWY_SSE4 | HWY_SVE2 | HWY_SVE2_128 | HWY_SVE_256)
#endif

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "search/plays/kernels/playmaker_lanes.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep
#include <hwy/cache_control.h>
#include <hwy/highway.h>

// own
#include "playdraws.h"
#include "playkernels.h"
#include "positiontable.h"

// Std
#include <cstddef>
#include <cstdint>

HWY_BEFORE_NAMESPACE();
namespace vantrel::playkernels::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Only the targets of vectors: the one-lane fallbacks Highway always builds are never chosen
// (and cannot split a 64-bit lane into the halves a multiply takes).
#if HWY_TARGET != HWY_SCALAR && HWY_TARGET != HWY_EMU128

using D = hn::ScalableTag<std::uint64_t>;
using V = hn::Vec<D>;
using M = hn::Mask<D>;
using DI = hn::RebindToSigned<D>;
using VI = hn::Vec<DI>;

// Groups of lanes in flight, each a set of named locals (an array of vectors would live in
// memory, and SVE's vectors cannot be members of one): one group's chain of dependent steps
// hides behind the other's.
constexpr int Groups = 2;
// Vector steps between two scalar turns. A frozen lane waits for the turn; a turn costs
// about as much as the steps a lane waits for it. With AVX2's four lanes a vector fewer
// lanes freeze a step, so there turns come more often; the other targets keep eight until
// they are measured.
#if HWY_TARGET == HWY_AVX2
constexpr int StepsPerTurn = 5;
#else
constexpr int StepsPerTurn = 8;
#endif
constexpr std::size_t MaxLanes = Groups * hn::MaxLanes(D());

constexpr std::uint64_t PlacesMask = PositionTable::HighPlacesMask;
constexpr std::uint64_t RowMask = PositionTable::RowMask;

// The lanes in memory for the scalar turn: what the vector step carries, stored there at the
// turn, and what only the turn uses.
struct Lanes {
    HWY_ALIGN std::uint64_t state[MaxLanes];
    HWY_ALIGN std::uint64_t places[MaxLanes];
    HWY_ALIGN std::uint64_t left[MaxLanes];
    HWY_ALIGN std::uint64_t place[MaxLanes]; // the place the frozen draw hits
    std::uint32_t row[MaxLanes];
    std::uint16_t board[MaxLanes]; // the position the play has reached
    std::uint8_t *nextMove[MaxLanes]; // where the play's next move goes
    PackedPlay *play[MaxLanes];
    // The class word as the play goes, and its start hole's column (see WordTables).
    std::uint32_t word[MaxLanes];
    const std::uint32_t *column[MaxLanes];
};

// One draw in each lane of a group; returns the candidates shifted by the places drawn,
// whose sign bits are the lanes that hit (the frozen ones). A lane's state is that of its
// pending draw: the state after it is made beside the test, not after it, which keeps the
// multiply out of the chain from one step to the next.
HWY_INLINE VI step(D d, V &state, V &places, V &left)
{
    const hn::Repartition<std::uint32_t, D> d32;
    const DI di;
    const V after = hn::Add(hn::Mul(state, hn::Set(d, PlayDraws::A)), hn::Set(d, PlayDraws::C));
    // Place floor(x * left) of the candidates in play, x the high half of the state over 2^32.
    const V product = hn::MulEven(hn::BitCast(d32, hn::ShiftRight<32>(state)), hn::BitCast(d32, left));
    const V place = hn::ShiftRight<32>(product);
    // Place k is bit 63 - k: a shift by the place brings it to the sign bit, which the
    // blends read as they are.
    const VI shifted = hn::BitCast(di, hn::Shl(places, place));
    // A miss strikes the place: those above it, in the bits below, move up by one.
    const V above = hn::And(places, hn::Shr(hn::Set(d, ~std::uint64_t{0} >> 1), place));
    const auto keepIfHit = [&](V kept, V missed) {
        return hn::BitCast(d, hn::IfNegativeThenElse(shifted, hn::BitCast(di, kept), hn::BitCast(di, missed)));
    };
    state = keepIfHit(state, after);
    places = keepIfHit(places, hn::Add(places, above));
    left = keepIfHit(left, hn::Sub(left, hn::Set(d, 1)));
    return shifted;
}

// The lanes of a mask as bits, from the bytes StoreMaskBits writes (read back as bytes: a
// wider read of them stalls on the store).
HWY_INLINE std::uint64_t maskBits(D d, M mask)
{
    std::uint8_t bytes[8] = {};
    const std::size_t written = hn::StoreMaskBits(d, mask, bytes);
    std::uint64_t bits = 0;
    for (std::size_t b = 0; b < written; ++b)
        bits |= std::uint64_t{bytes[b]} << (8 * b);
    return bits;
}

struct Run {
    const std::uint64_t *entries;
    const std::uint64_t *starts;
    const std::uint16_t *needMasks;
    std::uint64_t seed;
    std::uint64_t first;
    std::size_t count;
    PackedPlay *out;
    const WordTables *wordTables; // none: no words
    std::uint32_t *words;
    std::size_t lanesPerGroup;
    std::size_t next = 0; // the next play to begin, counted from first
    std::uint64_t idle[Groups] = {}; // by group, a bit a lane
    int idleGroups = 0;

    std::uint64_t allLanes() const
    {
        return lanesPerGroup == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << lanesPerGroup) - 1;
    }

    // Lane l begins the next play, or idles when none is left: an idle lane has every place
    // a hit, so that it never moves, and the turn passes over it.
    void begin(Lanes &lanes, std::size_t l)
    {
        if (next == count) {
            std::uint64_t &groupIdle = idle[l / lanesPerGroup];
            groupIdle |= std::uint64_t{1} << (l % lanesPerGroup);
            idleGroups += groupIdle == allLanes() ? 1 : 0;
            lanes.state[l] = 0;
            lanes.places[l] = ~std::uint64_t{0};
            lanes.left[l] = JumpCount;
            return;
        }
        const std::uint64_t state = PlayDraws::start(seed, first + next) * PlayDraws::A + PlayDraws::C;
        const std::uint64_t hole = ((state >> 32) * HoleCount) >> 32;
        const std::uint64_t entry = starts[hole];
        if (wordTables != nullptr) {
            lanes.word[l] = wordTables->start[hole];
            lanes.column[l] = wordTables->column[hole];
        }
        PackedPlay &play = out[next++];
        play = PackedPlay{};
        play.startHole = static_cast<std::uint8_t>(hole + 1);
        lanes.board[l] = static_cast<std::uint16_t>(Board::FullBits & ~(1u << hole));
        lanes.state[l] = state * PlayDraws::A + PlayDraws::C;
        lanes.places[l] = entry & PlacesMask;
        lanes.left[l] = JumpCount;
        lanes.row[l] = static_cast<std::uint32_t>((entry >> PositionTable::HighRowShift) & RowMask);
        lanes.nextMove[l] = play.moves;
        lanes.play[l] = &play;
    }

    // The move of frozen lane l: the nth legal jump, n the candidates up to the place its
    // draw hits; the child's places and row. A child with no legal jump ends the play, and
    // the lane begins the next: true.
    bool move(Lanes &lanes, std::size_t l)
    {
        // The candidates below the place are the bits above its bit.
        const std::uint64_t nth = static_cast<std::uint64_t>(__builtin_popcountll(lanes.places[l] >> (63 - lanes.place[l])));
        const std::uint64_t made = lanes.row[l] + nth - 1;
        const std::uint64_t entry = entries[made];
        if (wordTables != nullptr)
            lanes.word[l] += lanes.column[l][made];
        const auto jump = static_cast<std::uint8_t>(entry & PositionTable::HighJumpMask);
        *lanes.nextMove[l]++ = jump;
        // The position goes with the moves: working it out from them at the play's end took a
        // chain of loads and a loop whose end the branch predictor missed.
        lanes.board[l] = static_cast<std::uint16_t>(lanes.board[l] ^ needMasks[jump]);
        const std::uint64_t places = entry & PlacesMask;
        const auto row = static_cast<std::uint32_t>((entry >> PositionTable::HighRowShift) & RowMask);
        // The lane's next move is some ten draws away: its row will be in cache by then.
        hwy::Prefetch(entries + row);
        if (wordTables != nullptr)
            hwy::Prefetch(lanes.column[l] + row);
        lanes.places[l] = places;
        lanes.row[l] = row;
        if (places != 0) [[likely]]
            return false;
        lanes.play[l]->endBits = lanes.board[l];
        if (wordTables != nullptr)
            words[lanes.play[l] - out] = lanes.word[l];
        begin(lanes, l);
        return true;
    }
};

// The scalar turn of a group: the frozen lanes' moves. The lanes go to memory for it, but
// come back from there only when one begins a play: a vector load of what scalar code has
// just stored would wait for the stores to reach the cache. Otherwise a lane that moved
// takes its draw and a fresh count in the vector, and its child's places one lane at a time.
HWY_INLINE void turn(D d, Run &run, Lanes &lanes, std::size_t g, V &state, V &places, V &left, M hit)
{
    const std::size_t n = hn::Lanes(d);
    const std::uint64_t frozen = maskBits(d, hit) & ~run.idle[g];
    if (frozen == 0)
        return;
    const hn::Repartition<std::uint32_t, D> d32;
    std::uint64_t *stateAt = lanes.state + g * n;
    std::uint64_t *placesAt = lanes.places + g * n;
    std::uint64_t *leftAt = lanes.left + g * n;
    const V place = hn::ShiftRight<32>(hn::MulEven(hn::BitCast(d32, hn::ShiftRight<32>(state)), hn::BitCast(d32, left)));
    // Idle lanes are frozen too: they take a draw and a count as well, which nothing reads.
    state = hn::IfThenElse(hit, hn::Add(hn::Mul(state, hn::Set(d, PlayDraws::A)), hn::Set(d, PlayDraws::C)), state);
    left = hn::IfThenElse(hit, hn::Set(d, JumpCount), left);
    hn::Store(place, d, lanes.place + g * n);
    hn::Store(places, d, placesAt);
    hn::Store(state, d, stateAt);
    hn::Store(left, d, leftAt);
    bool began = false;
    for (std::uint64_t bits = frozen; bits != 0; bits &= bits - 1)
        began |= run.move(lanes, g * n + static_cast<std::size_t>(__builtin_ctzll(bits)));
    if (began) [[unlikely]] {
        state = hn::Load(d, stateAt);
        places = hn::Load(d, placesAt);
        left = hn::Load(d, leftAt);
        return;
    }
    const V lane = hn::Iota(d, 0);
    for (std::uint64_t bits = frozen; bits != 0; bits &= bits - 1) {
        const auto i = static_cast<std::uint64_t>(__builtin_ctzll(bits));
        places = hn::IfThenElse(hn::Eq(lane, hn::Set(d, i)), hn::Set(d, placesAt[i]), places);
    }
}

#define VANTREL_GROUPS(X) X(0) X(1)

void playLanes(const Tables &table, std::uint64_t seed, std::uint64_t first, std::size_t count, PackedPlay *out,
               std::uint32_t *words)
{
    if (count == 0)
        return;
    const D d;
    const std::size_t n = hn::Lanes(d);
    Run run{table.entries, table.starts, table.needMasks, seed,  first, count, out,
            words != nullptr ? table.words : nullptr, words, n};
    Lanes lanes;
    for (std::size_t l = 0; l < Groups * n; ++l)
        run.begin(lanes, l);

#define VANTREL_GROUP_LOAD(g)                                                                                          \
    V state##g = hn::Load(d, lanes.state + g * n);                                                                     \
    V places##g = hn::Load(d, lanes.places + g * n);                                                                   \
    V left##g = hn::Load(d, lanes.left + g * n);                                                                       \
    VI shifted##g = hn::Zero(DI());
#define VANTREL_GROUP_STEP(g) shifted##g = step(d, state##g, places##g, left##g);
#define VANTREL_GROUP_TURN(g)                                                                                          \
    turn(d, run, lanes, g, state##g, places##g, left##g, hn::RebindMask(d, hn::Lt(shifted##g, hn::Zero(DI()))));

    VANTREL_GROUPS(VANTREL_GROUP_LOAD)
    while (run.idleGroups < Groups) {
        for (int s = 0; s < StepsPerTurn; ++s) {
            VANTREL_GROUPS(VANTREL_GROUP_STEP)
        }
        VANTREL_GROUPS(VANTREL_GROUP_TURN)
    }
#undef VANTREL_GROUP_LOAD
#undef VANTREL_GROUP_STEP
#undef VANTREL_GROUP_TURN
}

#undef VANTREL_GROUPS

#endif // vector targets

} // namespace vantrel::playkernels::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace vantrel::playkernels {

// The rows of the targets this file is built for. Highway builds each with its own
// attributes and checks them; a row says what they enable.
using IS = InstructionSet;
#if defined(__x86_64__)
constexpr InstructionSets HighwayAvx2 = IS::Popcnt | IS::Bmi1 | IS::Bmi2 | IS::Sse42 | IS::Avx | IS::Avx2 | IS::Fma
                                        | IS::F16c;
constexpr InstructionSets HighwayAvx3 = HighwayAvx2 | IS::Avx512f | IS::Avx512dq | IS::Avx512bw | IS::Avx512vl;
constinit const PathRow rowAvx512bw{
    .path = PlayPath::Avx512bw,
    .name = "avx512bw",
    .needs = HighwayAvx3,
    .builtWith = HighwayAvx3,
    .highwayTarget = HWY_AVX3,
    .layout = PositionTable::Layout::PlacesHigh,
    .play = &N_AVX3::playLanes,
    .rank = &rankPopcnt,
};
constinit const PathRow rowAvx2{
    .path = PlayPath::Avx2,
    .name = "avx2",
    .needs = HighwayAvx2,
    .builtWith = HighwayAvx2,
    .highwayTarget = HWY_AVX2,
    .layout = PositionTable::Layout::PlacesHigh,
    .play = &N_AVX2::playLanes,
    .rank = &rankPopcnt,
};
#else
constinit const PathRow rowSve{
    .path = PlayPath::Sve,
    .name = "sve",
    .needs = IS::Sve,
    .builtWith = IS::Sve,
    .highwayTarget = HWY_SVE,
    .layout = PositionTable::Layout::PlacesHigh,
    .play = &N_SVE::playLanes,
    .rank = &rankPortable,
};
constinit const PathRow rowNeon{
    .path = PlayPath::Neon,
    .name = "neon",
    .needs = {},
    .builtWith = {},
    .highwayTarget = HWY_NEON,
    .layout = PositionTable::Layout::PlacesHigh,
    .play = &N_NEON::playLanes,
    .rank = &rankPortable,
};
#endif

bool highwayHas(std::int64_t target) { return (hwy::SupportedTargets() & target) != 0; }

} // namespace vantrel::playkernels
#endif
