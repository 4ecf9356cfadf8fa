// own
#include "playkernel_built.h"
#include "playkernel_rank.h"
#include "playkernel_scalar.h"
#include "playkernels.h"

namespace vantrel::playkernels {

void rankPortable(const RankTables &table, const PackedPlay *plays, std::size_t count, std::uint32_t *out)
{
    rankPlays<Bits::Plain>(table, plays, count, out);
}

// Runs on every processor of the family: the last row, where no other runs.
constinit const PathRow rowPortable{
    .path = PlayPath::Portable,
    .name = "portable",
    .needs = {},
    .builtWith = builtWith(),
    .play = &playScalar<Bits::Plain>,
    .rank = &rankPortable,
};

} // namespace vantrel::playkernels
