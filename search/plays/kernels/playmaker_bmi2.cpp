// own
#include "playkernel_built.h"
#include "playkernel_scalar.h"
#include "playkernels.h"

namespace vantrel::playkernels {

// The popcnt path built with BMI2's shifts, which leave the flags alone.
constinit const PathRow rowBmi2{
    .path = PlayPath::Bmi2,
    .name = "bmi2",
    .needs = InstructionSet::Popcnt | InstructionSet::Bmi1 | InstructionSet::Bmi2,
    .builtWith = builtWith(),
    .play = &playScalar<Bits::Popcnt>,
    .rank = &rankPopcnt,
};

} // namespace vantrel::playkernels
