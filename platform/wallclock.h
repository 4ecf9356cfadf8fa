#pragma once

// Std
#include <cstdint>

namespace vantrel {

// Whole seconds since local midnight.
std::uint32_t SecondsSinceMidnight();

} // namespace vantrel
