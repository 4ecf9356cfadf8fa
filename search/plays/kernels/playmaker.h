#pragma once

// own
#include "instructionsets.h"
#include "packedplay.h"
#include "playpath.h"

// board
#include "board/jumplist.h"

// Std
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

struct PositionTable;
namespace playkernels {
struct Kernel;
struct RankTables;
}

// Makes plays of the random search's stream in runs of consecutive numbers. The
// constructor builds the table of positions (about a millisecond); make() only reads it,
// so one PlayMaker serves any number of threads at once, and copies share the table.
class PlayMaker {
public:
    // A path this processor lacks falls back to Portable; path() says which runs.
    explicit PlayMaker(const JumpList &jumps, PlayPath path = chosenPath());
    // One that makes the plays' class words too, from PlayClasses' tables, which must
    // outlive it (PlayClasses::rankTables()).
    PlayMaker(const JumpList &jumps, const playkernels::RankTables &classes, PlayPath path = chosenPath());
    ~PlayMaker();
    PlayMaker(const PlayMaker &);
    PlayMaker &operator=(const PlayMaker &);

    // Every path of this processor family, fastest first; available() says which this
    // processor runs.
    static const std::vector<PlayPath> &paths();
    static bool available(PlayPath path);
    // The fastest path this processor runs, of those not kept for when asked by name.
    static PlayPath bestPath();
    // The path the environment variable VANTREL_PLAY_PATH names, or the best one; read once.
    // A name it does not know, or a path this processor lacks, is said on standard error.
    static PlayPath chosenPath();
    // The choice for the name forced (none: nullptr); message says why a name was not taken.
    static PlayPath choosePath(const char *forced, std::string &message);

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
    void make(std::uint64_t seed, std::uint64_t first, std::size_t count, PackedPlay *out,
              std::uint32_t *words = nullptr) const;

private:
    std::shared_ptr<const PositionTable> table_;
    const playkernels::Kernel *kernel_;
    std::shared_ptr<const playkernels::RankTables> classes_; // none: no words
};

} // namespace vantrel
