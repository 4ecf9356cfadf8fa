// own
#include "rotations.h"

namespace vantrel {

namespace {

// Rows: hole 1 to 15; columns: rotation 1, rotation 2.
constexpr Hole HoleImages[HoleCount][RotationCount] = {
    {15, 11}, {10, 12}, {14, 7}, {6, 13}, {9, 8}, {13, 4}, {3, 14}, {5, 9},
    {8, 5},   {12, 2},  {1, 15}, {2, 10}, {4, 6}, {7, 3},  {11, 1},
};

// Rows: jump 1 to 36; columns: rotation 1, rotation 2.
constexpr std::int32_t JumpImages[JumpCount][RotationCount] = {
    {10, 13}, {11, 14}, {12, 15}, {7, 16},  {8, 17},  {9, 18},  {16, 4},  {17, 5},  {18, 6},
    {13, 1},  {14, 2},  {15, 3},  {1, 10},  {2, 11},  {3, 12},  {4, 7},   {5, 8},   {6, 9},
    {29, 32}, {30, 31}, {27, 35}, {28, 36}, {25, 33}, {26, 34}, {33, 23}, {34, 24}, {35, 21},
    {36, 22}, {32, 19}, {31, 20}, {20, 30}, {19, 29}, {23, 25}, {24, 26}, {21, 27}, {22, 28},
};

} // namespace

void BuildStartRotationals(StartRotationals &table)
{
    for (int q = 1; q <= RotationCount; ++q)
        for (Hole h = 1; h <= HoleCount; ++h)
            table.rows_[q][h] = HoleImages[h - 1][q - 1];
}

void BuildRotationals(Rotationals &table)
{
    for (int q = 1; q <= RotationCount; ++q)
        for (int j = 1; j <= JumpCount; ++j)
            table.rows_[q][j] = JumpImages[j - 1][q - 1];
}

Hole RotatedHole(int q, Hole h)
{
    // Row h - 1 and column q - 1 exist only within these bounds, so rotation 0 and hole 0 must
    // return before the lookup.
    if (q < 1 || q > RotationCount || h < 1 || h > HoleCount)
        return h;
    return HoleImages[h - 1][q - 1];
}

PlayRecord RotatedPlay(int q, const PlayRecord &play)
{
    if (q < 1 || q > RotationCount)
        return play;
    // PegsLeft needs no step of its own: a turn moves pegs but removes none.
    PlayRecord rotated = play;
    rotated.StartHole = RotatedHole(q, play.StartHole);
    // Every slot is mapped, not just those with a move: a 0 fails the range test and is copied, so
    // the zeros stay behind the moves. Under rotation 1, jump 4 becomes 7.
    for (int m = 1; m <= MoveSlotCount; ++m) {
        const std::int32_t j = play.Moves[m];
        rotated.Moves[m] = j >= 1 && j <= JumpCount ? JumpImages[j - 1][q - 1] : j;
    }
    // The copy still holds the unrotated end, so it is cleared before the images are ORed in. Hole
    // h is bit h - 1: under rotation 1 a peg in hole 1, bit 0, lands in hole 15, bit 14.
    rotated.EndBits = 0;
    for (Hole h = 1; h <= HoleCount; ++h)
        if ((play.EndBits >> (h - 1)) & 1u)
            rotated.EndBits = static_cast<std::uint16_t>(rotated.EndBits | 1u << (HoleImages[h - 1][q - 1] - 1));
    return rotated;
}

} // namespace vantrel
