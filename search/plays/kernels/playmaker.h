#pragma once

// own
#include "instructionsets.h"
#include "playpath.h"

// board
#include "board/packedplay.h"
#include "board/jumplist.h"

// Std
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// A path's plays a second, with their class words, as measured at a search's set-up.
struct PathRate {
    PlayPath path;
    double playsPerSecond = 0;
};

// How the plays' path was chosen: forced by name, or the fastest of those measured.
struct PathChoice {
    PlayPath path = PlayPath::Portable;
    bool forced = false;
    std::vector<PathRate> rates; // each path this processor has, in the table's order; none when forced
    // "avx2 (measured, plays/s: avx2 4.8e+06, bmi2 3.8e+06, portable 3.6e+06)", or
    // "bmi2 (asked for by name)"
    std::string text() const;
};

struct PositionTable;
namespace playkernels {
struct PathRow;
struct RankTables;
}

// Makes plays of the random search's stream in runs of consecutive numbers. The
// constructor builds the table of positions (about a millisecond); fill() only reads it,
// so one PlayMaker serves any number of threads at once, and copies share the table.
class PlayMaker {
public:
    // A path this processor lacks falls back to Portable (runs()); path() says which runs.
    explicit PlayMaker(const JumpList &jumps, PlayPath path = chosenPath());
    // One that makes the plays' class words too, from PlayClasses' tables, which must
    // outlive it (PlayClasses::rankTables()).
    PlayMaker(const JumpList &jumps, const playkernels::RankTables &classes, PlayPath path = chosenPath());
    ~PlayMaker();
    PlayMaker(const PlayMaker &);
    PlayMaker &operator=(const PlayMaker &);

    // Every path of this processor family, in the table's order (fastest first where
    // nothing is measured); available() says which this processor runs.
    static const std::vector<PlayPath> &paths();
    static bool available(PlayPath path);
    // The path that runs when `asked` is asked for: it where this processor has it, else
    // Portable; when nothing is asked, chosenPath().
    static PlayPath runs(std::optional<PlayPath> asked);
    // The first path of the table this processor runs: fastest first where nothing is measured.
    static PlayPath bestPath();
    // The path the environment variable VANTREL_PLAY_PATH names, or the best one; read once.
    // A name it does not know, or a path this processor lacks, is said on standard error.
    static PlayPath chosenPath();
    // The path VANTREL_PLAY_PATH forces, when it names one this processor has; read once.
    static std::optional<PlayPath> forcedPath();
    // The path the name forced asks for (none: nullptr or ""); message says why a name was
    // not taken, and nothing is forced then.
    static std::optional<PlayPath> choosePath(const char *forced, std::string &message);

    // The path of the highest rate, the earlier of a tie; with no rates, bestPath().
    static PlayPath fastest(std::span<const PathRate> rates);
    // The forced path, where there is one, without measuring; else each path this processor
    // has, measured by measure (plays a second), and the fastest.
    static PathChoice choose(std::optional<PlayPath> forced, const std::function<double(PlayPath)> &measure);
    // The maker of the path choose() gives, each path measured making the same short stretch
    // of plays with their words, from the classes' tables (see the constructor): a few
    // milliseconds a path.
    static PlayMaker chosen(const JumpList &jumps, const playkernels::RankTables &classes,
                            std::optional<PlayPath> forced, PathChoice &choice);

    static std::string_view name(PlayPath path);
    static std::optional<PlayPath> named(std::string_view name);
    // What the path needs of the processor beyond the family's base.
    static InstructionSets needs(PlayPath path);

    PlayPath path() const;
    // The table of positions: how many, and its size in bytes.
    std::size_t positions() const;
    std::size_t tableBytes() const;

    // Plays first to first + count - 1 of seed's stream, into out[0] to out[count - 1];
    // with words, their class words into words[0] to words[count - 1], which only a maker
    // given PlayClasses' tables makes (std::logic_error otherwise).
    void fill(std::uint64_t seed, std::uint64_t first, std::size_t count, PackedPlay *out,
              std::uint32_t *words = nullptr) const;

private:
    std::shared_ptr<const PositionTable> table_;
    const playkernels::PathRow *row_;
    std::shared_ptr<const playkernels::RankTables> classes_; // none: no words
};

} // namespace vantrel
