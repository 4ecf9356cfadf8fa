#pragma once

// Plain step-by-step versions of one play and of the random search's sequence of new
// plays, as yardsticks for the play pipeline.

// own
#include "referencesearches.h"

// reference
#include "reference/playstream.h"

// board
#include "board/jumplist.h"
#include "board/playlog.h"
#include "board/rotations.h"

// Std
#include <array>
#include <cstdint>
#include <set>
#include <vector>

namespace vantrel::testing {

// The jump list and the two rotation tables, built: what every test of the random search reads.
struct BuiltTables {
    BuiltTables()
    {
        BuildJumpList(jumps);
        BuildStartRotationals(startRotationals);
        BuildRotationals(rotationals);
    }
    JumpList jumps;
    StartRotationals startRotationals;
    Rotationals rotationals;
};

// Play i's draws as the plain play below reads them: x in [0, 1). The stream itself is
// pinned to fixed draws by its own test.
struct UnitDraws {
    PlayStream stream;

    UnitDraws(std::uint64_t seed, std::uint64_t play) : stream(seed, play) {}
    std::uint32_t next() { return stream.next(); }
    double nextUnit() { return static_cast<double>(next()) / 4294967296.0; }
};

// One play as the random search's steps read: the start hole from one draw, then for
// every move a list of candidates 1 to 36, a draw of a place in it, the jump there
// made when legal, else struck out, until the last one is struck out.
template <typename Draws>
PlayRecord ReferencePlay(const JumpList &jumps, Draws &draws, Board &board)
{
    PlayRecord play;
    play.StartHole = static_cast<Hole>(draws.nextUnit() * 15) + 1;
    SetStartPosition(board, play.StartHole);
    int moves = 0;
    for (bool over = false; !over;) {
        std::vector<int> candidates;
        for (int j = 1; j <= 36; ++j)
            candidates.push_back(j);
        for (;;) {
            const auto k = static_cast<std::size_t>(draws.nextUnit() * static_cast<double>(candidates.size())) + 1;
            const int j = candidates[k - 1];
            if (IsLegalJump(jumps, board, j)) {
                ApplyJump(jumps, board, j);
                play.Moves[++moves] = j;
                break;
            }
            if (candidates.size() == 1) {
                over = true;
                break;
            }
            candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(k - 1));
        }
    }
    play.PegsLeft = static_cast<std::int16_t>(CountPegs(board));
    play.EndBits = board.bits();
    return play;
}

// A play and its two rotated copies as plain sequences; the smallest names its class.
inline std::array<int, 14> ReferenceClass(const PlayRecord &play, const StartRotationals &startRotationals,
                                          const Rotationals &rotationals)
{
    std::array<int, 14> smallest{};
    smallest[0] = play.StartHole;
    for (int m = 1; m <= 13; ++m)
        smallest[static_cast<std::size_t>(m)] = play.Moves[m];
    for (int q = 1; q <= 2; ++q) {
        std::array<int, 14> image{};
        image[0] = startRotationals(q, play.StartHole);
        for (int m = 1; m <= 13; ++m)
            image[static_cast<std::size_t>(m)] = play.Moves[m] != 0 ? rotationals(q, play.Moves[m]) : 0;
        if (image < smallest)
            smallest = image;
    }
    return smallest;
}

// A new play of the reference sequence: its number (from 0), the play, where it ended.
struct ReferenceNewPlay {
    std::uint64_t number = 0;
    PlayRecord play;
    Board board;
};

// Plays 0 to count - 1 of a seed's stream, one after the other, and the new ones among
// them: by the scan of every recorded play under its rotations, or for long runs by a
// set of the plain class names.
inline std::vector<ReferenceNewPlay> ReferenceNewPlays(std::uint64_t seed, std::uint64_t count, bool scan)
{
    const BuiltTables tables;
    const auto &[jumps, startRotationals, rotationals] = tables;
    PlayLog log;
    std::set<std::array<int, 14>> seen;
    std::vector<ReferenceNewPlay> found;
    for (std::uint64_t i = 0; i < count; ++i) {
        UnitDraws draws(seed, i);
        Board board;
        const PlayRecord play = ReferencePlay(jumps, draws, board);
        const bool isNew = scan ? !ScanIsDuplicatePlay(play, log, startRotationals, rotationals)
                                : seen.insert(ReferenceClass(play, startRotationals, rotationals)).second;
        if (isNew) {
            if (scan)
                log.grow() = play;
            found.push_back({i, play, board});
        }
    }
    return found;
}

} // namespace vantrel::testing
