#pragma once

// own
#include "caption.h"
#include "drawsource.h"
#include "playindex.h"
#include "recordplay.h"
#include "searchwindow.h"

// board
#include "board/jumplist.h"
#include "board/rotations.h"

// Std
#include <cstdint>
#include <optional>

namespace vantrel {

// The random search of frmMainR: random plays from random start holes, each kept
// only when it is new up to the two rotations of the board.
class RandomSearch {
public:
    // Without a seed the generator is seeded from the seconds since midnight at the first load.
    explicit RandomSearch(std::optional<std::uint32_t> seed = std::nullopt);

    // Form_Load: the first-load initialisation once, then plays until a Stop is seen at
    // the end of a play.
    void FormLoad(SearchWindow &window);
    // True from entry to FormLoad until it returns.
    bool isActive() const { return active_; }

    // True when a recorded play equals CurrentPlay up to rotation.
    bool IsDuplicatePlay() const;

    bool StopRequested() const { return stopRequested_; }
    void setStopRequested(bool requested) { stopRequested_ = requested; }
    bool Initialised() const { return initialised_; }

    const PlayRecord &CurrentPlay() const { return currentPlay_; }
    const Board &board() const { return board_; }
    const JumpList &jumpList() const { return jumpList_; }
    const Recording &recording() const { return recording_; }
    const StartRotationals &startRotationals() const { return startRotationals_; }
    const Rotationals &rotationals() const { return rotationals_; }
    std::size_t indexBytes() const { return index_.bytesUsed(); }
    const DrawSource &generator() const { return generator_; }

    const Caption &caption() const { return caption_; }
    // Plays finished since the first load, recorded or dropped.
    std::uint64_t playsMade() const { return playsMade_; }

    // The draw of step 2 and step 5: a position 1 to count, from one number in [0, 1).
    // x is a 32-bit draw over 2^32, so floor(x * count) is exact in integers.
    static int positionFrom(std::uint32_t bits, int count)
    {
        return static_cast<int>((std::uint64_t{bits} * static_cast<std::uint32_t>(count)) >> 32) + 1;
    }

private:
    bool initialise(SearchWindow &window);
    // False when the program is ending.
    bool playLoop(SearchWindow &window);
    bool pump(SearchWindow &window);
    // A dead position: every candidate is drawn and found illegal.
    bool drawEveryCandidate(SearchWindow &window);

    std::optional<std::uint32_t> fixedSeed_;
    DrawSource generator_;
    JumpList jumpList_;
    Board board_;
    Recording recording_;
    StartRotationals startRotationals_;
    Rotationals rotationals_;
    PlayRecord currentPlay_;
    PlayIndex index_;
    bool stopRequested_ = false;
    bool initialised_ = false;
    bool active_ = false;
    Caption caption_;
    PumpGate gate_;
    std::uint64_t playsMade_ = 0;
};

} // namespace vantrel
