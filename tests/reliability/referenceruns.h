#pragma once

// board
#include "board/playrecord.h"

// search
#include "search/pegtally.h"

// Std
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vantrel::reliability {

// A search run without a window and without a click: what the clicks must not change.
struct Undisturbed {
    std::vector<PlayRecord> records;
    PegTally tally;
    Hole emptyHole = 0;      // sequential only: where the odometer stands afterwards
    MoveSlotArray moveSlots; // sequential only
};

// An odometer setting the tests place the sequential search at, at its first set-up pump.
struct Setting {
    Hole emptyHole = 1;
    MoveSlotArray settingSlots;
};

// The sequential search from its first load through `tries` tries (or until it runs out).
Undisturbed undisturbedSequential(std::uint64_t tries, const std::optional<Setting> &placedAt);
// The random search seeded with seed, from its first load through `plays` plays.
Undisturbed undisturbedRandom(std::uint32_t seed, std::uint64_t plays);

// Empty when got holds the records of want in order, at most mayLack of them missing at the end.
std::string compareRecords(const std::vector<PlayRecord> &got, const Undisturbed &want, std::size_t mayLack);

} // namespace vantrel::reliability
