#pragma once

// own
#include "packedplay.h"

// board
#include "board/jumplist.h"

// Std
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace vantrel {

struct PositionTable;

// The ways of making plays, each bit-identical to MakePlay over a PlayStream. Portable
// runs on any x86-64; the others need what their names say (Avx2 and Avx512 also BMI2
// and popcnt, Avx512 its DQ, VPOPCNTDQ and VBMI2 parts) and are chosen at run time.
enum class PlayPath { Portable, Popcnt, Bmi2, Avx2, Avx512 };

// Makes plays of the random search's stream in runs of consecutive numbers. The
// constructor builds the table of positions (about a millisecond); make() only reads it,
// so one PlayMaker serves any number of threads at once, and copies share the table.
class PlayMaker {
public:
    // A path this processor lacks falls back to Portable; path() says which runs.
    explicit PlayMaker(const JumpList &jumps, PlayPath path = bestPath());
    ~PlayMaker();
    PlayMaker(const PlayMaker &);
    PlayMaker &operator=(const PlayMaker &);

    // The fastest path this processor runs; available() says which it runs at all.
    static PlayPath bestPath();
    static bool available(PlayPath path);
    static std::string_view name(PlayPath path);

    PlayPath path() const { return path_; }
    // The table of positions: how many, and its size in bytes.
    std::size_t positions() const;
    std::size_t tableBytes() const;

    // Plays first to first + count - 1 of seed's stream, into out[0] to out[count - 1].
    void make(std::uint64_t seed, std::uint64_t first, std::size_t count, PackedPlay *out) const;

private:
    std::shared_ptr<const PositionTable> table_;
    PlayPath path_;
};

} // namespace vantrel
