#pragma once

// own
#include "packedplay.h"
#include "positiontable.h"

// Std
#include <cstddef>
#include <cstdint>

namespace vantrel::playkernels {

// The position table as plain pointers (see PositionTable for the entries).
struct Tables {
    const std::uint64_t *entries;
    const std::uint16_t *childBoards;
    const std::uint64_t *starts; // HoleCount entries
    const std::uint16_t *needMasks; // by jump number, 0 to JumpCount
};

// One function a path, each in a file of its own built for the processor it needs; only
// PlayMaker calls them, and only on a processor that has what they use. Each makes plays
// first to first + count - 1 of seed's stream into out, reading table only.
void makePortable(const Tables &table, std::uint64_t seed, std::uint64_t first, std::size_t count, PackedPlay *out);
void makePopcnt(const Tables &table, std::uint64_t seed, std::uint64_t first, std::size_t count, PackedPlay *out);
void makeBmi2(const Tables &table, std::uint64_t seed, std::uint64_t first, std::size_t count, PackedPlay *out);
void makeAvx2(const Tables &table, std::uint64_t seed, std::uint64_t first, std::size_t count, PackedPlay *out);
void makeAvx512(const Tables &table, std::uint64_t seed, std::uint64_t first, std::size_t count, PackedPlay *out);

} // namespace vantrel::playkernels
