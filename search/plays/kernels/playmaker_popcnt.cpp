// own
#include "playkernel_built.h"
#include "playkernel_rank.h"
#include "playkernel_scalar.h"
#include "playkernels.h"

namespace vantrel::playkernels {

VANTREL_SCALAR_PATH(Popcnt, Bits::Popcnt)

// Every path past the portable one ranks its plays with this: each needs popcnt.
void rankPopcnt(const RankTables &table, const PackedPlay *plays, std::size_t count, std::uint32_t *out)
{
    rankPlays<Bits::Popcnt>(table, plays, count, out);
}

} // namespace vantrel::playkernels
