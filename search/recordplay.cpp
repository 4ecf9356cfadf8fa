// own
#include "recordplay.h"

// board
#include "board/jumplist.h"

// Std
#include <cassert>

namespace vantrel {

// Writes one finished play to log and tally together. The board must already show the final
// position.
std::int32_t RecordPlay(Recording &recording, const Board &board, Hole startHole,
                        const MoveSlotArray &moves, int movesToCopy)
{
    assert(movesToCopy >= 1 && movesToCopy <= MoveSlotCount);
    PlayRecord &record = recording.log.grow();
    // Read after grow, so it already counts this play.
    const std::int32_t n = recording.log.PlayCount();
    for (int i = 1; i <= MoveSlotCount; ++i)
        record.Moves[i] = i <= movesToCopy ? moves[i] : 0;
    record.StartHole = startHole;
    const int p = CountPegs(board);
    record.PegsLeft = p;
    // Each jump removes one peg from 14: 9 moves leave 5.
    assert(record.moveCount() + p == 14);
    recording.tally.count(p);
    return n;
}

} // namespace vantrel
