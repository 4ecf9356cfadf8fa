// own
#include "playchecks.h"

namespace vantrel::testing {

// Replays the play move by move and returns the first fault found. The order matters: the start
// hole is checked before a board is set from it, and each jump's range before the jump list is
// asked about it.
std::string playFault(const JumpList &jumps, const PlayRecord &play)
{
    if (play.StartHole < 1 || play.StartHole > HoleCount)
        return "start hole out of range";
    Board board;
    SetStartPosition(board, play.StartHole);
    const int k = play.moveCount();
    if (k < 1)
        return "no move";
    for (int m = k + 1; m <= MoveSlotCount; ++m)
        if (play.Moves[m] != 0)
            return "a move after a 0 slot";
    for (int m = 1; m <= k; ++m) {
        const int j = play.Moves[m];
        if (j < 1 || j > JumpCount)
            return "jump out of range in slot " + std::to_string(m);
        if (!IsLegalJump(jumps, board, j))
            return "illegal move in slot " + std::to_string(m);
        ApplyJump(jumps, board, j);
    }
    if (!IsDead(jumps, board))
        return "does not end dead";
    // For example, 6 moves need PegsLeft 8. The sum alone does not prove the position, so the pegs
    // are counted as well.
    if (k + play.PegsLeft != 14)
        return "moves + PegsLeft is not 14";
    if (CountPegs(board) != play.PegsLeft)
        return "PegsLeft is not the pegs on the board";
    return {};
}

std::string logFault(const JumpList &jumps, const PlayLog &log, const PegTally &tally)
{
    if (tally.total() != log.PlayCount())
        return "tally does not add up to PlayCount";
    // A right total can hide a play counted under the wrong number of pegs, so the tally is
    // rebuilt from the records.
    PegTally recount;
    for (std::int32_t n = 1; n <= log.PlayCount(); ++n) {
        const std::string fault = playFault(jumps, log[n]);
        if (!fault.empty())
            return "play " + std::to_string(n) + ": " + fault;
        recount.count(log[n].PegsLeft);
    }
    if (!(recount == tally))
        return "tally does not match the records";
    return {};
}

MoveSlotArray slotsOf(std::initializer_list<int> low, int rest)
{
    MoveSlotArray slots;
    // The whole array is filled first, then low overwrites it from slot 1: ({25, 27}, 1) gives 25,
    // 27, 1, 1 and so on.
    slots.fill(rest);
    int i = 1;
    for (const int value : low)
        slots[i++] = value;
    return slots;
}

PlayRecord playOf(Hole start, std::initializer_list<int> moves, std::int32_t pegsLeft)
{
    PlayRecord play;
    play.StartHole = start;
    play.Moves = slotsOf(moves);
    // Taken as given, not worked out from the moves, so it can disagree with the end that withEnd
    // computes.
    play.PegsLeft = static_cast<std::int16_t>(pegsLeft);
    return withEnd(play);
}

PlayRecord withEnd(PlayRecord play)
{
    play.EndBits = 0;
    if (play.StartHole < 1 || play.StartHole > HoleCount)
        return play;
    // Built on the first call that gets here and shared by later ones.
    static const JumpList jumps = [] {
        JumpList list;
        BuildJumpList(list);
        return list;
    }();
    Board board;
    SetStartPosition(board, play.StartHole);
    for (const std::int32_t move : play.Moves)
        if (move >= 1 && move <= JumpCount)
            jumps.apply(board, move);
    play.EndBits = board.bits();
    return play;
}

} // namespace vantrel::testing
