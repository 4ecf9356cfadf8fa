#pragma once

// Plain step-by-step versions of both searches and of the duplicate scan, as
// yardsticks for the fast engine. They favour being obviously right over speed.

// board
#include "board/jumplist.h"
#include "board/playlog.h"
#include "board/rotations.h"

// search
#include "search/drawsource.h"

// Std
#include <cstdint>
#include <random>
#include <vector>

namespace vantrel::testing {

// The odometer, one try at a time.
struct ReferenceOdometer {
    JumpList jumps;
    MoveSlotArray slots;
    MoveSlotArray lastSetting; // the setting of the latest try
    Hole emptyHole = 1;
    std::uint64_t tries = 0;
    bool marked = false; // caption "Vantrel **"
    std::vector<PlayRecord> records;

    ReferenceOdometer()
    {
        BuildJumpList(jumps);
        slots.fill(1);
    }

    // One try: play the setting, record a dead end, advance the odometer and count the
    // try; false once the start holes are exhausted.
    bool tryOnce()
    {
        if (emptyHole >= 6)
            return false;
        lastSetting = slots;
        Board board;
        SetStartPosition(board, emptyHole);
        int firstIllegal = 14;
        for (int i = 1; i <= 13; ++i) {
            if (!IsLegalJump(jumps, board, slots[i])) {
                firstIllegal = i;
                break;
            }
            ApplyJump(jumps, board, slots[i]);
        }
        if (IsDead(jumps, board)) {
            PlayRecord record;
            record.StartHole = emptyHole;
            for (int i = 1; i < firstIllegal; ++i)
                record.Moves[i] = slots[i];
            record.PegsLeft = CountPegs(board);
            records.push_back(record);
        }
        for (int i = 1; i <= 13; ++i) {
            slots[i] += 1;
            if (slots[i] < 37)
                break;
            slots[i] = 1;
            if (i == 2)
                marked = !marked;
            if (i == 13)
                emptyHole += 1;
        }
        tries += 1;
        return true;
    }
};

// The duplicate test by scanning every record, step by step.
inline bool ScanIsDuplicatePlay(const PlayRecord &current, const PlayLog &log, const StartRotationals &startRotationals,
                                const Rotationals &rotationals)
{
    if (log[1].PegsLeft == 0)
        return false;
    std::int32_t differing = 0;
    for (std::int32_t i = 1; i <= log.PlayCount(); ++i) {
        const PlayRecord &record = log[i];
        bool differs = false;
        if (record.StartHole == current.StartHole) {
            for (int m = 1; m <= 13; ++m)
                if (record.Moves[m] != current.Moves[m])
                    differs = true;
        } else {
            int q = 0;
            if (startRotationals(1, current.StartHole) == record.StartHole)
                q = 1;
            else if (startRotationals(2, current.StartHole) == record.StartHole)
                q = 2;
            if (q == 0) {
                differs = true;
            } else {
                for (int m = 1; m <= 13; ++m) {
                    if (current.Moves[m] == 0)
                        break;
                    if (rotationals(q, current.Moves[m]) != record.Moves[m]) {
                        differs = true;
                        break;
                    }
                }
            }
        }
        if (differs)
            ++differing;
    }
    return differing < log.PlayCount();
}

// The random search's play loop, step by step, with a counter of its pump points.
struct ReferenceRandom {
    JumpList jumps;
    StartRotationals startRotationals;
    Rotationals rotationals;
    DrawSource generator;
    PlayLog log;
    std::uint64_t pumps = 0;
    PlayRecord lastPlay;

    explicit ReferenceRandom(std::uint32_t seed) : generator(seed)
    {
        BuildStartRotationals(startRotationals);
        BuildRotationals(rotationals);
        BuildJumpList(jumps);
    }

    double draw() { return generator.nextUnit(); }

    // One play: draw a start hole, draw candidates until no jump is legal, and record the
    // play unless it is a duplicate; returns it.
    PlayRecord play()
    {
        PlayRecord current;
        const Hole s = static_cast<Hole>(draw() * 15) + 1;
        Board board;
        SetStartPosition(board, s);
        current.StartHole = s;
        int moves = 0;
        for (bool over = false; !over;) {
            std::vector<int> candidates;
            for (int j = 1; j <= 36; ++j)
                candidates.push_back(j);
            for (;;) {
                ++pumps;
                const auto k = static_cast<std::size_t>(draw() * static_cast<double>(candidates.size())) + 1;
                const int j = candidates[k - 1];
                if (IsLegalJump(jumps, board, j)) {
                    ApplyJump(jumps, board, j);
                    current.Moves[++moves] = j;
                    break;
                }
                if (candidates.size() == 1) {
                    over = true;
                    break;
                }
                candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(k - 1));
            }
        }
        ++pumps;
        current.PegsLeft = CountPegs(board);
        if (!ScanIsDuplicatePlay(current, log, startRotationals, rotationals))
            log.grow() = current;
        lastPlay = current;
        return current;
    }
};

} // namespace vantrel::testing
