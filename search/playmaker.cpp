// own
#include "playmaker.h"
#include "makeplay.h"
#include "playstream.h"

namespace vantrel {

// Makes plays one after another in portable code. The constructor falls back to Portable when the
// wanted path is not available, and available accepts no other. In make, each play draws from its
// own stream, built from the seed and the play's number, so no draws carry over between plays.
PlayMaker::PlayMaker(const JumpList &jumps, PlayPath path) : jumps_(jumps), path_(available(path) ? path : PlayPath::Portable) {}

PlayPath PlayMaker::bestPath() { return PlayPath::Portable; }

bool PlayMaker::available(PlayPath path) { return path == PlayPath::Portable; }

std::string_view PlayMaker::name(PlayPath path)
{
    switch (path) {
    case PlayPath::Portable:
        return "portable";
    case PlayPath::Popcnt:
        return "popcnt";
    case PlayPath::Bmi2:
        return "bmi2";
    case PlayPath::Avx2:
        return "avx2";
    case PlayPath::Avx512:
        return "avx512";
    }
    return "unknown";
}

// The caller provides room for count plays at out.
void PlayMaker::make(std::uint64_t seed, std::uint64_t first, std::size_t count, PackedPlay *out) const
{
    for (std::size_t p = 0; p < count; ++p) {
        PlayStream draws(seed, first + p);
        Board board;
        const PlayRecord play = MakePlay(jumps_, draws, board);
        PackedPlay &packed = out[p];
        packed.startHole = static_cast<std::uint8_t>(play.StartHole);
        // Slots count from 1 in the record and from 0 in the packed play; jump numbers up to 36
        // fit in a byte.
        for (int m = 1; m <= MoveSlotCount; ++m)
            packed.moves[m - 1] = static_cast<std::uint8_t>(play.Moves[m]);
        packed.endBits = board.bits();
    }
}

} // namespace vantrel
