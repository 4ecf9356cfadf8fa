// own
#include "recordplay.h"

// board
#include "board/jumplist.h"

// Std
#include <cassert>

namespace vantrel {

// Turns a finished play into a log record and a tally count. The overload taking a board packs its
// moves and end position, then passes them to this one, which grows the log first, so a failure
// there leaves the tally unchanged.
std::int32_t RecordPlay(Recording &recording, const PackedPlay &play)
{
    PlayRecord &record = recording.log.grow();
    const std::int32_t n = recording.log.PlayCount();
    record = RecordOf(play);
    assert(record.moveCount() + record.PegsLeft == 14);
    recording.tally.count(record.PegsLeft);
    return n;
}

std::int32_t RecordPlay(Recording &recording, const Board &board, Hole startHole,
                        const MoveSlotArray &moves, int movesToCopy)
{
    assert(movesToCopy >= 1 && movesToCopy <= MoveSlotCount);
    assert(startHole >= 1 && startHole <= HoleCount);
    PackedPlay play;
    play.startHole = static_cast<std::uint8_t>(startHole);
    // Slots count from 1 and packed moves from 0, so slot 1 goes to moves[0].
    for (int i = 1; i <= movesToCopy; ++i) {
        assert(moves[i] >= 0 && moves[i] <= JumpCount);
        play.moves[i - 1] = static_cast<std::uint8_t>(moves[i]);
    }
    play.endBits = board.bits();
    return RecordPlay(recording, play);
}

} // namespace vantrel
