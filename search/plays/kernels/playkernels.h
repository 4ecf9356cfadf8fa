#pragma once

// own
#include "instructionsets.h"
#include "packedplay.h"
#include "playpath.h"
#include "positiontable.h"
#include "wordtables.h"

// board
#include "board/jumplist.h"

// Std
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace vantrel::playkernels {

// The position table as plain pointers (see PositionTable for the entries), so that code
// built for other processors reads it without calling anything compiled for this one.
struct Tables {
    const std::uint64_t *entries;
    const std::uint16_t *childBoards;
    const std::uint64_t *starts; // HoleCount entries
    const std::uint16_t *needMasks; // by jump number, 0 to JumpCount
    const WordTables *words;        // none: the maker makes no words
};

// Plays first to first + count - 1 of seed's stream into out, reading table only; with
// words, and table.words, their class words too, as PlayClasses::word() gives them.
using MakeEntry = void (*)(const Tables &table, std::uint64_t seed, std::uint64_t first, std::size_t count,
                           PackedPlay *out, std::uint32_t *words);
// The class words of count plays, as PlayClasses::word() gives them.
using RankEntry = void (*)(const RankTables &table, const PackedPlay *plays, std::size_t count, std::uint32_t *out);

// A way of making plays: what it needs of the processor, checked before it runs, and its
// entry points, each in a file built for those instruction sets and no more.
struct Kernel {
    PlayPath path;
    std::string_view name;
    InstructionSets needs;
    // What its files were built with, from the compiler's own macros: within needs.
    const InstructionSets *builtWith;
    // The Highway target it is built for, which Highway checks as well (0: none).
    std::int64_t highwayTarget;
    PositionTable::Layout layout;
    // Only when asked for by name: slower than a path below it where both run.
    bool onlyWhenAsked;
    // Whether make() makes the class words itself; otherwise rank() ranks the plays made.
    bool makesWords;
    MakeEntry make;
    RankEntry rank;
};

// Every way this processor family has, fastest first.
std::span<const Kernel> kernels();
const Kernel &kernelOf(PlayPath path);

// Each entry point, and what its file was built with, in the file named after its path.
#if defined(__x86_64__)
void makePortable(const Tables &, std::uint64_t seed, std::uint64_t first, std::size_t count, PackedPlay *out,
                  std::uint32_t *words);
void makePopcnt(const Tables &, std::uint64_t seed, std::uint64_t first, std::size_t count, PackedPlay *out,
                  std::uint32_t *words);
void makeBmi2(const Tables &, std::uint64_t seed, std::uint64_t first, std::size_t count, PackedPlay *out,
                  std::uint32_t *words);
void makeLanesAvx2(const Tables &, std::uint64_t seed, std::uint64_t first, std::size_t count, PackedPlay *out,
                  std::uint32_t *words);
void makeLanesAvx3(const Tables &, std::uint64_t seed, std::uint64_t first, std::size_t count, PackedPlay *out,
                  std::uint32_t *words);
void makeAvx512(const Tables &, std::uint64_t seed, std::uint64_t first, std::size_t count, PackedPlay *out,
                  std::uint32_t *words);
void rankPortable(const RankTables &, const PackedPlay *plays, std::size_t count, std::uint32_t *out);
void rankPopcnt(const RankTables &, const PackedPlay *plays, std::size_t count, std::uint32_t *out);
extern const InstructionSets builtWithPortable, builtWithPopcnt, builtWithBmi2, builtWithAvx512;
#else
void makePortable(const Tables &, std::uint64_t seed, std::uint64_t first, std::size_t count, PackedPlay *out,
                  std::uint32_t *words);
void makeLanesNeon(const Tables &, std::uint64_t seed, std::uint64_t first, std::size_t count, PackedPlay *out,
                  std::uint32_t *words);
void makeLanesSve(const Tables &, std::uint64_t seed, std::uint64_t first, std::size_t count, PackedPlay *out,
                  std::uint32_t *words);
void rankPortable(const RankTables &, const PackedPlay *plays, std::size_t count, std::uint32_t *out);
extern const InstructionSets builtWithPortable;
#endif

// Whether Highway finds the target on this processor.
bool highwayHas(std::int64_t target);

} // namespace vantrel::playkernels
