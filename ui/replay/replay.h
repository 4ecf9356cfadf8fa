#pragma once

// board
#include "board/board.h"
#include "board/jump.h"
#include "board/jumplist.h"
#include "board/playlog.h"

// Std
#include <cstdint>
#include <optional>

namespace vantrel::ui {

// The replay of a recorded play, apart from the board's widgets: which play is loaded, how many
// of its moves are shown, and what the board shows then. Recording more plays only appends to
// the log, so a loaded play stays valid while the search runs.
class Replay {
public:
    // jumps: the search's jump list, built by its first load.
    Replay(const PlayLog &log, const JumpList &jumps) : log_(log), jumps_(jumps) {}

    // The play loaded, 0 before the first load; the moves of it shown.
    std::int32_t selectedPlay() const { return selectedPlay_; }
    std::int32_t shownMove() const { return shownMove_; }

    // Loads play (1 to the log's PlayCount) at move 0, also the one already loaded, in
    // rotation (0 for the one it was found in).
    void load(std::int32_t play, int rotation = 0);
    // A move on, or back; false, with nothing changed, when there is none.
    bool next();
    bool prev();
    bool hasNext() const;
    bool hasPrev() const { return selectedPlay_ >= 1 && shownMove_ > 0; }

    // The loaded play's position after the moves shown, as the engine plays them.
    Board position() const;
    // The move just shown or taken back, whose From and To the board greys: none after a load.
    std::optional<Jump> lastStep() const;
    // The last move of those shown: none at move 0.
    std::optional<Jump> shownStep() const;
    // The loaded play in the rotation it is shown in.
    const PlayRecord &play() const { return play_; }
    int rotation() const { return rotation_; }

private:
    const PlayLog &log_;
    const JumpList &jumps_;
    std::int32_t selectedPlay_ = 0;
    PlayRecord play_;
    int rotation_ = 0;
    std::int32_t shownMove_ = 0;
    // The move slot of the last step, 0 after a load.
    std::int32_t stepSlot_ = 0;
};

} // namespace vantrel::ui
