// own
#include "playkernel_built.h"
#include "playkernel_scalar.h"
#include "playkernels.h"

namespace vantrel::playkernels {

// The popcnt kernel built with BMI2's shifts, which leave the flags alone.
VANTREL_SCALAR_PATH(Bmi2, Bits::Popcnt)

} // namespace vantrel::playkernels
