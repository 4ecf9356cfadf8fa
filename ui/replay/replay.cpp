// own
#include "replay.h"

namespace vantrel::ui {

void Replay::load(std::int32_t play)
{
    selectedPlay_ = play;
    shownMove_ = 0;
    stepSlot_ = 0;
}

bool Replay::hasNext() const
{
    return selectedPlay_ >= 1 && shownMove_ < MoveSlotCount && log_[selectedPlay_].Moves[shownMove_ + 1] != 0;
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
    stepSlot_ = shownMove_;
    --shownMove_;
    return true;
}

Board Replay::position() const
{
    Board board;
    if (selectedPlay_ < 1)
        return board;
    const PlayRecord &play = log_[selectedPlay_];
    SetStartPosition(board, play.StartHole);
    for (std::int32_t m = 1; m <= shownMove_; ++m)
        ApplyJump(jumps_, board, play.Moves[m]);
    return board;
}

std::optional<Jump> Replay::lastStep() const
{
    if (selectedPlay_ < 1 || stepSlot_ == 0)
        return std::nullopt;
    return jumps_[log_[selectedPlay_].Moves[stepSlot_]];
}

} // namespace vantrel::ui
