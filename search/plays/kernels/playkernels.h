#pragma once

// own
#include "instructionsets.h"
#include "playpath.h"
#include "positiontable.h"
#include "wordtables.h"

// board
#include "board/packedplay.h"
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
using PlayEntry = void (*)(const Tables &table, std::uint64_t seed, std::uint64_t first, std::size_t count,
                           PackedPlay *out, std::uint32_t *words);
// The class words of count plays, as PlayClasses::word() gives them.
using RankEntry = void (*)(const RankTables &table, const PackedPlay *plays, std::size_t count, std::uint32_t *out);

// A path of making plays: a row of the table of paths, defined in the file that builds
// its entry points for the instruction sets it needs, and checked before it runs.
struct PathRow {
    PlayPath path;
    std::string_view name;
    InstructionSets needs;
    // What its file was built with, from the compiler's own macros (playkernel_built.h):
    // within needs, which the tests hold it to.
    InstructionSets builtWith;
    // The Highway target it is built for, which Highway checks as well (0: none).
    std::int64_t highwayTarget = 0;
    PositionTable::Layout layout = PositionTable::Layout::PlacesLow;
    // Whether play() works out the class words itself; otherwise rank() ranks the plays after.
    bool wordsAsItPlays = true;
    PlayEntry play = nullptr;
    RankEntry rank = nullptr;
};

// Each row, in the file named after its path (the build lists them in kernelrows.h).
#define VANTREL_KERNEL_ROW(Name) extern const PathRow row##Name;
VANTREL_KERNEL_ROWS(VANTREL_KERNEL_ROW)
#undef VANTREL_KERNEL_ROW

// Every path this processor family has, in the order of the paths' lines in the build:
// fastest first where nothing is measured.
std::span<const PathRow *const> pathRows();
const PathRow &tableRow(PlayPath path);

// The class words of plays made, shared by the rows that rank them after making them.
void rankPortable(const RankTables &, const PackedPlay *plays, std::size_t count, std::uint32_t *out);
#if defined(__x86_64__)
void rankPopcnt(const RankTables &, const PackedPlay *plays, std::size_t count, std::uint32_t *out);
#endif

// Whether Highway finds the target on this processor.
bool highwayHas(std::int64_t target);

} // namespace vantrel::playkernels
