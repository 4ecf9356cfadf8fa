#pragma once

// own
#include "pegtally.h"

// Std
#include <cstdint>

// board
#include "board/board.h"
#include "board/packedplay.h"
#include "board/playlog.h"

namespace vantrel {

// A window's recorded plays and their tallies: what RecordPlay writes.
struct Recording {
    PlayLog log;
    PegTally tally;

    // The first load's reset: one blank record, every count 0.
    void reset()
    {
        log.reset();
        tally = {};
    }
    std::int32_t PlayCount() const { return log.PlayCount(); }
};

// Appends a finished play as the kernels make it: its start hole, its moves, the position it
// ended in and the pegs left there; counts it in the tally. Returns its number n.
// The count labels and the list entry are derived from the recording by the window,
// so nothing here formats text.
std::int32_t RecordPlay(Recording &recording, const PackedPlay &play);

// The same for a play that ended on board: slots 1 to movesToCopy of moves (the rest 0).
std::int32_t RecordPlay(Recording &recording, const Board &board, Hole startHole,
                        const MoveSlotArray &moves, int movesToCopy);

} // namespace vantrel
