// own
#include "playkernel_built.h"
#include "playkernel_rank.h"
#include "playkernel_scalar.h"
#include "playkernels.h"

namespace vantrel::playkernels {

const InstructionSets portableBuiltWith = builtWith();

void makePortable(const Tables &table, std::uint64_t seed, std::uint64_t first, std::size_t count, PackedPlay *out)
{
    makeScalar<Bits::Plain>(table, seed, first, count, out);
}

void rankPortable(const RankTables &table, const PackedPlay *plays, std::size_t count, std::uint32_t *out)
{
    rankPlays<Bits::Plain>(table, plays, count, out);
}

} // namespace vantrel::playkernels
