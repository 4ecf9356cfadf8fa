#pragma once

// own
#include "drawsource.h"
#include "playindex.h"
#include "searchdriver.h"

// board
#include "board/rotations.h"

// Std
#include <cstddef>
#include <cstdint>
#include <optional>

namespace vantrel {

// The random search of frmMainR: random plays from random start holes, each kept
// only when it is new up to the two rotations of the board. Its step is a play.
class RandomSearch : public SearchDriver {
public:
    // Without a seed the generator is seeded from the seconds since midnight at the first load.
    explicit RandomSearch(std::optional<std::uint32_t> seed = std::nullopt);

    const PlayRecord &CurrentPlay() const { return currentPlay_; }
    std::size_t indexBytes() const { return index_.bytesUsed(); }
    const DrawSource &generator() const { return generator_; }

    // Plays finished since the first load, recorded or dropped.
    std::uint64_t playsMade() const { return playsMade_; }

    // The draw of a start hole or of a candidate's place: a position 1 to count, from one
    // number in [0, 1). x is a 32-bit draw over 2^32, so floor(x * count) is exact in integers.
    static int positionFrom(std::uint32_t bits, int count)
    {
        return static_cast<int>((std::uint64_t{bits} * static_cast<std::uint32_t>(count)) >> 32) + 1;
    }

private:
    void startFirstLoad() override;
    bool buildOwnTables(SearchWindow &window) override;
    void finishFirstLoad() override;
    void runSteps(SearchWindow &window) override;

    // Makes CurrentPlay on the board: a random start hole, then random candidates until
    // no jump is legal. False when the program is ending.
    bool makePlay(SearchWindow &window);
    // A dead position: every candidate is drawn and found illegal.
    bool drawEveryCandidate(SearchWindow &window);
    // Records CurrentPlay unless a recorded play equals it up to rotation.
    void recordIfNew(const SearchWindow &window);
    // At a pump point of a play: the window's turn when it is due.
    bool pumpPoint(SearchWindow &window) { return !gate_.due() || handOver(window); }

    std::optional<std::uint32_t> fixedSeed_;
    DrawSource generator_;
    Board board_;
    StartRotationals startRotationals_;
    Rotationals rotationals_;
    PlayRecord currentPlay_;
    PlayIndex index_;
    std::uint64_t playsMade_ = 0;
};

} // namespace vantrel
