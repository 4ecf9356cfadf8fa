// own
#include "playkernel_built.h"
#include "playkernel_rank.h"
#include "playkernel_scalar.h"
#include "playkernels.h"

namespace vantrel::playkernels {

// Every path past the portable one that ranks its plays after making them uses this: each
// needs popcnt.
void rankPopcnt(const RankTables &table, const PackedPlay *plays, std::size_t count, std::uint32_t *out)
{
    rankPlays<Bits::Popcnt>(table, plays, count, out);
}

constinit const PathRow rowPopcnt{
    .path = PlayPath::Popcnt,
    .name = "popcnt",
    .needs = InstructionSet::Popcnt,
    .builtWith = builtWith(),
    .play = &playScalar<Bits::Popcnt>,
    .rank = &rankPopcnt,
};

} // namespace vantrel::playkernels
