// own
#include "playkernel_built.h"
#include "playkernel_rank.h"
#include "playkernel_scalar.h"
#include "playkernels.h"

namespace vantrel::playkernels {

// Instantiates the scalar play kernel and the ranking of plays with Bits::Plain, where popcnt
// cannot be relied on.
VANTREL_SCALAR_PATH(Portable, Bits::Plain)

void rankPortable(const RankTables &table, const PackedPlay *plays, std::size_t count, std::uint32_t *out)
{
    rankPlays<Bits::Plain>(table, plays, count, out);
}

} // namespace vantrel::playkernels
