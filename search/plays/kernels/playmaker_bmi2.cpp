// own
#include "playkernel_built.h"
#include "playkernel_scalar.h"
#include "playkernels.h"

namespace vantrel::playkernels {

const InstructionSets bmi2BuiltWith = builtWith();

// The popcnt kernel built with BMI2's shifts, which leave the flags alone.
void makeBmi2(const Tables &table, std::uint64_t seed, std::uint64_t first, std::size_t count, PackedPlay *out)
{
    makeScalar<Bits::Popcnt>(table, seed, first, count, out);
}

} // namespace vantrel::playkernels
