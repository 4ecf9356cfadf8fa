#pragma once

// A census near its end, for the tests of what comes when every play is found.

// own
#include "referenceplays.h"

// search
#include "search/plays/playclasses.h"

// Std
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vantrel::testing {

inline PackedPlay packedOf(const PlayRecord &play)
{
    PackedPlay packed;
    packed.startHole = static_cast<std::uint8_t>(play.StartHole);
    for (int m = 1; m <= MoveSlotCount; ++m)
        packed.moves[m - 1] = static_cast<std::uint8_t>(play.Moves[m]);
    return packed;
}

// For PlayPipelineHooks::foundBefore: every class found but those of the given plays, so
// that the first of each of them completes the census.
inline std::function<bool(std::uint32_t)> EveryClassFoundBut(const std::vector<PlayRecord> &plays)
{
    const BuiltTables tables;
    PlayCounts every(tables.jumps);
    const PlayClasses classes(tables.jumps, tables.startRotationals, tables.rotationals, every);
    auto found = std::make_shared<std::vector<bool>>(PlayClasses::Count, true);
    for (const PlayRecord &play : plays)
        (*found)[PlayClasses::classOf(classes.word(packedOf(play)))] = false;
    return [found](std::uint32_t number) { return bool((*found)[number]); };
}

// The plays of the given new plays of a reference.
inline std::vector<PlayRecord> playsOf(const std::vector<ReferenceNewPlay> &reference,
                                       std::initializer_list<std::size_t> indexes)
{
    std::vector<PlayRecord> plays;
    for (const std::size_t n : indexes)
        plays.push_back(reference.at(n).play);
    return plays;
}

} // namespace vantrel::testing
