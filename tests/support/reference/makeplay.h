#pragma once

// own
#include "drawposition.h"
#include "legalranks.h"

// board
#include "board/jumplist.h"
#include "board/playrecord.h"

namespace vantrel {

// One play of the random search from its draws, with nothing else touched: one draw
// for the start hole, then one for every candidate tried, in the order tried.
// Candidates start as jumps 1 to 36 for every move; an illegal pick leaves them, a
// legal pick is made; when none is legal all 36 are still drawn. board ends as the
// play's last position. Draws: next() gives a 32-bit draw, discard(n) skips n.
template <typename Draws>
PlayRecord MakePlay(const JumpList &jumps, Draws &draws, Board &board)
{
    PlayRecord play;
    play.StartHole = positionFrom(draws.next(), HoleCount);
    SetStartPosition(board, play.StartHole);
    int moveCount = 0;
    for (;;) {
        const std::uint64_t legal = jumps.legalJumps(board);
        if (legal == 0) {
            draws.discard(JumpCount);
            break;
        }
        // While a jump is legal the last candidate left is legal, so a move is made.
        LegalRanks candidates(legal);
        for (int count = JumpCount;; --count) {
            const int k = positionFrom(draws.next(), count);
            const int j = candidates.jumpAt(k);
            if (j != 0) {
                jumps.apply(board, j);
                play.Moves[++moveCount] = j;
                break;
            }
            candidates.removeAt(k);
        }
    }
    play.PegsLeft = static_cast<std::int16_t>(14 - moveCount);
    return play;
}

} // namespace vantrel
