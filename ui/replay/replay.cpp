// own
#include "replay.h"

// board
#include "board/rotations.h"

namespace vantrel::ui {

// Steps through one recorded play by a count of moves, and replays them from the start hole
// whenever the position is asked for. A play below 1 leaves nothing loaded. Both steps also note
// the slot they crossed, which lastStep reads.
void Replay::load(std::int32_t play, int rotation)
{
    selectedPlay_ = play;
    rotation_ = play >= 1 ? rotation : 0;
    play_ = play >= 1 ? RotatedPlay(rotation_, log_[play]) : PlayRecord{};
    shownMove_ = 0;
    stepSlot_ = 0;
}

bool Replay::hasNext() const
{
    // A zero move ends a play early; the bound comes first, so no slot past MoveSlotCount is read.
    return selectedPlay_ >= 1 && shownMove_ < MoveSlotCount && play_.Moves[shownMove_ + 1] != 0;
}

bool Replay::next()
{
    if (!hasNext())
        return false;
    ++shownMove_;
    stepSlot_ = shownMove_;
    return true;
}

bool Replay::prev()
{
    if (!hasPrev())
        return false;
    // Noted before the count drops: back from move 3, lastStep gives jump 3 and shownStep jump 2.
    stepSlot_ = shownMove_;
    --shownMove_;
    return true;
}

Board Replay::position() const
{
    Board board;
    if (selectedPlay_ < 1)
        return board;
    const PlayRecord &play = play_;
    SetStartPosition(board, play.StartHole);
    for (std::int32_t m = 1; m <= shownMove_; ++m)
        ApplyJump(jumps_, board, play.Moves[m]);
    return board;
}

std::optional<Jump> Replay::lastStep() const
{
    if (selectedPlay_ < 1 || stepSlot_ == 0)
        return std::nullopt;
    return jumps_[play_.Moves[stepSlot_]];
}

std::optional<Jump> Replay::shownStep() const
{
    if (selectedPlay_ < 1 || shownMove_ == 0)
        return std::nullopt;
    return jumps_[play_.Moves[shownMove_]];
}

} // namespace vantrel::ui
