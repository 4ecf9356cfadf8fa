#pragma once

// Plain step-by-step versions of both searches and of the duplicate scan, as
// yardsticks for the fast engine. They favour being obviously right over speed.

// board
#include "board/jumplist.h"
#include "board/playlog.h"
#include "board/rotations.h"

// Std
#include <cstdint>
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
            record.PegsLeft = static_cast<std::int16_t>(CountPegs(board));
            record.EndBits = board.bits();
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

} // namespace vantrel::testing
