// own
#include "playkernel_scalar.h"
#include "playkernels.h"

namespace vantrel::playkernels {

void makePortable(const Tables &table, std::uint64_t seed, std::uint64_t first, std::size_t count, PackedPlay *out)
{
    makeScalar<Bits::Plain>(table, seed, first, count, out);
}

} // namespace vantrel::playkernels
