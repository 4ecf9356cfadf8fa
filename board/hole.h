#pragma once

// Std
#include <cstdint>

namespace vantrel {

// A hole number, 1 to 15, counted row by row from the apex and left to right in a row.
using Hole = std::int32_t;

inline constexpr int HoleCount = 15;
inline constexpr int RowCount = 5;

// The number of the hole at position c (1 to r) of row r (1 to 5).
constexpr Hole holeAt(int row, int position) { return row * (row - 1) / 2 + position; }

constexpr int rowOf(Hole h)
{
    int row = 1;
    while (holeAt(row + 1, 1) <= h)
        ++row;
    return row;
}

constexpr int positionOf(Hole h) { return h - holeAt(rowOf(h), 1) + 1; }

} // namespace vantrel
